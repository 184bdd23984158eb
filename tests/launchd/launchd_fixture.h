#pragma once
// A fake home and system root laid out as on a Mac, with helpers that write launchd property
// lists (XML or binary) and a fake launchctl that records its arguments. Header-only: shared by
// the engine and the model tests.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <plist/plist.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/launchd/launch_item.h"
#include "platform/system_roots.h"
#include "support/temp_tree.h"

// A property list whose root dictionary holds `entries` (XML fragments: <key>…</key><string>…</string>).
std::string plistXml(const std::string& entries);
// The same list in binary form.
std::string plistBinary(const std::string& entries);

struct LaunchdTree {
    LaunchdTree();

    TempTree tree;
    SystemRoots roots;
    std::string userAgents;    // home/Library/LaunchAgents
    std::string globalAgents;  // root/Library/LaunchAgents
    std::string daemons;       // root/Library/LaunchDaemons

    // Writes folder/name with the given bytes and returns its path.
    std::string write(const std::string& folder, const std::string& name, const std::string& bytes) const;
    // A job file with the label and program given (XML).
    std::string job(const std::string& folder, const std::string& name, const std::string& label,
                    const std::string& program = "/usr/local/bin/tool") const;

    // Points roots.launchctlCommand at a script that records its arguments and exits with `status`.
    void fakeLaunchctl(int status);
    // The arguments of the fake launchctl's last run; empty when it never ran.
    std::vector<std::string> launchctlArguments() const;
    // Names in the Trash.
    std::vector<std::string> trashNames() const;
};

std::vector<std::string> labelsOf(const std::vector<LaunchItem>& items);

inline std::string plistXml(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

inline std::string plistBinary(const std::string& entries) {
    std::string xml = plistXml(entries);
    plist_t root = nullptr;
    plist_from_xml(xml.data(), uint32_t(xml.size()), &root);
    if (!root) throw std::runtime_error("bad XML fixture");
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    std::string out(bytes, length);
    free(bytes);
    return out;
}

inline LaunchdTree::LaunchdTree() {
    roots = SystemRoots::forHome(tree.dir("home"));
    roots.systemRoot = tree.dir("root");
    roots.launchctlCommand = tree.path("launchctl-absent");
    userAgents = tree.dir("home/Library/LaunchAgents");
    globalAgents = tree.dir("root/Library/LaunchAgents");
    daemons = tree.dir("root/Library/LaunchDaemons");
}

inline std::string LaunchdTree::write(const std::string& folder, const std::string& name, const std::string& bytes) const {
    std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

inline std::string LaunchdTree::job(const std::string& folder, const std::string& name, const std::string& label,
                             const std::string& program) const {
    return write(folder, name,
                 plistXml("<key>Label</key><string>" + label + "</string><key>Program</key><string>" + program +
                          "</string>"));
}

inline void LaunchdTree::fakeLaunchctl(int status) {
    roots.launchctlCommand = tree.file("bin/launchctl", "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" +
                                                            tree.path("launchctl.args") + "\"\nexit " +
                                                            std::to_string(status) + "\n");
    ::chmod(roots.launchctlCommand.c_str(), 0755);
}

inline std::vector<std::string> LaunchdTree::launchctlArguments() const {
    std::ifstream in(tree.path("launchctl.args"), std::ios::binary);
    std::vector<std::string> out;
    for (std::string argument; std::getline(in, argument, '\0');) out.push_back(argument);
    return out;
}

inline std::vector<std::string> LaunchdTree::trashNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(roots.trashFiles(), ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<std::string> labelsOf(const std::vector<LaunchItem>& items) {
    std::vector<std::string> labels;
    std::transform(items.begin(), items.end(), std::back_inserter(labels), [](const auto& item) { return item.label; });
    return labels;
}
