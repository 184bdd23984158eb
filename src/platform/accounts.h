#pragma once
// The user and group databases, read with the reentrant calls so any thread may ask.
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

struct Account {
    std::string name;
    std::string home;
    gid_t primaryGroup = 0;
};

// The password database entry of `uid`; nothing when it has none.
std::optional<Account> accountOf(uid_t uid);

// Whether the group `gid` holds nobody but `uid`: it is that user's primary group, it lists no
// member besides that user, and no other account has it as its primary group. A group the
// database does not know holds anybody, as far as can be told.
bool groupHoldsOnly(gid_t gid, uid_t uid);

} // namespace platform
