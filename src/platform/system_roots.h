#pragma once
// The places and commands the engines reach on the real system. Engines take a SystemRoots
// (defaulting to SystemRoots::current()), so tests can point them at a fake home and system root.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

struct SystemRoots {
    std::string home;               // the user's home folder; empty when it cannot be known
    std::string systemRoot = "/";   // where /Applications and /Library/... are looked up
    std::string trashDir;           // the freedesktop Trash: holds files/ and info/
    std::string proc = "/proc";
    std::string psCommand = "/bin/ps";
    std::string launchctlCommand = "/bin/launchctl";
    std::string userName;           // the current user's login name
    uid_t uid = 0;
    // Folders never touched beside the fixed system ones; none on a real system (tests stand a
    // folder of theirs in for a system folder).
    std::vector<std::string> protectedPlaces;

    // The real values, read anew on every call.
    static SystemRoots current();

    // A copy laid out under a fake home (tests): the Trash moves to home/.local/share/Trash.
    static SystemRoots forHome(std::string home);

    bool hasHome() const { return !home.empty(); }
    // home + "/" + relative
    std::string inHome(std::string_view relative) const;
    // systemRoot joined with an absolute path such as "/Applications"
    std::string inSystem(std::string_view absolute) const;
    // The Trash's entries live here.
    std::string trashFiles() const { return trashDir + "/files"; }
    std::string trashInfo() const { return trashDir + "/info"; }
};

namespace platform {
// $HOME when it is an absolute path, else the password database entry of the real user id;
// empty when neither gives an absolute path.
std::string homeFolder();
// The login name of the real user id, else $USER / $LOGNAME.
std::string userName();
}
