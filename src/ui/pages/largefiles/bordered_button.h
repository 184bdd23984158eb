#pragma once
// The desktop's ordinary bordered push button in its dark appearance, with an optional symbol
// before its text. A text wider than the given limit is shortened in the middle.
#include <QPushButton>

class BorderedButton : public QPushButton {
    Q_OBJECT
public:
    explicit BorderedButton(const QString& text, const QString& symbol = QString(), QWidget* parent = nullptr);

    QString symbol() const { return symbol_; }
    // Widest the text may be drawn; 0 for no limit.
    void setMaximumTextWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int textWidth() const;

    QString symbol_;
    int maxTextWidth_ = 0;
    bool hover_ = false;
    bool keyboardFocus_ = false;
};
