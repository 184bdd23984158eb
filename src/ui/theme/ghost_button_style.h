#pragma once
// The style of secondary buttons: a faint white capsule with a white medium label, a little
// brighter while pressed. It has no disabled look of its own and no animation.
// Use:  GhostButtonStyle::apply(button);
#include <QProxyStyle>

class QPushButton;

class GhostButtonStyle : public QProxyStyle {
    Q_OBJECT
public:
    GhostButtonStyle() = default;

    // Styles `button` (the style belongs to the button) and returns the style.
    static GhostButtonStyle* apply(QPushButton* button);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

    static QFont labelFont();
};
