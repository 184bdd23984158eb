/*
 * Checks that TabularLabel gives every digit the same width: two labels whose texts differ only in
 * digits report equal widths, and the text is kept as set.
 */
#include <gtest/gtest.h>

#include "ui/pages/uninstaller/tabular_label.h"
#include "ui/theme/fonts.h"

using UninstallerPage::TabularLabel;

namespace {

TEST(TabularLabel, EveryDigitTakesTheSameWidth) {
    TabularLabel narrow(Fonts::body(), Qt::white);
    TabularLabel wide(Fonts::body(), Qt::white);
    narrow.setText("111,1 Mo");
    wide.setText("888,8 Mo");
    EXPECT_EQ(narrow.sizeHint().width(), wide.sizeHint().width());
    EXPECT_EQ(narrow.text(), "111,1 Mo");
}

} // namespace
