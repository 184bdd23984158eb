#include "ui/pages/smartscan/scan_orb.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QShortcut>
#include <QtMath>

#include "ui/pages/smartscan/overflow_effect.h"
#include "ui/theme/easing.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/soft_shadow_effect.h"
#include "ui/theme/symbols.h"

namespace {

constexpr int side = 250;           // the halo's circle
constexpr qreal ringSide = 214;
constexpr qreal coreSide = 176;
constexpr int breathMs = 1800;      // each way
constexpr int stepSearchMs = 5;  // how closely a frame follows the halo's change of size
// The halo swells by a few pixels at a slow pace: this many distinct sizes each way look as
// smooth as a frame every tick, and the orb repaints only when the size changes.
constexpr int breathSteps = 24;
constexpr int hoverMs = 200;
constexpr qreal restGlow = 26, hoverGlow = 40;
constexpr qreal swollenHalo = 1.08;
// How far a glow of blur radius r is drawn beyond the core: past 2.5 r it is below half a
// percent of opacity, invisible on the dark page.
constexpr qreal glowReach(qreal radius) { return coreSide / 2 + 2.5 * radius; }

const QColor& violet() {
    static const QColor colour = Palette::rgb(0x8B6CFF);
    return colour;
}

} // namespace

ScanOrb::ScanOrb(std::function<void()> action, QWidget* parent) : QAbstractButton(parent) {
    setText(QStringLiteral("Analyser"));
    setFixedSize(side, side);
    // A stop of the keyboard's round, ringed around its core: Space presses it there.
    FocusRing::attach(this, [](const QWidget* orb) {
        const QRectF core(QRectF(orb->rect()).center() - QPointF(coreSide, coreSide) / 2, QSizeF(coreSide, coreSide));
        return FocusRing::Outline{core, coreSide / 2};
    });
    setAttribute(Qt::WA_Hover);
    effect_ = new OverflowEffect([this](QPainter& painter) { paintOrb(painter); }, 0, this);
    setGraphicsEffect(effect_);
    fitOverflow();
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });

    // The window's default action: Return (or Enter) presses the orb while it is shown.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { click(); });
    }

    // The timer wakes the orb only when the halo reaches its next size.
    breathing_.setSingleShot(true);
    breathing_.setTimerType(Qt::PreciseTimer);
    connect(&breathing_, &QTimer::timeout, this, [this] {
        const qint64 now = breathClock_.elapsed();
        // Covered (by a sheet), the orb keeps its halo still: nothing of it could be seen.
        if (const qreal pulse = pulseAt(now); pulse != pulse_ && isSeen()) {
            pulse_ = pulse;
            update();
        }
        breathing_.start(msToNextStep(now));
    });

    hovering_.setDuration(hoverMs);
    hovering_.setEasingCurve(Easing::easeOut());
    connect(&hovering_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        hover_ = value.toReal();
        fitOverflow();
        update();
    });
}

qreal ScanOrb::pulseAt(qint64 elapsedMs) {
    // One pass of 3.6 s swells the halo and lets it sink back, each half eased in and out.
    const qreal t = qreal(elapsedMs % (2 * breathMs)) / (2 * breathMs);
    static const QEasingCurve ease = Easing::easeInOut();
    const qreal pulse = ease.valueForProgress(t < 0.5 ? 2 * t : 2 - 2 * t);
    return std::round(pulse * breathSteps) / breathSteps;
}

int ScanOrb::msToNextStep(qint64 elapsedMs) {
    const qreal now = pulseAt(elapsedMs);
    int wait = stepSearchMs;
    while (wait < breathMs && pulseAt(elapsedMs + wait) == now) wait += stepSearchMs;
    return wait;
}

bool ScanOrb::isSeen() const { return isVisible() && !visibleRegion().isEmpty(); }

qreal ScanOrb::haloScale() const { return 0.94 + (swollenHalo - 0.94) * pulse_; }
qreal ScanOrb::haloOpacity() const { return 0.9 + (0.4 - 0.9) * pulse_; }
qreal ScanOrb::glowRadius() const { return restGlow + (hoverGlow - restGlow) * hover_; }
qreal ScanOrb::scale() const { return 1 + 0.03 * hover_; }

QSize ScanOrb::sizeHint() const { return {side, side}; }

void ScanOrb::fitOverflow() {
    // Only as much room around the orb as the swollen halo and the glow take now, so that each
    // breath repaints as little of the page as it can (the glow widens only under the pointer).
    const qreal reach = std::max(side / 2.0 * swollenHalo, glowReach(glowRadius())) * scale();
    effect_->setMargin(std::ceil(reach - side / 2.0) + 2);
}

bool ScanOrb::hitButton(const QPoint& pos) const {
    const QPointF offset = QPointF(pos) - QRectF(rect()).center();
    return QPointF::dotProduct(offset, offset) <= (side / 2.0) * (side / 2.0);
}

