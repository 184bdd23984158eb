#include "core/bundles/bundle_info.h"

#include <sys/stat.h>
#include <vector>

#include "core/files/display_name.h"

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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
    if (path.empty() || path.front() != '/' || !isFolder(path)) return std::nullopt;
    bool layered = isFolder(path + "/Contents");
    std::string contents = layered ? path + "/Contents" : path;
    std::string resources = layered ? contents + "/Resources" : path;

    BundleInfo bundle;
    bundle.info_ = platform::PropertyList::readFile(contents + "/Info.plist", infoMaxBytes);
    for (const auto& name : localizationFolders(bundle.info_)) {
        bundle.localized_ = StringsTable::readFile(resources + "/" + name + ".lproj/InfoPlist.strings");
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
