#pragma once
// The large round start button of the smart scan: a breathing halo, a faint ring and a glowing
// violet core with "Analyser". It grows a little under the pointer; Return presses it, and so
// does Space once Tab has reached it.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QVariantAnimation>

#include <functional>
#include <vector>

class OverflowEffect;

class ScanOrb : public QAbstractButton {
    Q_OBJECT
public:
    explicit ScanOrb(std::function<void()> action, QWidget* parent = nullptr);

    // 0 at rest, 1 fully swollen; runs back and forth every 1.8 s while the orb is shown.
    qreal pulse() const { return pulse_; }
    bool isBreathing() const { return breathing_.isActive(); }
    // The pulse `elapsedMs` into the breathing, in the few steps the halo is drawn at.
    static qreal pulseAt(qint64 elapsedMs);
    // How long after `elapsedMs` the pulse reaches its next step.
    static int msToNextStep(qint64 elapsedMs);
    // Whether any of the orb shows: a sheet over the window hides it and stills its halo.
    bool isSeen() const;
    // 0 without the pointer, 1 with it over the orb, eased over 0.2 s.
    qreal hover() const { return hover_; }
    bool isHovered() const { return hovered_; }

    // How the layers are drawn at the current pulse and hover.
    qreal haloScale() const;
    qreal haloOpacity() const;
    qreal glowRadius() const;
    qreal scale() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setHovered(bool hovered);
    void fitOverflow();
    void paintOrb(QPainter& painter);
    // The ring, glow, core and label for the current glow radius, at `ratio` pixels per point.
    const QImage& face(qreal ratio);
    // The halo at the current pulse, at `ratio` pixels per point.
    const QImage& halo(qreal ratio);

    qreal pulse_ = 0;
    qreal hover_ = 0;
    bool hovered_ = false;
    QTimer breathing_;
    QElapsedTimer breathClock_;
    QVariantAnimation hovering_;
    OverflowEffect* effect_;
    QImage face_;
    qreal faceKey_ = -1;
    std::vector<QImage> halos_;  // one per step of the breath, drawn when first needed
    qreal halosRatio_ = 0;
};
