#pragma once
// The red "DÉFINITIF" tag beside the title of a category whose items are deleted for good.
#include <QWidget>

class PermanentMark : public QWidget {
    Q_OBJECT
public:
    explicit PermanentMark(QWidget* parent = nullptr);

    static QString text();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
