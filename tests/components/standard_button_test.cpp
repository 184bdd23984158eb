#include "ui/components/standard_button.h"

#include <gtest/gtest.h>

#include "ui/theme/button_label.h"

namespace {

TEST(StandardButton, ALongTextIsKeptToItsMaximumWidthAndStaysWhole) {
    const QString name = QStringLiteral("Un dossier au nom vraiment beaucoup trop long pour l'en-tête");
    StandardButton free(name), limited(name);
    ButtonLabel::setSymbol(&free, QStringLiteral("folder"));
    ButtonLabel::setSymbol(&limited, QStringLiteral("folder"));
    ButtonLabel::setMaximumTextWidth(&limited, 120);
    EXPECT_LT(limited.sizeHint().width(), free.sizeHint().width());
    StandardButton symbolOnly{QString()};
    ButtonLabel::setSymbol(&symbolOnly, QStringLiteral("folder"));
    EXPECT_LE(limited.sizeHint().width() - symbolOnly.sizeHint().width(), 120 + 8);  // the text and its gap
    EXPECT_EQ(limited.text(), name);

    // A text that fits keeps its own width; no limit gives the whole text its room again.
    StandardButton shortName(QStringLiteral("Documents"));
    const int natural = shortName.sizeHint().width();
    ButtonLabel::setMaximumTextWidth(&shortName, 120);
    EXPECT_EQ(shortName.sizeHint().width(), natural);
    ButtonLabel::setMaximumTextWidth(&limited, 0);
    EXPECT_EQ(limited.sizeHint().width(), free.sizeHint().width());
}

} // namespace
