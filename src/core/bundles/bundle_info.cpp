#include "core/bundles/bundle_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

#include "core/files/display_name.h"
#include "core/finders/beneath_open.h"
#include "platform/file_io.h"

namespace {

bool isFolderIn(int folder, const char* name) {
    struct stat st {};
    return ::fstatat(folder, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// A file of the bundle when it is a regular file of at most `maxBytes`, reached from the bundle's
// folder through no link at all, so never out of the bundle.
std::optional<std::string> readBundleFile(int folder, const std::string& relative, std::size_t maxBytes) {
    finders::UniqueFd fd(finders::openBeneath(folder, relative, O_PATH));
    return fd ? platform::readRegularFile(fd.get(), maxBytes) : std::nullopt;
}

// The localization folders to try, best first: French under its usual names, then the region
// the bundle was developed in.
std::vector<std::string> localizationFolders(const std::optional<platform::PropertyList>& info) {
    std::vector<std::string> names = {"fr", "French", "fr_FR", "fr-FR"};
    std::string region = info ? info->string("CFBundleDevelopmentRegion").value_or("en") : "en";
    if (!region.empty() && region.find('/') == std::string::npos) names.push_back(region);
    if (region == "en") names.push_back("English");  // older bundles spell the language out
    if (region == "English") names.push_back("en");
    return names;
}

} // namespace

std::optional<BundleInfo> BundleInfo::open(const std::string& path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    finders::UniqueFd folder(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return std::nullopt;
    const bool layered = isFolderIn(folder.get(), "Contents");
    const std::string contents = layered ? "Contents/" : "";
    const std::string resources = layered ? "Contents/Resources/" : "";

    BundleInfo bundle;
    if (auto bytes = readBundleFile(folder.get(), contents + "Info.plist", infoMaxBytes))
        bundle.info_ = platform::PropertyList::parse(*bytes);
    for (const auto& name : localizationFolders(bundle.info_)) {
        auto bytes = readBundleFile(folder.get(), resources + name + ".lproj/InfoPlist.strings", StringsTable::maxBytes);
        if (bytes) bundle.localized_ = StringsTable::parse(*bytes);
        if (bundle.localized_) break;
    }
    return bundle;
}

std::optional<std::string> BundleInfo::string(const std::string& key) const {
    if (localized_)
        if (auto value = localized_->string(key)) return value;
    if (info_) return info_->string(key);
    return std::nullopt;
}

std::optional<std::string> BundleInfo::name() const {
    for (const char* key : {"CFBundleDisplayName", "CFBundleName"})
        if (auto value = string(key); value && !Text::isBlankAsShown(*value)) return value;
    return std::nullopt;
}

std::optional<std::string> BundleInfo::identifier() const {
    return info_ ? info_->string("CFBundleIdentifier") : std::nullopt;
}
