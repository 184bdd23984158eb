#pragma once
// The borderless magnifying-glass button of an item row that shows the item in the file manager.
#include <QAbstractButton>

class RevealButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RevealButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hover_ = false;
};
