#include "platform/folder_listing.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <string_view>

namespace platform {

std::optional<std::vector<std::string>> folderNames(const std::string& folder, int* error) {
    struct CloseDir {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir) {
        if (error) *error = errno;
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

} // namespace platform
