#pragma once
// An indeterminate progress spinner: twelve spokes whose brightness turns around the circle.
// It turns only while shown.
#include <QTimer>
#include <QWidget>

class ActivitySpinner : public QWidget {
    Q_OBJECT
public:
    enum class Size { small = 16, regular = 32, large = 40 };
    explicit ActivitySpinner(Size size = Size::regular, QWidget* parent = nullptr);

    bool isSpinning() const { return timer_.isActive(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int side_;
    int step_ = 0;
    QTimer timer_;
};
