#include "ui/menubar/menu_bar_popup.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/menubar/menu_bar_panel.h"

namespace {

// A click on the tray icon reaches the icon this soon after it closed the popup.
constexpr qint64 closingClickMs = 250;

// A pointer-grabbing popup on X11; Wayland shows popups only against a parent window, which a
// tray icon does not have, so there it is a frameless tool window that closes when it loses focus.
Qt::WindowFlags popupFlags() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    return Qt::Popup | Qt::FramelessWindowHint;
}

QRect availableArea(const QRect& iconGeometry) {
    const QPoint probe = iconGeometry.isValid() ? iconGeometry.center() : QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(probe);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

} // namespace

MenuBarPopup::MenuBarPopup(MenuBarPanel* panel) : QWidget(nullptr, popupFlags()), panel_(panel) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("Tessora"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    panel_->setParent(this);
    panel_->setCornerRadius(cornerRadius);
    layout->addWidget(panel_);
    connect(panel_, &MenuBarPanel::dismissRequested, this, &QWidget::hide);
}

void MenuBarPopup::showFor(const QRect& iconGeometry) {
    adjustSize();
    move(placement(iconGeometry, size(), availableArea(iconGeometry)));
    show();
    raise();
    activateWindow();
}

void MenuBarPopup::toggleFor(const QRect& iconGeometry) {
    if (isVisible()) hide();
    else if (!sinceHidden_.isValid() || sinceHidden_.elapsed() > closingClickMs) showFor(iconGeometry);
}

bool MenuBarPopup::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && isVisible()) hide();
    return QWidget::event(event);
}

void MenuBarPopup::hideEvent(QHideEvent* event) {
    sinceHidden_.start();
    QWidget::hideEvent(event);
}

QPoint MenuBarPopup::placement(const QRect& iconGeometry, const QSize& size, const QRect& screen) {
    QPoint at;
    if (iconGeometry.isValid() && !iconGeometry.isEmpty()) {
        at.setX(iconGeometry.x() + (iconGeometry.width() - size.width()) / 2);
        const bool iconAbove = iconGeometry.center().y() < screen.center().y();
        at.setY(iconAbove ? iconGeometry.bottom() + 1 + gap : iconGeometry.top() - gap - size.height());
    } else {
        at = QPoint(screen.right() + 1 - gap - size.width(), screen.top() + gap);
    }
    // Inside the screen, the left and top edges winning for a panel larger than the screen.
    at.setX(qMax(screen.left(), qMin(at.x(), screen.right() + 1 - size.width())));
    at.setY(qMax(screen.top(), qMin(at.y(), screen.bottom() + 1 - size.height())));
    return at;
}

void MenuBarPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}
