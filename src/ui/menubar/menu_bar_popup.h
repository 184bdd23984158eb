#pragma once
// The frameless window the menu-bar panel drops down in when the tray icon is clicked: placed
// against the icon, or near the top-right corner of the screen when the icon's place is unknown;
// it closes on a click elsewhere (or when it loses focus), on Escape and when a footer action
// leads elsewhere.
#include <QElapsedTimer>
#include <QRect>
#include <QWidget>

class MenuBarPanel;

class MenuBarPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 6;          // between the icon (or the screen's edge) and the panel
    static constexpr qreal cornerRadius = 12;

    // Takes `panel` into the window.
    explicit MenuBarPopup(MenuBarPanel* panel);

    MenuBarPanel* panel() const { return panel_; }

    // Shows the panel against `iconGeometry` (global coordinates; empty when unknown).
    void showFor(const QRect& iconGeometry);
    // Shows it when hidden, hides it when shown. A click on the icon first closes the open popup
    // as a click outside it; that same click must not open it again.
    void toggleFor(const QRect& iconGeometry);

    // Where a panel of `size` goes: centred under an icon in the upper half of `screen` (above one
    // in the lower half), else at the top-right corner, always kept inside `screen`.
    static QPoint placement(const QRect& iconGeometry, const QSize& size, const QRect& screen);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    MenuBarPanel* panel_;
    QElapsedTimer sinceHidden_;
};
