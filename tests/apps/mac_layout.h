#pragma once
// A fake Mac in a temporary folder: a system root with /Applications and a home folder with
// ~/Applications and ~/Library, plus application bundles with XML or binary information lists.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <plist/plist.h>
#include <string>
#include <unistd.h>

#include "platform/system_roots.h"
#include "support/temp_tree.h"

enum class PlistFormat { Xml, Binary };

// The serialised form of a dictionary of string values.
inline std::string plistBytes(const std::map<std::string, std::string>& values, PlistFormat format) {
    plist_t dict = plist_new_dict();
    for (const auto& [key, value] : values) plist_dict_set_item(dict, key.c_str(), plist_new_string(value.c_str()));
    char* data = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::Xml) plist_to_xml(dict, &data, &length);
    else plist_to_bin(dict, &data, &length);
    std::string bytes(data, length);
    if (format == PlistFormat::Xml) plist_to_xml_free(data);
    else plist_to_bin_free(data);
    plist_free(dict);
    return bytes;
}

struct MacLayout {
    TempTree tree;
    SystemRoots roots;

    MacLayout() : roots(SystemRoots::forHome(tree.dir("home"))) {
        roots.systemRoot = tree.dir("root");
        tree.dir("root/Applications");
        tree.dir("home/Applications");
    }

    std::string systemApps() const { return tree.path("root/Applications"); }
    std::string userApps() const { return tree.path("home/Applications"); }
    std::string library(const std::string& relative) const { return tree.path("home/Library/" + relative); }

    // A bundle `folder/bundle` whose Contents/Info.plist holds `info`; returns the bundle's path.
    std::string bundle(const std::string& folder, const std::string& bundle,
                       const std::map<std::string, std::string>& info, PlistFormat format = PlistFormat::Xml) const {
        std::string relative = folder.substr(tree.root().size() + 1) + "/" + bundle;
        tree.file(relative + "/Contents/Info.plist", plistBytes(info, format));
        tree.fileOfSize(relative + "/Contents/MacOS/binary", 5000);
        return tree.path(relative);
    }

    // The localized strings `text` of `bundle` (a path made by `bundle`) for the language `lproj`.
    void localize(const std::string& bundle, const std::string& lproj, const std::string& text) const {
        tree.file(bundle.substr(tree.root().size() + 1) + "/Contents/Resources/" + lproj + ".lproj/InfoPlist.strings", text);
    }

    // A file or folder entry in ~/Library/<relative>, `bytes` long (a folder holds one such file).
    std::string libraryFile(const std::string& relative, std::size_t bytes = 100) const {
        return tree.fileOfSize("home/Library/" + relative, bytes);
    }
    std::string libraryFolder(const std::string& relative, std::size_t bytes = 100) const {
        tree.fileOfSize("home/Library/" + relative + "/data", bytes);
        return library(relative);
    }
};

// Makes `folder` the working folder for a scope, so relative paths resolve inside a fixture.
struct WorkingFolder {
    explicit WorkingFolder(const std::string& folder) : previous(::getcwd(nullptr, 0)) {
        if (::chdir(folder.c_str()) != 0) throw std::runtime_error("chdir " + folder);
    }
    ~WorkingFolder() {
        if (previous && ::chdir(previous) != 0) std::perror("chdir back");
        std::free(previous);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    char* previous;
};
