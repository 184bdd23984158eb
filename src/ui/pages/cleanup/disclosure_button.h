#pragma once
// The chevron that opens and closes a group of a list: pointing right when closed, turning down
// when open. Checked means open.
#include <QAbstractButton>
#include <QVariantAnimation>

class DisclosureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit DisclosureButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    QVariantAnimation turn_;  // 0 pointing right, 1 pointing down
};
