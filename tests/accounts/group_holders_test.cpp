// Which groups hold the user alone, asked through the system's own name-service calls over
// account and group databases written by the test: CTest preloads libnss_wrapper into this
// program, which points it at files of its own before anything reads a database.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <system_error>

#include "platform/accounts.h"

namespace {

constexpr uid_t me = 4242;
constexpr gid_t mine = 4242;
constexpr gid_t others = 4343;

const std::string accounts = "root:x:0:0:root:/root:/bin/sh\n"
                             "me:x:4242:4242::/home/me:/bin/sh\n"
                             "other:x:4343:4343::/home/other:/bin/sh\n";

// The wrapper's files, in a folder of this program's. Named before main: the wrapper reads where
// they are when the first question is asked, and keeps it.
class Databases {
public:
    Databases() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessora-nss-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        ::setenv("NSS_WRAPPER_PASSWD", (folder_ + "/passwd").c_str(), 1);
        ::setenv("NSS_WRAPPER_GROUP", (folder_ + "/group").c_str(), 1);
        write(accounts, "root:x:0:\n");
    }
    ~Databases() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    // Each database is written to a new file renamed over the old one, which the wrapper sees
    // as changed and reads again.
    void write(const std::string& passwd, const std::string& group) const {
        replace("passwd", passwd);
        replace("group", group);
    }

private:
    void replace(const std::string& name, const std::string& text) const {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path + ".new") << text;
        std::rename((path + ".new").c_str(), path.c_str());
    }

    std::string folder_;
};

const Databases databases;

class GroupHolders : public ::testing::Test {
protected:
    void SetUp() override {
        databases.write(accounts, "me:x:4242:\n");
        if (!platform::accountOf(me))
            GTEST_SKIP() << "the databases are not the test's own: libnss_wrapper is not preloaded";
        platform::forgetGroupAnswers();
    }
};

TEST_F(GroupHolders, AGroupHoldsTheUserAloneOnlyWhenNoLineAndNoOtherAccountGivesItToAnother) {
    const std::string crowd = [] {
        std::string line = "crowd:x:5000:";
        for (int i = 0; i < 20000; ++i) line += "member" + std::to_string(i) + ",";
        line.back() = '\n';
        return line;
    }();
    struct Case {
        const char* situation;
        std::string passwd;
        std::string group;
        gid_t asked;
        bool holdsOnly;
    };
    const Case cases[] = {
        {"the user's private group", accounts, "me:x:4242:\n", mine, true},
        {"the user's private group, listing the user", accounts, "me:x:4242:me\n", mine, true},
        {"its line lists another account", accounts, "me:x:4242:me,other\n", mine, false},
        {"a second line with its ID lists another account", accounts, "me:x:4242:\nshare:x:4242:other\n", mine, false},
        {"a second line with its ID lists the user", accounts, "me:x:4242:\nalias:x:4242:me\n", mine, true},
        {"a second line with its ID lists nobody", accounts, "me:x:4242:\nalias:x:4242:\n", mine, true},
        {"another line before the user's lists another account", accounts, "share:x:4242:other\nme:x:4242:\n", mine,
         false},
        {"another account has it as its primary group", accounts + "twin:x:4444:4242::/home/twin:/bin/sh\n",
         "me:x:4242:\n", mine, false},
        {"another account's group, listing the user", accounts, "me:x:4242:\nother:x:4343:me\n", others, false},
        {"a group the database does not know", accounts, "other:x:4343:\n", mine, false},
        {"an entry too long to read before the line that lists another account", accounts,
         "me:x:4242:\n" + crowd + "share:x:4242:other\n", mine, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        databases.write(c.passwd, c.group);
        platform::forgetGroupAnswers();
        EXPECT_EQ(platform::groupHoldsOnly(c.asked, me), c.holdsOnly);
    }
}

TEST_F(GroupHolders, AnAnswerIsKeptSoThatEachItemMovedDoesNotReadTheDatabasesAgain) {
    ASSERT_TRUE(platform::groupHoldsOnly(mine, me));
    databases.write(accounts, "me:x:4242:\nshare:x:4242:other\n");

    EXPECT_TRUE(platform::groupHoldsOnly(mine, me)) << "the databases were read again";
    platform::forgetGroupAnswers();
    EXPECT_FALSE(platform::groupHoldsOnly(mine, me));
}

} // namespace
