#pragma once
// The French wording of a system error number, as shown to the user after an item's name.
#include <string>

namespace platform {
std::string errorText(int error);
// Whether the error says the item was in use (busy, or the file of a running program).
bool meansInUse(int error);
}
