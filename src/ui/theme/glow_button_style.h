#pragma once
// The style of a page's main action: a glowing capsule in the module's colour (or a given colour),
// white semibold label, dimmed and without glow when disabled, shrinking slightly while pressed.
// Use one style per button:  GlowButtonStyle::apply(button);  GlowButtonStyle::apply(button, orange, true);
#include <QColor>
#include <QProxyStyle>

#include "ui/theme/soft_shadow_effect.h"

#include <optional>

class QPushButton;

class GlowButtonStyle : public QProxyStyle {
    Q_OBJECT
public:
    // `color`: the fill; none means the accent of the module the button is drawn for.
    explicit GlowButtonStyle(std::optional<QColor> color = std::nullopt, bool large = false);

    // Styles `button` (the style and its animation belong to the button) and returns the style.
    static GlowButtonStyle* apply(QPushButton* button, std::optional<QColor> color = std::nullopt, bool large = false);

    std::optional<QColor> color() const { return color_; }
    bool large() const { return large_; }
    // The fill colour C for `button`: the given colour, else its module's accent.
    QColor fillColor(const QWidget* button) const;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

    QFont labelFont() const;
    qreal glowRadius() const;
    // How `button` is drawn at this moment: glow, overall opacity and scale.
    SoftShadow look(const QPushButton* button) const;

private:
    std::optional<QColor> color_;
    bool large_;
};
