/*
 * Offers three minimum-size thresholds in a pop-up list, each item carrying its threshold in
 * thousands of bytes as item data.
 */
#include "ui/pages/duplicates/size_picker.h"

SizePicker::SizePicker(QWidget* parent) : PopUpPicker(fixedWidth, parent) {
    addItem(QStringLiteral("> 100 Ko"), qint64(100));
    addItem(QStringLiteral("> 1 Mo"), qint64(1000));
    addItem(QStringLiteral("> 10 Mo"), qint64(10000));
    // QComboBox emits activated only for a user's choice, so a call to setValue does not emit
    // valueChosen.
    connect(this, &QComboBox::activated, this, [this] { emit valueChosen(value()); });
}

qint64 SizePicker::value() const { return currentData().toLongLong(); }

void SizePicker::setValue(qint64 kilobytes) {
    const int at = findData(kilobytes);
    if (at >= 0) setCurrentIndex(at);
}
