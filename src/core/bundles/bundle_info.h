#pragma once
// An application bundle's information dictionary (Contents/Info.plist, or Info.plist at the top of
// a flat bundle), with the values its InfoPlist.strings localizes for French, else for the bundle's
// development region.
#include <cstddef>
#include <optional>
#include <string>

#include "core/bundles/strings_table.h"
#include "platform/property_list.h"

class BundleInfo {
public:
    // Information dictionaries larger than this are not read (real ones are a few kilobytes).
    static constexpr std::size_t infoMaxBytes = 2 * 1024 * 1024;

    // Nothing when `path` is not an absolute path to a folder (links followed). A folder without a
    // readable Info.plist opens with no values. The bundle's own files are read only when they are
    // regular files reached from its folder through no symbolic link, so never from out of it.
    static std::optional<BundleInfo> open(const std::string& path);

    // The localized value when the bundle localizes the key as a string, else the Info.plist value
    // when it is a string.
    std::optional<std::string> string(const std::string& key) const;
    // The name the bundle gives itself: "CFBundleDisplayName", else "CFBundleName", each as
    // `string` reads it; a value that shows as nothing (Text::isBlankAsShown) counts as absent and
    // gives way to the next.
    std::optional<std::string> name() const;
    // "CFBundleIdentifier" as the Info.plist states it (identifiers are never localized).
    std::optional<std::string> identifier() const;

private:
    std::optional<platform::PropertyList> info_;
    std::optional<StringsTable> localized_;
};
