#pragma once
// The application's icon, stretched to a square of the given side.
#include <QIcon>
#include <QWidget>

class BrandMark : public QWidget {
    Q_OBJECT
public:
    explicit BrandMark(qreal size, QWidget* parent = nullptr);

    // The icon the application reports, else the program's own drawn icon.
    static QIcon currentIcon();
    // The program's own icon: a sparkle on the smart-scan colours, for the application to install.
    static QIcon applicationIcon();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal size_;
};
