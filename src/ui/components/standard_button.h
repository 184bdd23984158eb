#pragma once
// The desktop's ordinary bordered push button, in its dark appearance: the form's default
// button ("Réglages…") and the sheet's secondary buttons. The large size is taller and wider.
// A symbol given through ButtonLabel::setSymbol leads the text.
#include <QPushButton>

class StandardButton : public QPushButton {
    Q_OBJECT
public:
    explicit StandardButton(const QString& text, QWidget* parent = nullptr);

    void setLarge(bool large);
    bool isLarge() const { return large_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool large_ = false;
    bool hover_ = false;
};
