#pragma once
// An entry of the fake home's Trash that cannot be deleted, whoever runs the test: for root, whom
// permission bits do not stop, a folder holding a mounted volume; for anyone else, a folder
// holding a folder it may not write.
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/scoped_tmpfs.h"
#include "support/temp_tree.h"

class StuckTrashEntry {
public:
    // Lays out the entry `name` under "home/.local/share/Trash", with its .trashinfo.
    StuckTrashEntry(const TempTree& tree, const std::string& name) {
        const std::string trash = "home/.local/share/Trash/";
        tree.file(trash + "info/" + name + ".trashinfo",
                  "[Trash Info]\nPath=/tmp/" + name + "\nDeletionDate=2024-05-01T10:00:00\n");
        tree.file(trash + "files/" + name + "/notes.txt", "x");
        inner_ = tree.dir(trash + "files/" + name + "/interne");
        if (::geteuid() == 0) {
            volume_ = std::make_unique<ScopedTmpfs>(inner_, 64 * 1024);
            stuck_ = volume_->mounted();
        } else {
            tree.file(trash + "files/" + name + "/interne/fichier", "x");
            stuck_ = ::chmod(inner_.c_str(), 0555) == 0;
        }
    }
    ~StuckTrashEntry() { ::chmod(inner_.c_str(), 0755); }  // the temporary tree can go afterwards
    StuckTrashEntry(const StuckTrashEntry&) = delete;
    StuckTrashEntry& operator=(const StuckTrashEntry&) = delete;

    // False where the entry could not be made to resist (root without the right to mount).
    bool stuck() const { return stuck_; }

private:
    std::string inner_;
    std::unique_ptr<ScopedTmpfs> volume_;
    bool stuck_ = false;
};
