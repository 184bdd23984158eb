/*
 * Runs a check without root rights. unprivilegedUid returns the caller's own id, or, as root,
 * nobody's id (65534 when the password database has no nobody). runUnprivileged hands the tree to
 * that user, forks, and in the child drops the supplementary groups, then the group, then the
 * user. The child's exit status becomes the result.
 */
#include "support/unprivileged.h"

#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

uid_t unprivilegedUid() {
    if (::geteuid() != 0) return ::getuid();
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_uid : 65534;
}

bool runUnprivileged(const std::string& tree, const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const passwd* nobody = ::getpwnam("nobody");
    uid_t uid = unprivilegedUid();
    gid_t gid = nobody ? nobody->pw_gid : 65534;

    // Give the tree (and the folders above it) to the unprivileged user, keeping modes as set.
    std::error_code ec;
    ::lchown(tree.c_str(), uid, gid);
    // lchown changes each entry itself, never the target of a link.
    for (auto it = fs::recursive_directory_iterator(tree, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        ::lchown(it->path().c_str(), uid, gid);
    // Adds only the search bit for others on each folder above the tree, stopping before the root
    // folder, so the dropped user can reach the tree.
    for (fs::path up = fs::path(tree).parent_path(); !up.empty() && up != up.root_path(); up = up.parent_path())
        fs::permissions(up, fs::perms::others_exec, fs::perm_options::add, ec);

    pid_t pid = ::fork();
    if (pid == 0) {
        ::setgroups(0, nullptr);
        // The group is set before the user, since after setuid the child could no longer change
        // its group; exit code 3 marks a failed drop, which the parent reads as false.
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal, or exiting with anything but 0, counts as a failed check.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
