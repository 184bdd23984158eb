/*
 * Paints the main-action push button as a vertical-gradient capsule, in a fixed colour or the
 * module accent, with a white label. polish() sets each QPushButton up once: it attaches the focus
 * ring, adds a PressTracker child that eases a 0–1 press value, and installs a SoftShadowEffect
 * whose callback asks look() for the current glow, opacity and scale. unpolish() removes the
 * tracker and the effect again. drawControl paints only the capsule and label; the pressed and
 * disabled looks reach the screen through look() and the effect.
 */
#include "ui/theme/glow_button_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVariantAnimation>

#include "ui/theme/button_label.h"
#include "ui/theme/easing.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"
#include "ui/theme/soft_shadow_effect.h"

namespace {

constexpr int kPressMs = 120;
constexpr qreal kPressedOpacity = 0.8;
constexpr qreal kDisabledOpacity = 0.4;
constexpr qreal kPressedScale = 0.97;
constexpr qreal kGlowOpacity = 0.55;
constexpr QPointF kGlowOffset(0, 4);

// Follows the pressed flag of one button: 0 at rest, 1 pressed, eased in between.
class PressTracker : public QObject {
public:
    // trackerOf finds the tracker among the button's children by this object name, so the name
    // must belong only to PressTracker objects.
    static constexpr char kName[] = "tessoraPressTracker";

    // Parented to the button, so it is deleted with the button or by unpolish.
    explicit PressTracker(QPushButton* button) : QObject(button), button_(button) {
        setObjectName(kName);
        animation_.setDuration(kPressMs);
        animation_.setEasingCurve(Easing::easeOut());
        animation_.setStartValue(0.0);
        animation_.setEndValue(1.0);
        // Each animation step stores the eased value and repaints the button so the new press
        // value is drawn.
        connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            progress_ = v.toReal();
            button_->update();
        });
        connect(button, &QAbstractButton::pressed, this, [this] { animateTo(1); });
        connect(button, &QAbstractButton::released, this, [this] { animateTo(0); });
    }

    // Outside an animation the value is exactly 0 or 1, taken from isDown().
    qreal progress() const {
        // A flag changed without a signal (setDown) is honoured at once.
        if (animation_.state() != QAbstractAnimation::Running) return button_->isDown() ? 1.0 : 0.0;
        return progress_;
    }

private:
    // Starts from the current progress_ rather than 0 or 1, so a release mid-press eases back from
    // where it was. Released at 0.6, it runs 0.6 → 0 over the full 120 ms.
    void animateTo(qreal target) {
        animation_.stop();
        animation_.setStartValue(progress_);
        animation_.setEndValue(target);
        animation_.start();
    }

    QPushButton* button_;
    QVariantAnimation animation_;
    qreal progress_ = 0;
};

// Searches only direct children, which is where PressTracker places itself. Returns null when the
// button has no tracker, either before polish or after unpolish.
PressTracker* trackerOf(const QWidget* button) {
    return static_cast<PressTracker*>(
        button->findChild<QObject*>(QLatin1StringView(PressTracker::kName), Qt::FindDirectChildrenOnly));
}

} // namespace

GlowButtonStyle::GlowButtonStyle(std::optional<QColor> color, bool large) : color_(std::move(color)), large_(large) {}

// Unlike GhostButtonStyle::apply, the focus ring, tracker and effect are set up in polish(), which
// setStyle calls.
GlowButtonStyle* GlowButtonStyle::apply(QPushButton* button, std::optional<QColor> color, bool large) {
    auto* style = new GlowButtonStyle(std::move(color), large);
    style->setParent(button);
    button->setStyle(style);
    return style;
}

QColor GlowButtonStyle::fillColor(const QWidget* button) const {
    return color_ ? *color_ : Theme::moduleOf(button).accent();
}

