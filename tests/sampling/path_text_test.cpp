/*
 * Checks that PathText::lastComponent ignores a trailing slash and returns "/" unchanged.
 * withoutExtension drops only the suffix after the last dot and leaves a name that starts with a
 * dot whole.
 */
#include <gtest/gtest.h>

#include "core/sampling/path_text.h"

namespace {

TEST(PathText, LastComponentAndExtension) {
    struct Case { std::string path, last, stem; };
    for (const Case& c : {Case{"/Applications/Foo.app", "Foo.app", "Foo"}, Case{"/Applications/Foo.app/", "Foo.app", "Foo"},
                          Case{"/opt/a.b.app", "a.b.app", "a.b"}, Case{"Some App", "Some App", "Some App"},
                          Case{"/x/.hidden", ".hidden", ".hidden"}, Case{"/", "/", "/"}, Case{"", "", ""}}) {
        EXPECT_EQ(PathText::lastComponent(c.path), c.last) << c.path;
        EXPECT_EQ(PathText::withoutExtension(c.last), c.stem) << c.path;
    }
}

} // namespace
