#pragma once
// Long work asks this before every chunk it reads, possibly from several threads at once; true
// ends the work early, without a result. Empty means the work is never stopped.
#include <functional>

namespace finders {

using StopCheck = std::function<bool()>;

} // namespace finders
