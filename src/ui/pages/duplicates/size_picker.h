#pragma once
// The minimum-size picker: a pop-up button in the desktop's bordered look listing "> 100 Ko",
// "> 1 Mo" and "> 10 Mo", each standing for a threshold in thousands of bytes.
#include <QComboBox>

class SizePicker : public QComboBox {
    Q_OBJECT
public:
    static constexpr int fixedWidth = 100;

    explicit SizePicker(QWidget* parent = nullptr);

    // The chosen threshold, in thousands of bytes.
    qint64 value() const;
    // Shows `kilobytes` when it is one of the choices; leaves the choice alone otherwise.
    void setValue(qint64 kilobytes);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void valueChosen(qint64 kilobytes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hover_ = false;
};
