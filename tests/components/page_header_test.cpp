/*
 * Tests PageHeader: title and subtitle accessors, an icon badge whose symbol, colour and size
 * follow the module set on an ancestor page, and trailing controls placed after the texts. The
 * badge reads the module through Theme::setModule and updates when it changes. The header keeps a
 * 28-pixel inset on its left and right edges.
 */
#include "ui/components/page_header.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ui/theme/icon_badge.h"
#include "ui/theme/module_environment.h"

namespace {

TEST(PageHeader, ShowsItsTitleAndSubtitle) {
    PageHeader header("Gros fichiers", "Trouvez ce qui prend de la place.");
    EXPECT_EQ(header.title(), "Gros fichiers");
    EXPECT_EQ(header.subtitle(), "Trouvez ce qui prend de la place.");
    header.setSubtitle("Autre");
    EXPECT_EQ(header.subtitle(), "Autre");
}

TEST(PageHeader, TheBadgeShowsTheSymbolAndAccentOfThePagesModule) {
    QWidget page;
    auto* header = new PageHeader("Titre", "Sous-titre", &page);
    // With no module on any ancestor the badge falls back to the smart-scan symbol.
    EXPECT_EQ(header->badge()->symbol(), "sparkles");  // no module set: smart scan

    // The module is set after the header exists, so the badge must follow changes, not read the
    // module only once.
    Theme::setModule(&page, Module::largeFiles);
    EXPECT_EQ(header->badge()->symbol(), "shippingbox.fill");
    EXPECT_EQ(header->badge()->color(), QColor(0xFF, 0x8A, 0x3D));
    EXPECT_EQ(header->badge()->badgeSize(), 54);

    Theme::setModule(&page, Module::uninstaller);
    EXPECT_EQ(header->badge()->symbol(), "xmark.app.fill");
    EXPECT_EQ(header->badge()->color(), QColor(0x4D, 0x9B, 0xFF));
}

TEST(PageHeader, TrailingControlsFollowTheTextsOnTheRight) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    // Built without a parent; the layout reparents it, and addTrailing reparents each control into
    // the header.
    auto* header = new PageHeader("Doublons", "Sous-titre");
    layout->addWidget(header);
    auto* first = new QPushButton("Dossier");
    auto* second = new QPushButton("Rechercher");
    header->addTrailing(first);
    header->addTrailing(second);
    window.resize(900, 200);
    window.show();
    EXPECT_EQ(first->parentWidget(), header);
    EXPECT_LT(first->geometry().right(), second->geometry().left());
    // The last trailing control ends 28 pixels from the right edge, matching the badge's 28-pixel
    // left inset.
    EXPECT_EQ(header->width() - second->geometry().right() - 1, 28);
    EXPECT_EQ(header->badge()->geometry().left(), 28);
}

} // namespace
