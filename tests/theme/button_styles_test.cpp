/*
 * Checks the two button styles. A glow button takes its fill colour from the module set on an
 * ancestor page unless it is given a colour. Its shadow changes with the pressed and disabled
 * states, and its size is padded around ButtonLabel's measure of the text. A ghost button uses a
 * medium-weight label with smaller padding. Applying the ghost style after the glow style removes
 * the glow's graphics effect.
 */
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/glow_button_style.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ui/theme/button_label.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"

namespace {

TEST(GlowButton, WithoutAColourItTakesTheAccentOfItsPagesModule) {
    QWidget window;
    auto* page = new QWidget(&window);
    auto* button = new QPushButton("Analyser", page);
    GlowButtonStyle* style = GlowButtonStyle::apply(button);
    // The colour is looked up each time it is asked for, so setting a module on the page after
    // apply still changes it below.
    EXPECT_EQ(style->fillColor(button), Palette::rgb(0x8B6CFF));  // no module set: smart scan

    // The module is set on the parent page, not on the button, which finds it through its
    // ancestors.
    Theme::setModule(page, Module::largeFiles);
    EXPECT_EQ(style->fillColor(button), Palette::rgb(0xFF8A3D));
    Theme::setModule(page, Module::duplicates);
    EXPECT_EQ(style->fillColor(button), Palette::rgb(0xFF5C9E));
}

TEST(GlowButton, AGivenColourWinsOverTheModule) {
    QWidget page;
    Theme::setModule(&page, Module::cleanup);
    auto* button = new QPushButton("Ouvrir les Réglages", &page);
    GlowButtonStyle* style = GlowButtonStyle::apply(button, SystemColor::orange());
    EXPECT_EQ(style->fillColor(button), SystemColor::orange());
}

TEST(GlowButton, EnabledRestingPressedAndDisabledLooks) {
    QWidget window;
    auto* button = new QPushButton("Nettoyer", &window);
    GlowButtonStyle* style = GlowButtonStyle::apply(button);
    window.show();

    SoftShadow rest = style->look(button);
    EXPECT_NEAR(rest.color.alphaF(), 0.55, 0.01);
    EXPECT_EQ(rest.color.rgb(), Palette::rgb(0x8B6CFF).rgb());
    EXPECT_EQ(rest.radius, 10);
    EXPECT_EQ(rest.offset, QPointF(0, 4));
    EXPECT_EQ(rest.opacity, 1);
    EXPECT_EQ(rest.scale, 1);

    // Pressing only dims the button to 0.8 and shrinks it to 0.97; the shadow fields checked at
    // rest are not asserted here.
    button->setDown(true);
    SoftShadow pressed = style->look(button);
    EXPECT_DOUBLE_EQ(pressed.opacity, 0.8);
    EXPECT_DOUBLE_EQ(pressed.scale, 0.97);
    button->setDown(false);

    // Disabled makes the glow fully transparent and dims the button to 0.4; pressing a disabled
    // button keeps 0.4, so the disabled state wins over the pressed state.
    button->setEnabled(false);
    SoftShadow disabled = style->look(button);
    EXPECT_EQ(disabled.color.alpha(), 0);
    EXPECT_DOUBLE_EQ(disabled.opacity, 0.4);
    button->setDown(true);
    EXPECT_DOUBLE_EQ(style->look(button).opacity, 0.4);
}

// The large variant, chosen by the third argument, widens the glow radius from the rest value of
// 10 to 18 and the label from 13 to 16 pixels.
TEST(GlowButton, LargeVariantHasWiderGlowBiggerTextAndMoreRoom) {
    QPushButton normal("Nettoyer"), large("Nettoyer");
    GlowButtonStyle* normalStyle = GlowButtonStyle::apply(&normal);
    GlowButtonStyle* largeStyle = GlowButtonStyle::apply(&large, std::nullopt, true);
    EXPECT_EQ(largeStyle->look(&large).radius, 18);
    EXPECT_EQ(normalStyle->labelFont().pixelSize(), 13);
    EXPECT_EQ(largeStyle->labelFont().pixelSize(), 16);
    EXPECT_EQ(normalStyle->labelFont().weight(), QFont::DemiBold);

    const QSizeF normalLabel = ButtonLabel::size(&normal, normalStyle->labelFont());
    const QSizeF largeLabel = ButtonLabel::size(&large, largeStyle->labelFont());
    // Padding is 32 by 16 in total for the normal button and 60 by 26 for the large one, rounded
    // up; a label 70.2 wide and 15.5 high gives a normal hint of 103 by 32.
    EXPECT_EQ(normal.sizeHint(), QSize(qCeil(normalLabel.width() + 32), qCeil(normalLabel.height() + 16)));
    EXPECT_EQ(large.sizeHint(), QSize(qCeil(largeLabel.width() + 60), qCeil(largeLabel.height() + 26)));
}

TEST(GhostButton, PaddingAroundItsMediumLabel) {
    QPushButton button("Revérifier");
    GhostButtonStyle::apply(&button);
    const QFont font = GhostButtonStyle::labelFont();
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(font.weight(), QFont::Medium);
    const QSizeF label = ButtonLabel::size(&button, font);
    // Ghost padding is 28 by 14; a label 50.5 by 15.5 gives a hint of 79 by 30.
    EXPECT_EQ(button.sizeHint(), QSize(qCeil(label.width() + 28), qCeil(label.height() + 14)));
}

TEST(ButtonLabel, ASymbolWidensTheLabelAndCanBeRemoved) {
    QPushButton button("Analyser");
    const QFont font = GhostButtonStyle::labelFont();
    // The width without a symbol; setting an empty QString later must bring back exactly this
    // width.
    const qreal plain = ButtonLabel::size(&button, font).width();
    ButtonLabel::setSymbol(&button, "magnifyingglass");
    EXPECT_EQ(ButtonLabel::symbol(&button), "magnifyingglass");
    EXPECT_GT(ButtonLabel::size(&button, font).width(), plain);
    ButtonLabel::setSymbol(&button, QString());
    EXPECT_EQ(ButtonLabel::size(&button, font).width(), plain);
}

TEST(ButtonStyles, ReplacingTheStyleRemovesTheGlow) {
    QWidget window;
    auto* button = new QPushButton("x", &window);
    GlowButtonStyle::apply(button);
    window.show();
    // The glow's graphics effect is present once the window is shown, which is what the ghost
    // style must remove.
    EXPECT_NE(button->graphicsEffect(), nullptr);
    GhostButtonStyle::apply(button);
    EXPECT_EQ(button->graphicsEffect(), nullptr);
}

} // namespace
