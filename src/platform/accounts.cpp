#include "platform/accounts.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::vector<char> bufferFor(int sizeName) {
    const long hint = ::sysconf(sizeName);
    return std::vector<char>(hint > 0 ? std::size_t(hint) : 16384);
}

// Whether an account other than `uid` has `gid` as its primary group. The database is walked
// once, under a lock: the walk's position is shared by the whole process. Unknown when the walk
// fails, which counts as such an account.
bool othersHavePrimaryGroup(gid_t gid, uid_t uid) {
    static std::mutex walking;
    std::lock_guard lock(walking);
    std::vector<char> buffer = bufferFor(_SC_GETPW_R_SIZE_MAX);
    bool found = false;
    ::setpwent();
    for (;;) {
        passwd entry{};
        passwd* read = nullptr;
        const int error = ::getpwent_r(&entry, buffer.data(), buffer.size(), &read);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == ENOENT || (error == 0 && !read)) break;   // the end of the database
        if (error != 0) {
            found = true;
            break;
        }
        if (read->pw_gid == gid && read->pw_uid != uid) {
            found = true;
            break;
        }
    }
    ::endpwent();
    return found;
}

} // namespace

std::optional<Account> accountOf(uid_t uid) {
    std::vector<char> buffer = bufferFor(_SC_GETPW_R_SIZE_MAX);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !found) return std::nullopt;
        return Account{found->pw_name ? found->pw_name : "", found->pw_dir ? found->pw_dir : "", found->pw_gid};
    }
}

bool groupHoldsOnly(gid_t gid, uid_t uid) {
    const auto account = accountOf(uid);
    if (!account || account->primaryGroup != gid) return false;
    std::vector<char> buffer = bufferFor(_SC_GETGR_R_SIZE_MAX);
    for (;;) {
        group entry{};
        group* found = nullptr;
        const int error = ::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !found) return false;
        for (char** member = found->gr_mem; member && *member; ++member)
            if (account->name != *member) return false;
        break;
    }
    return !othersHavePrimaryGroup(gid, uid);
}

} // namespace platform
