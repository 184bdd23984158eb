#pragma once
// A row of mutually exclusive choices drawn as one rounded control, the chosen segment raised.
// A click or the arrow keys choose; currentIndexChanged is emitted on each change.
#include <QStringList>
#include <QWidget>

class SegmentedPicker : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedPicker(const QStringList& labels, QWidget* parent = nullptr);

    QStringList labels() const { return labels_; }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    // The area of segment `index`.
    QRectF segmentRect(int index) const;

    QSize sizeHint() const override;

signals:
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList labels_;
    int current_ = 0;
};
