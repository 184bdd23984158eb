#include "ui/theme/focus_ring.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace FocusRing {
namespace {

constexpr char kTrackerName[] = "tessoraFocusRingTracker";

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
        paint(p, outline_);
    }

private:
    Outline outline_;
};

// Follows one control: shows the ring while it has the focus and keeps it in place, over the
// control's parent or over an ancestor given room for it.
class Tracker : public QObject {
public:
    Tracker(QWidget* control, OutlineOf outline) : QObject(control), control_(control), outline_(std::move(outline)) {
        setObjectName(kTrackerName);
        control->installEventFilter(this);
    }
    QWidget* ring() const { return ring_; }

    // Draws the ring over `host`, an ancestor of the control, following the widgets in between.
    void setHost(QWidget* host) {
        for (QWidget* between : between_)
            if (between) between->removeEventFilter(this);
        between_.clear();
        host_ = host;
        for (QWidget* w = control_->parentWidget(); w && w != host; w = w->parentWidget()) {
            w->installEventFilter(this);
            between_.push_back(w);
        }
        dropRing();
        follow();
    }

    void follow() {
        QWidget* host = host_ ? host_.data() : control_->parentWidget();
        if (!hasKeyboardFocus(control_) || !control_->isVisible() || !host) {
            dropRing();
            return;
        }
        // Just the room the ring takes: what it covers is what its host must show.
        const Outline outline = outline_(control_);
        const QRect room = outline.rect.adjusted(-reach, -reach, reach, reach).toAlignedRect();
        const Outline inRoom{outline.rect.translated(-room.topLeft()), outline.radius};
        if (!ring_) ring_ = new Ring(host, inRoom);
        else ring_->setOutline(inRoom);
        ring_->setGeometry(room.translated(control_->mapTo(host, QPoint())));
        ring_->show();
        ring_->raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != control_) {
            // A widget between the control and the host moved the control with it.
            if (ring_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) follow();
            return false;
        }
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
    QPointer<QWidget> host_;
    std::vector<QPointer<QWidget>> between_;
    QPointer<Ring> ring_;
};

Tracker* trackerOf(const QWidget* control) {
    return static_cast<Tracker*>(control->findChild<QObject*>(QLatin1StringView(kTrackerName), Qt::FindDirectChildrenOnly));
}

// Where the focus came from: the application's last input, and the widget whose focus the
// keyboard gave (or has acted on since). Watches every event before its receiver does, so it has
// decided before a control's own handlers ask.
class Modality : public QObject {
public:
    static Modality* shared() { return instance_; }
    static void install() {
        if (instance_ || !qApp) return;
        instance_ = new Modality(qApp);
        qApp->installEventFilter(instance_);
    }

    bool shows(const QWidget* control) const { return control->hasFocus() && keyboardFocus_ == control; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!isModifier(static_cast<QKeyEvent*>(event)->key())) keyPressed();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            last_ = Input::pointer;
            break;
        case QEvent::FocusIn:
            if (watched->isWidgetType())
                focused(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            break;
        default:
            break;
        }
        return false;
    }

private:
    enum class Input { none, keyboard, pointer };
    using QObject::QObject;

    static bool isModifier(int key) {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
               key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
    }

    // A key acts on the focused control: from now on its focus is the keyboard's and shows.
    void keyPressed() {
        last_ = Input::keyboard;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == keyboardFocus_) return;
        keyboardFocus_ = focus;
        refresh(focus);
    }

    void focused(QWidget* widget, Qt::FocusReason reason) {
        bool keyboard = false;
        switch (reason) {
        case Qt::MouseFocusReason:
            keyboard = false;
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            // Qt also passes the focus on "by Tab" when the focused control hides after a click.
            keyboard = last_ != Input::pointer;
            break;
        case Qt::ActiveWindowFocusReason:
            // A window coming back gives the focus back as it was shown.
            keyboard = keyboardFocus_ == widget || last_ == Input::keyboard;
            break;
        default:
            keyboard = last_ == Input::keyboard;
            break;
        }
        keyboardFocus_ = keyboard ? widget : nullptr;
    }

    static void refresh(QWidget* control) {
        control->update();
        // A list draws its rows, and so the ring of its current row, on its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) area->viewport()->update();
        if (Tracker* tracker = trackerOf(control)) tracker->follow();
    }

    static inline QPointer<Modality> instance_;
    Input last_ = Input::none;
    QPointer<QWidget> keyboardFocus_;
};

// From the application's start, so the first focus is already seen.
void installModality() { Modality::install(); }
Q_COREAPP_STARTUP_FUNCTION(installModality)

} // namespace

void attach(QWidget* control, OutlineOf outline) {
    Modality::install();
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

void drawOver(QWidget* control, QWidget* host) {
    if (Tracker* tracker = trackerOf(control); tracker && host && host->isAncestorOf(control)) tracker->setHost(host);
}

QWidget* shownFor(const QWidget* control) {
    const Tracker* tracker = trackerOf(control);
    return tracker ? tracker->ring() : nullptr;
}

bool hasKeyboardFocus(const QWidget* control) {
    Modality::install();
    return Modality::shared() && Modality::shared()->shows(control);
}

void paint(QPainter& painter, const Outline& outline) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal grow = gap + lineWidth / 2;
    painter.setPen(QPen(Palette::withOpacity(SystemColor::accent(), 0.85), lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Shapes::continuousRect(outline.rect.adjusted(-grow, -grow, grow, grow), outline.radius + grow));
    painter.restore();
}

} // namespace FocusRing
