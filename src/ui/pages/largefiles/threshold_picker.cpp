/*
 * Fills a pop-up picker with the four fixed thresholds, each item carrying its megabytes as item
 * data. Only a user's choice is announced, through megabytesChosen; setting the value from code
 * stays silent.
 */
#include "ui/pages/largefiles/threshold_picker.h"

#include <QSignalBlocker>

namespace {
constexpr int pickerWidth = 110;

struct Choice {
    const char* text;
    int megabytes;
};
constexpr Choice choices[] = {{"> 100 Mo", 100}, {"> 500 Mo", 500}, {"> 1 Go", 1000}, {"> 5 Go", 5000}};
}

ThresholdPicker::ThresholdPicker(QWidget* parent) : PopUpPicker(pickerWidth, parent) {
    for (const Choice& choice : choices) addItem(QString::fromUtf8(choice.text), choice.megabytes);
    // `activated` comes from user interaction, so this signal never reports a programmatic change.
    connect(this, &QComboBox::activated, this, [this](int index) { emit megabytesChosen(itemData(index).toInt()); });
}

// No current item (index -1) reads as 0.
int ThresholdPicker::megabytes() const { return currentIndex() < 0 ? 0 : currentData().toInt(); }

void ThresholdPicker::setMegabytes(int megabytes) {
    const QSignalBlocker quiet(this);
    // findData returns -1 for a value that is not a choice, which clears the selection; the
    // blocker stops currentIndexChanged from firing.
    setCurrentIndex(findData(megabytes));
}
