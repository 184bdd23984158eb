// Built into every test program: a parametrised case prints its parameter as words, never as the
// bytes of an object (pointers included), so its test name is the same from build to build and
// `ctest -R` can pick it.
#include <gtest/gtest.h>

#include <string_view>

TEST(TestNames, EveryParameterPrintsAsWordsNotAsTheBytesOfAnObject) {
    const ::testing::UnitTest& program = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < program.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *program.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            if (!test.value_param()) continue;
            EXPECT_EQ(std::string_view(test.value_param()).find("-byte object <"), std::string_view::npos)
                << suite.name() << "." << test.name() << " prints as " << test.value_param();
        }
    }
}
