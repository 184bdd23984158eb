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

// Whether the group `gid` holds nobody but `uid`: it is that user's primary group, no line of the
// group database with that ID (there may be several, and each gives its members the group) lists
// a member besides that user, and no other account has it as its primary group. A group the
// database does not know, or a walk of a database that fails or is cut short, holds anybody, as
// far as can be told. Answers are kept for a few seconds: a check made for every item moved must
// not walk whole databases each time.
bool groupHoldsOnly(gid_t gid, uid_t uid);

// Forgets the answers kept, so that the next question reads the databases anew (they changed).
void forgetGroupAnswers();

} // namespace platform
