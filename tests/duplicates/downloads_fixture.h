#pragma once
// A fake home whose Downloads folder holds two sets of identical files, a unique file and a pair
// too small for the 100 Ko threshold, with modification dates that make the first listed file of
// each set the oldest.
#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/files/fs.h"
#include "core/finders/duplicate_group.h"
#include "models/common/background.h"
#include "models/duplicates/duplicates_model.h"
#include "platform/system_roots.h"
#include "support/settle.h"
#include "support/temp_tree.h"

// Sets a file's modification time (seconds since the epoch) without following links.
inline void setModified(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Bytes allocated on disk, as the folder walk records a file's size.
inline std::int64_t allocatedSize(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return static_cast<std::int64_t>(st.st_blocks) * 512;
}

struct DownloadsFixture {
    TempTree home;
    SystemRoots roots = SystemRoots::forHome(home.root());

    // Three copies of one film, oldest first.
    std::string film = write("Downloads/film.mp4", 300'000, 'v', 1'000);
    std::string filmCopy = write("Downloads/Copies/film (1).mp4", 300'000, 'v', 2'000);
    std::string filmOld = write("Downloads/Old/film copie.mp4", 300'000, 'v', 3'000);
    // Two copies of one photo, oldest first.
    std::string photo = write("Downloads/photo.jpg", 150'000, 'p', 1'000);
    std::string photoCopy = write("Downloads/Archives/photo.jpg", 150'000, 'p', 5'000);
    std::string unique = write("Downloads/notes.pdf", 200'000, 'n', 1'000);
    std::string smallA = write("Downloads/a.txt", 50'000, 'z', 1'000);
    std::string smallB = write("Downloads/b.txt", 50'000, 'z', 2'000);

    // A file of `bytes` copies of `fill` below the home folder, modified at `seconds`.
    std::string write(const std::string& relative, std::size_t bytes, char fill, std::int64_t seconds) const {
        const std::string path = home.fileOfSize(relative, bytes, fill);
        setModified(path, seconds);
        return path;
    }

    // The paths of each group's files, groups in order.
    static std::vector<std::vector<std::string>> paths(const std::vector<DuplicateGroup>& groups) {
        std::vector<std::vector<std::string>> out;
        for (const DuplicateGroup& group : groups) {
            out.emplace_back();
            for (const FileEntry& file : group.files) out.back().push_back(file.url);
        }
        return out;
    }

    // The model's services on this home, with a Trash that refuses `refused` when one is given.
    DuplicatesModel::Services services(const std::string& refused = {}) const {
        DuplicatesModel::Services s;
        s.roots = roots;
        if (!refused.empty()) {
            s.trash = [roots = roots, refused](const std::string& path, const FS::Expected& expected) {
                if (path == refused) throw FS::Error("POSIX", EBUSY, "Élément occupé ou en cours d'utilisation");
                FS::trash(path, roots, expected);
            };
        }
        return s;
    }

    // Searches the Downloads folder with the 100 Ko threshold and waits for the result.
    void searchDone(DuplicatesModel& model) const {
        model.setMinSizeKB(100);
        model.scan();
        settle();
    }

    // What the fake Trash holds, by name.
    std::vector<std::string> trashed() const {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(roots.trashFiles().c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            ::closedir(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};