void ScanOrb::setHovered(bool hovered) {
    if (hovered == hovered_) return;
    hovered_ = hovered;
    hovering_.stop();
    hovering_.setStartValue(hover_);
    hovering_.setEndValue(hovered ? 1.0 : 0.0);
    hovering_.start();
}

void ScanOrb::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void ScanOrb::leaveEvent(QEvent* event) {
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void ScanOrb::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    if (isBreathing()) return;
    breathClock_.start();
    breathing_.start(msToNextStep(0));
}

void ScanOrb::hideEvent(QHideEvent* event) {
    // Shown again, the orb starts its breath from rest.
    breathing_.stop();
    pulse_ = 0;
    halos_.clear();
    halosRatio_ = 0;
    QAbstractButton::hideEvent(event);
}

// Everything is drawn by the overflow effect, which may spill around the button.
void ScanOrb::paintEvent(QPaintEvent*) {}

const QImage& ScanOrb::face(qreal ratio) {
    // Everything but the halo changes only under the pointer, so it is drawn once per glow
    // radius and blitted on every breath.
    const qreal radius = glowRadius();
    const qreal key = std::round(radius * 4) / 4 + 1000 * ratio;
    if (key == faceKey_) return face_;
    const qreal reach = std::max(ringSide / 2, glowReach(radius));
    const int pixels = qCeil(2 * reach * ratio);

    // The core's glow: its disc blurred, in the violet at 0.8.
    QImage disk(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    disk.fill(Qt::transparent);
    {
        QPainter p(&disk);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(pixels / 2.0, pixels / 2.0), coreSide / 2 * ratio, coreSide / 2 * ratio);
    }
    const QImage glow = Blur::alphaShadow(disk, radius * ratio, Palette::withOpacity(violet(), 0.8));

    face_ = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    face_.fill(Qt::transparent);
    QPainter painter(&face_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    painter.translate(reach, reach);
    painter.setPen(Qt::NoPen);

    painter.setBrush(Palette::withOpacity(violet(), 0.22));
    painter.drawEllipse(QPointF(), ringSide / 2, ringSide / 2);

    painter.drawImage(QRectF(-reach, -reach, 2 * reach, 2 * reach), glow);

    const qreal r = coreSide / 2;
    QLinearGradient core(QPointF(-r, -r), QPointF(r, r));
    core.setColorAt(0, Palette::rgb(0xA48CFF));
    core.setColorAt(1, Palette::rgb(0x5B3BF0));
    painter.setBrush(core);
    painter.drawEllipse(QPointF(), r, r);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Palette::withOpacity(Qt::white, 0.35), 1.5));
    painter.drawEllipse(QPointF(), r - 0.75, r - 0.75);

    // Label: the sparkles over "Analyser".
    const QFont font = Fonts::rounded(19, QFont::Bold);
    const QFontMetricsF metrics(font);
    const qreal symbolSide = Symbols::boxSide(38);
    const qreal top = -(symbolSide + 6 + metrics.height()) / 2;
    Symbols::paint(painter, QRectF(-symbolSide / 2, top, symbolSide, symbolSide), QStringLiteral("sparkles"),
                   Qt::white, 38, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(-r, top + symbolSide + 6, 2 * r, metrics.height()), Qt::AlignCenter, text());
    painter.end();

    face_.setDevicePixelRatio(ratio);
    faceKey_ = key;
    return face_;
}

void ScanOrb::paintOrb(QPainter& painter) {
    painter.translate(QRectF(rect()).center());
    painter.scale(scale(), scale());
    painter.setPen(Qt::NoPen);

    // The halo behind everything, then the ring, the glow, the core and the label, drawn at the
    // resolution they are shown at and centred on whole device pixels, so that at rest they are
    // copied rather than resampled.
    const qreal ratio = std::max<qreal>(1, painter.device()->devicePixelRatioF()) * scale();
    // Resampling (only while the orb grows under the pointer) would also take the slow path.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale() != 1);
    for (const QImage* image : {&halo(ratio), &face(ratio)}) {
        const QPointF corner = -QPointF(image->width() / 2, image->height() / 2) / ratio;
        painter.drawImage(QRectF(corner, QSizeF(image->size()) / ratio), *image);
    }
}

const QImage& ScanOrb::halo(qreal ratio) {
    // Filling a large soft disc on every breath costs far more than copying it: each of the few
    // sizes is drawn once.
    if (ratio != halosRatio_) {
        halos_.assign(breathSteps + 1, QImage());
        halosRatio_ = ratio;
    }
    QImage& image = halos_[qRound(pulse_ * breathSteps)];
    if (!image.isNull()) return image;
    const qreal radius = side / 2.0 * haloScale();
    const int pixels = qCeil(2 * radius * ratio) + 2;
    image = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withOpacity(violet(), 0.18 * haloOpacity()));
    painter.drawEllipse(QPointF(pixels / 2.0, pixels / 2.0), radius * ratio, radius * ratio);
    return image;
}
