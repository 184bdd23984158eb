#include "ui/shell/sheet_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>

#include "ui/theme/soft_shadow_effect.h"

namespace {
// The system monitor's pace: live figures behind the sheet are at most this late.
constexpr int backdropRefreshMs = 2000;
} // namespace

SheetHost::SheetHost(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("sheetHost"));
    // It shows a still picture of the content, so nothing behind it is drawn again while a sheet
    // is up, and what animates behind it can tell that it is covered.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    backdropRefresh_.setInterval(backdropRefreshMs);
    connect(&backdropRefresh_, &QTimer::timeout, this, [this] {
        // A minimised window shows nothing: its picture waits for the next round.
        if (!this->window()->isMinimized()) retakeBackdrop();
    });
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocusInside(now); });
}

void SheetHost::present(QWidget* sheet) {
    if (sheet_) {
        sheet_->hide();
        sheet_->deleteLater();
    }
    sheet_ = sheet;
    sheet->setParent(this);
    sheet->setGraphicsEffect(new SoftShadowEffect(
        [] { return SoftShadow{QColor(0, 0, 0, 140), 24, QPointF(0, 10)}; }, 24, QPointF(0, 10), sheet));
    place();
    raise();
    show();
    backdropRefresh_.start();
    sheet->show();
    sheet->setFocus(Qt::OtherFocusReason);
}

void SheetHost::dismiss() {
    if (!sheet_) return;
    sheet_->hide();
    sheet_->deleteLater();
    sheet_ = nullptr;
    hide();
    backdropRefresh_.stop();
    backdrop_ = QPixmap();
    emit dismissed();
}

void SheetHost::place() {
    setGeometry(parentWidget()->rect());
    if (sheet_) {
        retakeBackdrop();
        const QSize size = sheet_->size();
        sheet_->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
}

void SheetHost::retakeBackdrop() {
    backdrop_ = contentPicture();
    update();
}

QPixmap SheetHost::contentPicture() const {
    // The window's background, then each of its other children from the bottom up.
    QWidget* window = parentWidget();
    // Layouts still waiting (a window just shown or resized) are done first, or the picture
    // shows the content at its old size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const qreal ratio = window->devicePixelRatioF();
    QPixmap picture(window->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(window->palette().color(window->backgroundRole()));
    QPainter painter(&picture);
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == this || widget->isWindow() || widget->isHidden()) continue;
        widget->render(&painter, widget->pos());
    }
    return picture;
}

bool SheetHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parentWidget()) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) place();
    if (!sheet_ || !isVisible()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Every key the sheet did not take on its way up reaches the window here. Claiming it
        // keeps it from the window's shortcut map, whose shortcuts belong to the content behind.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isWindowCommand(key)) break;
        key->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key with no focus in the sheet (the window itself had it) is still the sheet's.
        // Keys from inside the sheet never come this far: the host takes them all.
        QCoreApplication::sendEvent(sheet_, event);
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool SheetHost::isWindowCommand(const QKeyEvent* key) const {
    const QKeySequence pressed(key->keyCombination());
    const auto commands = parentWidget()->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(commands.begin(), commands.end(),
                       [&](const QShortcut* command) { return command->keys().contains(pressed); });
}

void SheetHost::keepFocusInside(QWidget* now) {
    // Tabbing or clicking may not carry the focus to the content behind the sheet.
    if (!sheet_ || !isVisible() || !now || now->window() != window()) return;
    if (now == sheet_ || sheet_->isAncestorOf(now)) return;
    sheet_->setFocus(Qt::OtherFocusReason);
}

void SheetHost::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, backdrop_);
    p.fillRect(rect(), QColor(0, 0, 0, 90));
}

void SheetHost::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SheetHost::keyPressEvent(QKeyEvent* event) { event->accept(); }

void SheetHost::keyReleaseEvent(QKeyEvent* event) { event->accept(); }
