#include "ui/theme/focus_ring.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QtMath>

#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace FocusRing {
namespace {

constexpr char kTrackerName[] = "tessoraFocusRingTracker";
// How far the ring reaches beyond the control's outline.
constexpr qreal reach = gap + lineWidth;

// The ring itself, a sibling laid over the control; it takes no clicks.
class Ring : public QWidget {
public:
    Ring(QWidget* parent, Outline outline) : QWidget(parent), outline_(outline) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void setOutline(const Outline& outline) {
        outline_ = outline;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal grow = gap + lineWidth / 2;
        const int margin = qCeil(reach);
        const QRectF around = outline_.rect.translated(margin, margin).adjusted(-grow, -grow, grow, grow);
        p.setPen(QPen(Palette::withOpacity(SystemColor::accent(), 0.85), lineWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Shapes::continuousRect(around, outline_.radius + grow));
    }

private:
    Outline outline_;
};

// Follows one control: shows the ring while it has the focus and keeps it in place.
class Tracker : public QObject {
public:
    Tracker(QWidget* control, OutlineOf outline) : QObject(control), control_(control), outline_(std::move(outline)) {
        setObjectName(kTrackerName);
        control->installEventFilter(this);
    }
    QWidget* ring() const { return ring_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ZOrderChange:
            follow();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::ParentAboutToChange:
            dropRing();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void follow() {
        QWidget* parent = control_->parentWidget();
        if (!control_->hasFocus() || !control_->isVisible() || !parent) {
            dropRing();
            return;
        }
        const Outline outline = outline_(control_);
        if (!ring_) ring_ = new Ring(parent, outline);
        else ring_->setOutline(outline);
        const int margin = qCeil(reach);
        ring_->setGeometry(control_->geometry().adjusted(-margin, -margin, margin, margin));
        ring_->show();
        ring_->raise();
    }

    // Hidden now, deleted later: a Hide comes while Qt walks the parent's children, which the ring
    // is one of, and taking it out of that list there would break the walk.
    void dropRing() {
        if (!ring_) return;
        ring_->hide();
        ring_->deleteLater();
        ring_ = nullptr;
    }

    QWidget* control_;
    OutlineOf outline_;
    QPointer<Ring> ring_;
};

Tracker* trackerOf(const QWidget* control) {
    return static_cast<Tracker*>(control->findChild<QObject*>(QLatin1StringView(kTrackerName), Qt::FindDirectChildrenOnly));
}

} // namespace

void attach(QWidget* control, OutlineOf outline) {
    control->setFocusPolicy(Qt::TabFocus);
    if (trackerOf(control)) return;
    new Tracker(control, std::move(outline));
}

Outline capsule(const QWidget* control) {
    const QRectF rect(control->rect());
    return {rect, qMin(rect.width(), rect.height()) / 2};
}

Outline within(Outline outline) {
    outline.rect.adjust(reach, reach, -reach, -reach);
    outline.radius = qMax(0.0, outline.radius - reach);
    return outline;
}

QWidget* shownFor(const QWidget* control) {
    const Tracker* tracker = trackerOf(control);
    return tracker ? tracker->ring() : nullptr;
}

} // namespace FocusRing
