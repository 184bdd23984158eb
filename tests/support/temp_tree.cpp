/*
 * Creates a uniquely named folder under the system temporary folder and removes it, with
 * everything in it, on destruction. Every helper takes a path relative to the root, builds it
 * through path, creates any missing parent folders and returns the absolute path. The
 * std::filesystem calls in the helpers throw on failure, which stops the test.
 */
#include "support/temp_tree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempTree::TempTree() {
    std::string pattern = (fs::temp_directory_path() / "tessora-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place with a unique suffix and creates the folder, so
    // pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
}

TempTree::~TempTree() {
    std::error_code ec;
    // Restore permissions a test may have taken away, so the removal can finish.
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // An error ends the walk; remove_all is still tried with whatever permissions were
        // restored so far.
        if (ec) break;
        // Links are skipped, so the permissions of a link's target outside the tree are never
        // changed.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // Errors go to ec rather than being thrown, so the destructor never throws.
    fs::remove_all(root_, ec);
}

std::string TempTree::path(const std::string& relative) const { return root_ + "/" + relative; }

std::string TempTree::dir(const std::string& relative) const {
    fs::create_directories(path(relative));
    return path(relative);
}

std::string TempTree::file(const std::string& relative, const std::string& content) const {
    fs::path p = path(relative);
    fs::create_directories(p.parent_path());
    // The temporary stream is flushed and closed at the end of the statement; binary mode keeps
    // the content byte for byte.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

std::string TempTree::fileOfSize(const std::string& relative, std::size_t bytes, char fill) const {
    return file(relative, std::string(bytes, fill));
}

std::string TempTree::symlink(const std::string& relative, const std::string& target) const {
    fs::path p = path(relative);
    fs::create_directories(p.parent_path());
    // The link stores target exactly as given, relative or absolute, and throws when the name is
    // already taken.
    fs::create_symlink(target, p);
    return p.string();
}
