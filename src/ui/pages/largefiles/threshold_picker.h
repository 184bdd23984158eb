#pragma once
// The size-threshold picker: "> 100 Mo", "> 500 Mo", "> 1 Go", "> 5 Go", holding the threshold in
// millions of bytes.
#include "ui/components/pop_up_picker.h"

class ThresholdPicker : public PopUpPicker {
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
};