// Uses 16 px for large buttons and 13 otherwise, both demibold.
QFont GlowButtonStyle::labelFont() const { return Fonts::system(large_ ? 16 : 13, QFont::DemiBold); }

void GlowButtonStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    auto* button = qobject_cast<QPushButton*>(widget);
    // The tracker doubles as an already-polished mark, so repeated polish calls do not stack
    // rings, trackers or effects.
    if (!button || trackerOf(button)) return;
    // Nothing in this style draws a hover state, so hover events are switched off.
    button->setAttribute(Qt::WA_Hover, false);
    FocusRing::attach(button, FocusRing::capsule);
    new PressTracker(button);
    // The effect holds a callback rather than fixed values, so each draw reads look() and follows
    // the press and enabled state. The radius and offset passed here match those look() returns.
    button->setGraphicsEffect(
        new SoftShadowEffect([this, button] { return look(button); }, glowRadius(), kGlowOffset));
}

qreal GlowButtonStyle::glowRadius() const { return large_ ? 18 : 10; }

SoftShadow GlowButtonStyle::look(const QPushButton* button) const {
    SoftShadow look;
    const PressTracker* tracker = trackerOf(button);
    // Without a tracker the press value falls back to isDown(), exactly 0 or 1.
    const qreal pressed = tracker ? tracker->progress() : (button->isDown() ? 1.0 : 0.0);
    if (button->isEnabled()) {
        look.color = Palette::withOpacity(fillColor(button), kGlowOpacity);
        // Opacity eases from 1 down to 0.8; at progress 0.5 it is 1 − 0.2 × 0.5 = 0.9.
        look.opacity = 1 - (1 - kPressedOpacity) * pressed;
    } else {
        // When disabled, the glow colour is fully transparent and the whole button sits at 0.4
        // opacity, whatever the press state.
        look.color = Palette::withOpacity(fillColor(button), 0);
        look.opacity = kDisabledOpacity;
    }
    look.radius = glowRadius();
    look.offset = kGlowOffset;
    // Scale follows the same curve down to 0.97, so a half-pressed button is drawn at 0.985.
    look.scale = 1 - (1 - kPressedScale) * pressed;
    return look;
}

void GlowButtonStyle::unpolish(QWidget* widget) {
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // Deleting the tracker also clears the polished mark, so a later polish sets the button up
        // again. Setting a null effect deletes the old one.
        delete trackerOf(button);
        button->setGraphicsEffect(nullptr);
    }
    QProxyStyle::unpolish(widget);
}

void GlowButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    auto* button = qobject_cast<const QPushButton*>(widget);
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QColor fill = fillColor(button);
    const QRectF rect = QRectF(option->rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // From top to bottom, the fill fades from 0.95 to 0.7 opacity of the fill colour.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, Palette::withOpacity(fill, 0.95));
    gradient.setColorAt(1, Palette::withOpacity(fill, 0.7));
    const qreal radius = rect.height() / 2;
    Shapes::fillAndStrokeInside(*painter, rect, radius, gradient, Palette::withOpacity(Qt::white, 0.25), 1);
    ButtonLabel::paint(*painter, rect, button, labelFont(), Qt::white);
    // The save/restore pair keeps the antialiasing hint from carrying over into later drawing with
    // this painter.
    painter->restore();
}

QSize GlowButtonStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const {
    auto* button = qobject_cast<const QPushButton*>(widget);
    if (type != CT_PushButton || !button) return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QSizeF label = ButtonLabel::size(button, labelFont());
    // Padding per side is 30×13 when large and 16×8 otherwise. A 60×16 label therefore gives 92×32
    // normally, or 120×42 large.
    const qreal h = large_ ? 30 : 16, v = large_ ? 13 : 8;
    return QSize(qCeil(label.width() + 2 * h), qCeil(label.height() + 2 * v));
}

int GlowButtonStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    // Returning 0 hides mnemonic underlines in the label.
    if (hint == SH_UnderlineShortcut) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
