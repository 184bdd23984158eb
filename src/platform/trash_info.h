#pragma once
// The ".trashinfo" file of the freedesktop.org Trash: where an item came from and when it left.
#include <ctime>
#include <string>

namespace platform {

// The path in URL form: every byte except A-Z a-z 0-9 - _ . ~ and / becomes %XX (upper-case hex),
// so spaces, "%", accents, line breaks and bytes that are not UTF-8 all survive on one line.
std::string encodeTrashPath(const std::string& absolutePath);

// "[Trash Info]", "Path=" with the encoded absolute path and "DeletionDate=" in local time
// (YYYY-MM-DDThh:mm:ss), one per line.
std::string trashInfoText(const std::string& absolutePath, std::time_t deletedAt);

} // namespace platform
