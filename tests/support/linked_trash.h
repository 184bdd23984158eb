#pragma once
// A Trash of a fake home that leads out of itself through a link, with a file beyond the link
// that must survive anything done to the Trash. "system" in the tree is declared protected.
#include <filesystem>
#include <string>

#include "platform/system_roots.h"
#include "support/temp_tree.h"

struct LinkedTrash {
    const char* situation;
    const char* link;    // relative to the tree: the Trash folder or one of its folders
    const char* target;  // the folder the link leads to, relative to the tree
    const char* kept;    // the file that must stay, relative to the tree

    // The Trash of `tree`'s "home" laid out afresh with the link; returns the kept file's path.
    std::string layOut(const TempTree& tree, SystemRoots& roots) const {
        roots.protectedPlaces = {tree.dir("system")};
        std::filesystem::remove_all(tree.path("home/.local/share/Trash"));
        tree.dir("home/.local/share/Trash/info");
        tree.dir("system/Trash/info");
        const std::string file = tree.file(kept, "keep");
        std::filesystem::remove_all(tree.path(link));
        tree.symlink(link, tree.path(target));
        return file;
    }
};

// The files/ folder linked elsewhere, and the whole Trash linked into the protected folder.
inline constexpr LinkedTrash filesLinkedElsewhere{"files/ linked elsewhere", "home/.local/share/Trash/files", "disk/z",
                                                  "disk/z/important.conf"};
inline constexpr LinkedTrash trashLinkedIntoTheSystem{"the Trash linked into the system", "home/.local/share/Trash",
                                                      "system/Trash", "system/Trash/files/important.conf"};
