/*
 * Writes fake per-process /proc entries and an uptime file into a temporary tree, so sampling code
 * can be run against chosen values. The constructor creates the folder once and keeps its path as
 * the root. uptime and add each write files beneath it, and add can be called again for the same
 * pid to rewrite that process's entries.
 */
#include "fake_proc.h"

#include <filesystem>

FakeProc::FakeProc(const TempTree& tree, std::string folder)
    : tree_(tree), folder_(std::move(folder)), root_(tree.dir(folder_)) {}

void FakeProc::uptime(double seconds) const {
    // The first field is the uptime as std::to_string prints it, so 500 becomes "500.000000"; the
    // second field is fixed.
    tree_.file(folder_ + "/uptime", std::to_string(seconds) + " 12345.67\n");
}

void FakeProc::add(const FakeProcess& p) const {
    std::string dir = folder_ + "/" + std::to_string(p.pid);
    // Splits cpuTicks between user and system time so that they always sum back to it: 7 ticks
    // gives utime 3 and stime 4.
    std::uint64_t utime = p.cpuTicks / 2, stime = p.cpuTicks - utime;
    // Fields 3 to 24 and a few more, as the kernel prints them.
    std::string stat = std::to_string(p.pid) + " (" + p.shortName + ") S 1 " + std::to_string(p.pid) + " " +
                       std::to_string(p.pid) + " 0 -1 " + (p.kernelThread ? "2129984" : "4194560") +
                       " 120 0 3 0 " + std::to_string(utime) + " " + std::to_string(stime) + " 0 0 20 0 1 0 " +
                       std::to_string(p.startTicks) + " 9000000 " + std::to_string(p.residentPages) +
                       " 18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    tree_.file(dir + "/stat", stat);
    tree_.file(dir + "/status", "Name:\t" + p.shortName + "\nUmask:\t0022\nState:\tS (sleeping)\nUid:\t" +
                                    std::to_string(p.realUid.value_or(4242)) + "\t" +
                                    std::to_string(p.uid) + "\t" + std::to_string(p.uid) + "\t" + std::to_string(p.uid) +
                                    "\nGid:\t0\t0\t0\t0\n");
    // Removing any old link first lets add rewrite a process; without exe, no link is left at all.
    std::filesystem::remove(tree_.path(dir + "/exe"));
    if (p.exe) tree_.symlink(dir + "/exe", *p.exe);
}
