#pragma once
// A few process-wide helper threads that lend a hand to whichever caller has independent pieces
// of work. The caller always works too, so a busy pool only means less help, never waiting, and
// nested or concurrent callers never multiply threads.
#include <cstddef>
#include <functional>

namespace HelperPool {
// Calls work(i) once for every i in [0, count), on the calling thread and idle helpers, and
// returns when all calls are over. `work` must not throw.
void forEach(std::size_t count, const std::function<void(std::size_t)>& work);
}
