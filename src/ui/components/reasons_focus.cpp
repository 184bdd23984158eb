#include "ui/components/reasons_focus.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolTip>
#include <QWidget>

namespace ReasonsFocus {
namespace {

constexpr char kWatcherName[] = "tessoraReasonsFocus";
constexpr qreal radius = 6;
constexpr qreal padding = 4;

// A window drawn as the platform's tooltip. Qt's own tooltip closes on any key release, the one
// of the Tab that brought the focus included, so the keyboard gets this one, which stays while
// the focus does.
class FocusTip : public QLabel {
public:
    FocusTip() : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
        setObjectName(QStringLiteral("tessoraFocusTip"));
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setWordWrap(true);
        setTextFormat(Qt::RichText);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QStylePainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
        painter.end();
        QLabel::paintEvent(event);
    }
};

// Shows the holder's tooltip text in a FocusTip while the holder has the focus.
class Watcher : public QObject {
public:
    Watcher(QWidget* holder, FocusRing::OutlineOf outline) : QObject(holder), holder_(holder), outline_(std::move(outline)) {
        setObjectName(kWatcherName);
        holder->installEventFilter(this);
    }
    void setOutline(FocusRing::OutlineOf outline) { outline_ = std::move(outline); }
    ~Watcher() override { delete tip_; }

    QWidget* tip() const { return tip_ && tip_->isVisible() ? tip_.data() : nullptr; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            show();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            if (tip_) tip_->hide();
            break;
        case QEvent::KeyPress: {
            // Space shows the reasons again, after Escape closed them.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
                show();
                return true;
            }
            if (key->key() == Qt::Key_Escape && tip_ && tip_->isVisible()) {
                tip_->hide();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void show() {
        const QString text = holder_->toolTip();
        if (text.isEmpty() || !holder_->isVisible() || !holder_->hasFocus()) return;
        if (!tip_) tip_ = new FocusTip;
        tip_->setText(text);
        tip_->adjustSize();
        // Under the ring, from its start, as a pointer on what it surrounds would show them: under a
        // sentence's words, not at the edge of a label wider than they are. Kept on the screen.
        const QRect ring = outline_(holder_).rect.adjusted(-FocusRing::reach, -FocusRing::reach, FocusRing::reach,
                                                           FocusRing::reach).toAlignedRect();
        QPoint at = holder_->mapToGlobal(QPoint(ring.left(), ring.top() + ring.height() + 2));
        if (const QScreen* screen = holder_->screen()) {
            const QRect room = screen->availableGeometry();
            if (at.y() + tip_->height() > room.bottom()) at.setY(holder_->mapToGlobal(ring.topLeft()).y() - tip_->height() - 2);
            at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - tip_->width())));
        }
        tip_->move(at);
        tip_->show();
        tip_->raise();
    }

    QWidget* holder_;
    FocusRing::OutlineOf outline_;
    QPointer<FocusTip> tip_;
};

Watcher* watcherOf(const QWidget* holder) {
    return static_cast<Watcher*>(holder->findChild<QObject*>(QLatin1StringView(kWatcherName), Qt::FindDirectChildrenOnly));
}

} // namespace

void offer(QWidget* holder, const QString& reasons, FocusRing::OutlineOf outline) {
    holder->setAccessibleDescription(reasons);
    if (reasons.isEmpty()) {
        holder->setFocusPolicy(Qt::NoFocus);
        if (holder->hasFocus()) holder->clearFocus();
        return;
    }
    if (!outline)
        outline = [](const QWidget* control) { return FocusRing::Outline {QRectF(control->rect()), radius}; };
    FocusRing::attach(holder, outline);
    if (Watcher* watcher = watcherOf(holder)) watcher->setOutline(std::move(outline));
    else new Watcher(holder, std::move(outline));
}

QWidget* shownFor(const QWidget* holder) {
    const Watcher* watcher = watcherOf(holder);
    return watcher ? watcher->tip() : nullptr;
}

FocusRing::Outline aroundText(const QWidget* label, const QString& text, Qt::Alignment alignment) {
    const QRect room = label->contentsRect();
    QRectF around = label->fontMetrics().boundingRect(room, int(alignment) | Qt::TextWordWrap, text);
    around = around.adjusted(-padding, -padding / 2, padding, padding / 2).intersected(QRectF(label->rect()));
    return {around, radius};
}

} // namespace ReasonsFocus
