#pragma once
// A key pressed in a dialog as the desktop sends it: to the dialog's window, so to the button that
// has the focus there, then to the dialog. Offscreen.
#include <QDialog>
#include <QTest>

namespace DialogKeys {

// Presses `key` in `dialog`, once it is active; false when it never became active.
inline bool press(QDialog* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!QTest::qWaitForWindowActive(dialog)) return false;
    QTest::keyClick(dialog->windowHandle(), key, modifiers);
    return true;
}

} // namespace DialogKeys
