/*
 * Works out the running user's home folder, login name and Trash folder from environment variables
 * and the account database, and joins paths under the home or system root. SystemRoots::current
 * reads them all afresh, and forHome starts from that result, swapping only the home and the Trash
 * derived from it.
 */
#include "platform/system_roots.h"

#include <cstdlib>
#include <unistd.h>

#include "platform/accounts.h"

namespace {

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

// Trailing slashes of base are dropped, and one slash is added unless tail brings its own:
// joined("/", "/Applications") gives "/Applications", and joined("/data/", "Trash") gives
// "/data/Trash".
std::string joined(std::string_view base, std::string_view tail) {
    std::string out(base);
    while (!out.empty() && out.back() == '/') out.pop_back();
    if (tail.empty() || tail.front() != '/') out += '/';
    out += tail;
    return out;
}

} // namespace

namespace platform {

std::string homeFolder() {
    const char* env = std::getenv("HOME");
    if (isAbsolute(env)) return env;
    const auto account = accountOf(getuid());
    return account && isAbsolute(account->home.c_str()) ? account->home : std::string();
}

std::string userName() {
    const auto account = accountOf(getuid());
    std::string name = account ? account->name : std::string();
    // The environment is read only when the account database gives no name or an empty one.
    if (name.empty())
        for (const char* var : {"USER", "LOGNAME"})
            if (const char* v = std::getenv(var); v && *v) return v;
    return name;
}

} // namespace platform

SystemRoots SystemRoots::current() {
    SystemRoots roots;
    roots.home = platform::homeFolder();
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (isAbsolute(dataHome))
        roots.trashDir = joined(dataHome, "Trash");
    else if (roots.hasHome())
        roots.trashDir = roots.inHome(".local/share/Trash");
    roots.userName = platform::userName();
    roots.uid = getuid();
    return roots;
}

SystemRoots SystemRoots::forHome(std::string home) {
    SystemRoots roots = current();
    roots.home = std::move(home);
    // XDG_DATA_HOME is not consulted here, so the Trash follows the given home.
    roots.trashDir = roots.hasHome() ? roots.inHome(".local/share/Trash") : std::string();
    return roots;
}

std::string SystemRoots::inHome(std::string_view relative) const { return joined(home, relative); }

std::string SystemRoots::inSystem(std::string_view absolute) const {
    if (systemRoot.empty() || systemRoot == "/") return std::string(absolute);
    return joined(systemRoot, absolute);
}
