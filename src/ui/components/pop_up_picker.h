#pragma once
// A pop-up button in the desktop's bordered look: the chosen item's text, up and down chevrons at
// the right end, a brighter fill under the pointer, and a focus ring for keyboard navigation only.
// Pages derive from it to hold their own choices.
#include <QComboBox>

class PopUpPicker : public QComboBox {
    Q_OBJECT
public:
    static constexpr int pickerHeight = 24;

    explicit PopUpPicker(int width, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {width_, pickerHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int width_;
    bool hover_ = false;
};
