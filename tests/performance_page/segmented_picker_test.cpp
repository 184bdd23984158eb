/*
 * Checks the segmented picker on its own: presses and arrow keys choose a segment,
 * currentIndexChanged fires only on a real change, and the segments share the width. clickAt sends
 * a press with no release, so choosing must happen on press.
 */
#include "ui/pages/performance/segmented_picker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

void clickAt(QWidget& widget, QPointF point) {
    QMouseEvent press(QEvent::MouseButtonPress, point, widget.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

void pressKey(QWidget& widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(SegmentedPicker, ClicksAndArrowKeysChooseASegment) {
    SegmentedPicker picker({"Mémoire", "Processeur"});
    picker.resize(200, picker.sizeHint().height());
    std::vector<int> changes;
    QObject::connect(&picker, &SegmentedPicker::currentIndexChanged, [&](int index) { changes.push_back(index); });

    clickAt(picker, picker.segmentRect(1).center());
    EXPECT_EQ(picker.currentIndex(), 1);
    clickAt(picker, picker.segmentRect(1).center());  // already chosen: no change announced
    pressKey(picker, Qt::Key_Right);                   // no segment beyond the last
    pressKey(picker, Qt::Key_Left);
    EXPECT_EQ(picker.currentIndex(), 0);
    // Only the first click and Left change the index. The repeated click, Right past the end and
    // the out-of-range 5 leave it alone, hence changes 1 then 0.
    picker.setCurrentIndex(5);
    EXPECT_EQ(picker.currentIndex(), 0);
    EXPECT_EQ(changes, (std::vector<int> {1, 0}));
}

TEST(SegmentedPicker, SegmentsShareTheWidthEqually) {
    SegmentedPicker picker({"Mémoire", "Processeur"});
    picker.resize(200, 24);
    EXPECT_DOUBLE_EQ(picker.segmentRect(0).width(), picker.segmentRect(1).width());
    EXPECT_DOUBLE_EQ(picker.segmentRect(0).right(), picker.segmentRect(1).left());
}

} // namespace
