#include "platform/accounts.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <grp.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// How long an answer about a group is kept. A move of many items judges the same few folders'
// groups for every item, and the databases may be long, or served from the network.
constexpr auto answerLifetime = std::chrono::seconds(10);
// Answers kept at most: far more groups than the folders of any way have.
constexpr std::size_t maxAnswers = 256;

// An entry of the databases is never allowed more than this: a walk that meets a longer one is
// cut short.
constexpr std::size_t maxEntryBytes = 16u << 20;

std::vector<char> bufferFor(int sizeName) {
    const long hint = ::sysconf(sizeName);
    return std::vector<char>(std::max<std::size_t>(hint > 0 ? std::size_t(hint) : 0, 64u << 10));
}

// Reads one entry with a reentrant database call, `call(&entry, buffer, size, &found)`, growing
// `buffer` while the entry does not fit, and hands `use` the call's error and what it found.
template <class Entry, class Call, class Use>
auto readEntry(std::vector<char>& buffer, Call call, Use use) {
    for (;;) {
        Entry entry{};
        Entry* found = nullptr;
        const int error = call(&entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < maxEntryBytes) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return use(error, static_cast<const Entry*>(found));
    }
}

// A walk's position in a database is shared by the whole process: one walk at a time.
std::mutex walking;

// Reads every entry of a database with its reentrant enumeration call `next`, handing each to
// `visit` until it answers false. False when the walk failed or was cut short, so that what it
// did not see is not taken for absent.
template <class Entry, class Next, class Visit>
bool walk(Next next, int sizeName, Visit visit) {
    enum class Step { more, end, failed };
    std::vector<char> buffer = bufferFor(sizeName);
    for (;;) {
        const Step step = readEntry<Entry>(buffer, next, [&](int error, const Entry* read) {
            if (error == ENOENT || (error == 0 && !read)) return Step::end;  // the end of the database
            if (error != 0) return Step::failed;
            return visit(*read) ? Step::more : Step::end;
        });
        if (step != Step::more) return step == Step::end;
    }
}

bool listsOnly(const group& line, const std::string& name) {
    for (char** member = line.gr_mem; member && *member; ++member)
        if (name != *member) return false;
    return true;
}

// Whether every line of the group database with the ID `gid` lists no member but `name`. The line
// the database gives for the ID must exist; the walk then finds the other lines with the same
// ID, each of which gives its members the group as well.
bool everyLineListsOnly(gid_t gid, const std::string& name) {
    std::vector<char> buffer = bufferFor(_SC_GETGR_R_SIZE_MAX);
    const auto byId = [gid](group* entry, char* bytes, std::size_t size, group** found) {
        return ::getgrgid_r(gid, entry, bytes, size, found);
    };
    const auto listsOnlyName = [&](int error, const group* line) {
        return error == 0 && line && listsOnly(*line, name);
    };
    if (!readEntry<group>(buffer, byId, listsOnlyName)) return false;
    std::lock_guard lock(walking);
    bool only = true;
    ::setgrent();
    const bool whole = walk<group>(::getgrent_r, _SC_GETGR_R_SIZE_MAX, [&](const group& line) {
        if (line.gr_gid == gid && !listsOnly(line, name)) only = false;
        return only;
    });
    ::endgrent();
    return whole && only;
}

// Whether an account other than `uid` has `gid` as its primary group; also when the walk fails.
bool othersHavePrimaryGroup(gid_t gid, uid_t uid) {
    std::lock_guard lock(walking);
    bool found = false;
    ::setpwent();
    const bool whole = walk<passwd>(::getpwent_r, _SC_GETPW_R_SIZE_MAX, [&](const passwd& account) {
        found = account.pw_gid == gid && account.pw_uid != uid;
        return !found;
    });
    ::endpwent();
    return found || !whole;
}

bool judgeGroupHoldsOnly(gid_t gid, uid_t uid) {
    const auto account = accountOf(uid);
    if (!account || account->primaryGroup != gid) return false;
    return everyLineListsOnly(gid, account->name) && !othersHavePrimaryGroup(gid, uid);
}

struct Answer {
    bool holdsOnly = false;
    std::chrono::steady_clock::time_point at;
};

std::mutex keeping;
std::map<std::pair<gid_t, uid_t>, Answer>& answers() {
    static std::map<std::pair<gid_t, uid_t>, Answer> kept;
    return kept;
}

} // namespace

std::optional<Account> accountOf(uid_t uid) {
    std::vector<char> buffer = bufferFor(_SC_GETPW_R_SIZE_MAX);
    const auto byId = [uid](passwd* entry, char* bytes, std::size_t size, passwd** found) {
        return ::getpwuid_r(uid, entry, bytes, size, found);
    };
    return readEntry<passwd>(buffer, byId, [](int error, const passwd* found) -> std::optional<Account> {
        if (error != 0 || !found) return std::nullopt;
        return Account{found->pw_name ? found->pw_name : "", found->pw_dir ? found->pw_dir : "", found->pw_gid};
    });
}

bool groupHoldsOnly(gid_t gid, uid_t uid) {
    const auto key = std::make_pair(gid, uid);
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(keeping);
        const auto kept = answers().find(key);
        if (kept != answers().end() && now - kept->second.at < answerLifetime) return kept->second.holdsOnly;
    }
    const bool holdsOnly = judgeGroupHoldsOnly(gid, uid);
    std::lock_guard lock(keeping);
    auto& kept = answers();
    if (kept.size() >= maxAnswers) kept.clear();
    kept[key] = Answer{holdsOnly, now};
    return holdsOnly;
}

void forgetGroupAnswers() {
    std::lock_guard lock(keeping);
    answers().clear();
}

} // namespace platform
