#pragma once
// A thin bar showing an application's resident memory against the largest in the list: a faint
// track and, from its leading edge, a capsule shaded from the colour at 0.7 opacity to the colour.
#include <QColor>
#include <QWidget>
#include <cstdint>

class MemoryBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 5;
    static constexpr qreal minimumFill = 4;

    MemoryBar(std::uint64_t rss, std::uint64_t maxRSS, const QColor& color, QWidget* parent = nullptr);

    void setAmount(std::uint64_t rss, std::uint64_t maxRSS);
    void setColor(const QColor& color);
    QColor color() const { return color_; }

    // The filled width on a track `trackWidth` wide: the share of `maxRSS` (1 at least), never
    // less than a 4-point stub.
    static qreal fillWidth(qreal trackWidth, std::uint64_t rss, std::uint64_t maxRSS);
    qreal fillWidth() const { return fillWidth(width(), rss_, maxRSS_); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint64_t rss_;
    std::uint64_t maxRSS_;
    QColor color_;
    qreal drawnFill_ = -1;  // the filled width last painted
};
