#pragma once
// The style of compact actions: a small filled capsule in a given colour with a white semibold
// label; its fill deepens while pressed and the whole button fades when disabled, at once.
// Use one style per button:  MiniButtonStyle::apply(button, Palette::rgb(0xFF5C6C));
#include <QColor>
#include <QProxyStyle>

class QPushButton;

class MiniButtonStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit MiniButtonStyle(QColor color);

    // Styles `button` (the style belongs to the button) and returns the style.
    static MiniButtonStyle* apply(QPushButton* button, const QColor& color);

    QColor color() const { return color_; }

    static QFont labelFont();
    // How `button` is drawn at this moment.
    struct Look {
        qreal fillOpacity;  // of the capsule's colour: 0.7 while pressed, 0.9 otherwise
        qreal opacity;      // of the whole button: 1 enabled, 0.35 disabled
    };
    static Look look(bool pressed, bool enabled);
    static Look look(const QPushButton* button);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

private:
    QColor color_;
};
