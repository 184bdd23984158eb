/*
 * A proxy style that takes over drawing and sizing of push buttons only. drawControl paints the
 * whole CE_PushButton, capsule and label, through MiniButtonBody. sizeFromContents sizes the
 * button as its label plus padding, and styleHint turns off shortcut underlines. Every other
 * element, contents type or widget goes to the base style. apply makes one style per button, owned
 * by that button, so each style carries the colour of its one button.
 */
#include "ui/gauges/mini_button_style.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include <cmath>

#include "ui/theme/button_label.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
// A 60 × 14 label gives a 80 × 22 button.
constexpr qreal kHorizontalPadding = 10;
constexpr qreal kVerticalPadding = 4;

// Draws one button: the configuration (label and pressed flag), the style's colour and the
// button's enabled flag decide everything.
struct MiniButtonBody {
    const QPushButton* configuration;
    QColor color;
    bool isEnabled;

    void paint(QPainter& painter, const QRectF& rect) const {
        // The pressed state comes from the button; the enabled flag is the one captured when the
        // body was made.
        const MiniButtonStyle::Look look = MiniButtonStyle::look(configuration->isDown(), isEnabled);
        // Saved and restored so the opacity, brush and pen set here do not leak into later drawing
        // with this painter.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Multiplied rather than set, so an opacity already on the painter still applies.
        painter.setOpacity(painter.opacity() * look.opacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withOpacity(color, look.fillOpacity));
        painter.drawPath(Shapes::capsule(rect));
        ButtonLabel::paint(painter, rect, configuration, MiniButtonStyle::labelFont(), Qt::white);
        painter.restore();
    }
};
} // namespace

MiniButtonStyle::MiniButtonStyle(QColor color) : color_(std::move(color)) {}

MiniButtonStyle* MiniButtonStyle::apply(QPushButton* button, const QColor& color) {
    auto* style = new MiniButtonStyle(color);
    // Parented to the button, so the style is deleted with it.
    style->setParent(button);
    button->setStyle(style);
    // Hover has no look of its own, so hovering should not trigger repaints.
    button->setAttribute(Qt::WA_Hover, false);
    FocusRing::attach(button, FocusRing::capsule);
    return style;
}

QFont MiniButtonStyle::labelFont() { return Fonts::system(11.5, QFont::DemiBold); }

MiniButtonStyle::Look MiniButtonStyle::look(bool pressed, bool enabled) {
    // A disabled button does not react, so it keeps its resting fill.
    return {enabled && pressed ? 0.7 : 0.9, enabled ? 1.0 : 0.35};
}

MiniButtonStyle::Look MiniButtonStyle::look(const QPushButton* button) {
    return look(button->isDown(), button->isEnabled());
}

void MiniButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    auto* button = qobject_cast<const QPushButton*>(widget);
    // qobject_cast gives null for any widget that is not a push button, so such widgets fall
    // through to the base style.
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    MiniButtonBody{button, color_, button->isEnabled()}.paint(*painter, QRectF(option->rect));
}

QSize MiniButtonStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const {
    auto* button = qobject_cast<const QPushButton*>(widget);
    if (type != CT_PushButton || !button) return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QSizeF label = ButtonLabel::size(button, labelFont());
    // Rounded up so a fractional label width is never cut off.
    return QSize(int(std::ceil(label.width() + 2 * kHorizontalPadding)),
                 int(std::ceil(label.height() + 2 * kVerticalPadding)));
}

int MiniButtonStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    // Returning 0 keeps mnemonic letters from being underlined.
    if (hint == SH_UnderlineShortcut) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
