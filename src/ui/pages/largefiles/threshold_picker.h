#pragma once
// The pop-up button that chooses the size threshold: "> 100 Mo", "> 500 Mo", "> 1 Go", "> 5 Go",
// holding the threshold in millions of bytes.
#include <QComboBox>

class ThresholdPicker : public QComboBox {
    Q_OBJECT
public:
    explicit ThresholdPicker(QWidget* parent = nullptr);

    // The chosen threshold; 0 when the shown value is none of the choices.
    int megabytes() const;
    // Shows `megabytes`, or no choice when it is none of them; announces nothing.
    void setMegabytes(int megabytes);

signals:
    // The user chose a threshold.
    void megabytesChosen(int megabytes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool keyboardFocus_ = false;
};
