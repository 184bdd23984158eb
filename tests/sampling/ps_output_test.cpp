/*
 * Feeds lines of ps output with the columns pid, user, RSS, %CPU and command into ProcList::parse
 * and compares each kept line with an expected ProcInfo. The parameterised suite names each case
 * by its label, both in test names and through PrintTo in failure messages. A last test checks
 * that bad lines in a longer output are dropped without a trace and that good ones keep their
 * order.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/sampling/proc_list.h"

namespace {

// When kept is false, parse must return nothing for the line and expected is unused.
struct LineCase {
    const char* label;
    std::string line;
    bool kept;
    ProcInfo expected = {};
};

// Makes gtest print a case by its label instead of its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

// Runs ReadsOrDropsTheLine once for each LineCase listed below.
class PsLine : public testing::TestWithParam<LineCase> {};

TEST_P(PsLine, ReadsOrDropsTheLine) {
    const LineCase& c = GetParam();
    // Each case is a single line of output, so a newline ends it.
    auto processes = ProcList::parse(c.line + "\n");
    if (!c.kept) {
        EXPECT_TRUE(processes.empty());
        return;
    }
    ASSERT_EQ(processes.size(), 1u);
    // RSS is read in KiB and stored in bytes: 2048 gives 2048 × 1024. A value of 2^54 KiB
    // overflows 64 bits when scaled and saturates, while 2^64 itself is rejected. A pid of 2^31
    // does not fit in 32 bits and is dropped.
    EXPECT_EQ(processes[0], c.expected);
}

// The command keeps its inner spaces, since everything after the single space following %CPU is
// the command. The name is the part after the last slash.
const std::string someApp = "/Applications/Some App.app/Contents/MacOS/Some App";

INSTANTIATE_TEST_SUITE_P(
    Lines, PsLine,
    testing::Values(
        LineCase{"SpacesInPathKept", "  312   demo    2048   3,5 " + someApp, true,
                 {312, "demo", 2048 * 1024, 3.5, "Some App", someApp, true}},
        LineCase{"PointDecimal", "1 root 4 12.25 /sbin/launchd", true, {1, "root", 4096, 12.25, "launchd", "/sbin/launchd", true}},
        LineCase{"BareName", "77 _mdnsresponder 0 0.0 kernel_task", true,
                 {77, "_mdnsresponder", 0, 0, "kernel_task", "kernel_task"}},
        LineCase{"ShareAbove100", "9 demo 1 250.0 /usr/bin/yes", true, {9, "demo", 1024, 250, "yes", "/usr/bin/yes", true}},
        LineCase{"PlusSigns", "+7 demo +2 +1.5 /bin/x", true, {7, "demo", 2048, 1.5, "x", "/bin/x", true}},
        LineCase{"UnreadableShareIsZero", "8 demo 1 n/a /bin/x", true, {8, "demo", 1024, 0, "x", "/bin/x", true}},
        LineCase{"NotFiniteShareIsZero", "8 demo 1 nan /bin/x", true, {8, "demo", 1024, 0, "x", "/bin/x", true}},
        LineCase{"InnerSpacesOfCommandKept", "5 demo 1 0.0 /a  b", true, {5, "demo", 1024, 0, "a  b", "/a  b", true}},
        LineCase{"CommandIsAfterTheOneSpace", "5 demo 1 0.0   x", true, {5, "demo", 1024, 0, "  x", "  x"}},
        LineCase{"HugeResidentSaturates", "5 demo 18014398509481984 0 /x", true, {5, "demo", UINT64_MAX, 0, "x", "/x", true}},
        LineCase{"InvalidUtf8Replaced", "5 d\xffmo 1 0 /bin/t\xc3", true,
                 {5, "d\xEF\xBF\xBDmo", 1024, 0, "t\xEF\xBF\xBD", "/bin/t\xEF\xBF\xBD", true}},
        LineCase{"RelativeCommandIsABareName", "5 demo 1 0.0 E.app/x", true, {5, "demo", 1024, 0, "E.app/x", "E.app/x"}},
        LineCase{"FourWords", "312 demo 2048 3.5", false},
        LineCase{"FourWordsAndASpace", "312 demo 2048 3.5 ", false},
        LineCase{"Header", "PID USER RSS %CPU COMMAND", false},
        LineCase{"TabDoesNotSeparate", "1\tdemo 2 3 /x", false},
        LineCase{"PidZero", "0 root 10 0.0 kernel_task", false},
        LineCase{"NegativePid", "-5 root 10 0.0 /x", false},
        LineCase{"PidBeyond32Bits", "2147483648 root 10 0.0 /x", false},
        LineCase{"PidWithLetters", "12a root 10 0.0 /x", false},
        LineCase{"TwoSigns", "+-5 root 10 0.0 /x", false},
        LineCase{"NegativeResident", "5 root -1 0.0 /x", false},
        LineCase{"ResidentNotANumber", "5 root 1.5 0.0 /x", false},
        LineCase{"ResidentBeyond64Bits", "5 root 18446744073709551616 0.0 /x", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PsOutput, KeepsLineOrderAndSkipsBadLinesWithoutTrace) {
    // Blank lines, the header and a line with two columns are dropped; the last line has no
    // newline and is still read.
    auto processes = ProcList::parse("\n  1 root 100 0.0 /sbin/launchd\nPID USER RSS %CPU COMMAND\n\n"
                                     "  2 demo 200 1,0 /usr/bin/a\n3 demo\n  4 demo 300 2.0 /usr/bin/b");
    // Of the three kept lines, pid 2 writes its share with a decimal comma.
    ASSERT_EQ(processes.size(), 3u);
    EXPECT_EQ(processes[0].pid, 1);
    EXPECT_EQ(processes[1].pid, 2);
    EXPECT_EQ(processes[2].pid, 4);
    // Empty input gives no processes.
    EXPECT_TRUE(ProcList::parse("").empty());
}

} // namespace
