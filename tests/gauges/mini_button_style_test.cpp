/*
 * Checks MiniButtonStyle in three ways. First, its look table gives a fill opacity and an overall
 * opacity for each pressed and enabled state. Second, a styled button paints its capsule at those
 * opacities and ignores clicks while disabled. Third, its size hint is the label's size plus fixed
 * padding. capsuleAlpha renders the button into an off-screen image and samples one pixel of the
 * capsule.
 */
#include "ui/gauges/mini_button_style.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ui/theme/button_label.h"
#include "ui/theme/palette.h"

namespace {

const QColor kRed = Palette::rgb(0xFF5C6C);

TEST(MiniButtonStyle, FillAndOverallOpacityFollowPressedAndEnabled) {
    struct Case {
        bool pressed, enabled;
        qreal fill, opacity;
    };
    // Both disabled cases keep a fill of 0.9, whether pressed or not; only the overall opacity
    // drops, to 0.35.
    for (const Case& c : {Case{false, true, 0.9, 1.0}, Case{true, true, 0.7, 1.0}, Case{false, false, 0.9, 0.35},
                          Case{true, false, 0.9, 0.35}}) {
        const MiniButtonStyle::Look look = MiniButtonStyle::look(c.pressed, c.enabled);
        EXPECT_DOUBLE_EQ(look.fillOpacity, c.fill) << c.pressed << c.enabled;
        EXPECT_DOUBLE_EQ(look.opacity, c.opacity) << c.pressed << c.enabled;
    }
}

// Alpha of the capsule at its left end, clear of the label.
int capsuleAlpha(QPushButton& button) {
    button.resize(button.sizeHint());
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Rendering into a transparent image means the sampled alpha comes only from the capsule, with
    // no window background under it.
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // x = 5 at mid-height falls inside the capsule's rounded left end, before the label text
    // starts.
    return qAlpha(image.pixel(5, button.height() / 2));
}

TEST(MiniButtonStyle, DrawsItsCapsuleInTheGivenColourAtTheLooksOpacity) {
    QWidget window;
    auto* button = new QPushButton("Vider", &window);
    MiniButtonStyle* style = MiniButtonStyle::apply(button, kRed);
    EXPECT_EQ(style->color(), kRed);
    window.show();

    EXPECT_NEAR(capsuleAlpha(*button), 0.9 * 255, 2);
    button->setDown(true);
    EXPECT_NEAR(capsuleAlpha(*button), 0.7 * 255, 2);
    button->setDown(false);
    button->setEnabled(false);
    // A disabled button's alpha is fill times overall opacity: 0.9 × 0.35 × 255 ≈ 80.
    EXPECT_NEAR(capsuleAlpha(*button), 0.9 * 0.35 * 255, 2);
}

TEST(MiniButtonStyle, ADisabledButtonDoesNotReact) {
    QPushButton button("Vider…");
    MiniButtonStyle::apply(&button, Palette::rgb(0xFF5C9E));
    bool clicked = false;
    QObject::connect(&button, &QPushButton::clicked, [&] { clicked = true; });
    button.setEnabled(false);
    button.click();
    EXPECT_FALSE(clicked);
}

TEST(MiniButtonStyle, SmallSemiboldLabelWithTightPadding) {
    QPushButton button("Annuler");
    MiniButtonStyle::apply(&button, Palette::withOpacity(Qt::white, 0.25));
    const QFont font = MiniButtonStyle::labelFont();
        const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // The point size is converted to pixels with the screen's logical DPI. At 96 dpi, 8.625 pt
    // gives 11.5 px.
    EXPECT_NEAR(font.pointSizeF() * dpi / 72, 11.5, 0.01);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    const QSizeF label = ButtonLabel::size(&button, font);
    // The size hint adds 10 on each side and 4 above and below, then rounds up: a label of 40.2 ×
    // 14.3 gives 61 × 23.
    EXPECT_EQ(button.sizeHint(), QSize(qCeil(label.width() + 20), qCeil(label.height() + 8)));
}

} // namespace
