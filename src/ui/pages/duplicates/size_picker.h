#pragma once
// The minimum-size picker: "> 100 Ko", "> 1 Mo" and "> 10 Mo", each standing for a threshold in
// thousands of bytes.
#include "ui/components/pop_up_picker.h"

class SizePicker : public PopUpPicker {
    Q_OBJECT
public:
    static constexpr int fixedWidth = 100;

    explicit SizePicker(QWidget* parent = nullptr);

    // The chosen threshold, in thousands of bytes.
    qint64 value() const;
    // Shows `kilobytes` when it is one of the choices; leaves the choice alone otherwise.
    void setValue(qint64 kilobytes);

signals:
    void valueChosen(qint64 kilobytes);
};
