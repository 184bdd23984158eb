// The views that draw a soft shadow or glow look the same at every display scale, only sharper:
// each is painted at scale 1 and at scale 2, the scale-2 picture is brought down to scale 1 and the
// two must agree closely. A copy drawn shifted, doubled or cut by its frame differs far more.
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "ui/theme/glow_button_style.h"
#include "ui/theme/icon_badge.h"
#include "ui/theme/palette.h"
#include "ui/theme/soft_shadow_effect.h"

namespace {

constexpr int kMargin = 24;  // room around the view for its shadow
const QColor kBackdrop(0x20, 0x18, 0x38);

// A plain square that carries a shadow effect with an offset, an opacity and a scale.
class ShadowedSquare : public QWidget {
public:
    explicit ShadowedSquare(QWidget* parent) : QWidget(parent) {
        setFixedSize(40, 40);
        setGraphicsEffect(new SoftShadowEffect(
            [] { return SoftShadow{QColor(255, 200, 0, 200), 6, QPointF(3, 5), 0.9, 0.9}; }, 6, QPointF(3, 5), this));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x40, 0xC0, 0xFF));
        painter.fillRect(QRect(8, 8, 10, 24), Qt::white);
    }
};

// Places the view made by `make` inside `host`, with room around it for its shadow.
void placeInHost(QWidget& host, const std::function<QWidget*(QWidget*)>& make) {
    QWidget* view = make(&host);
    view->adjustSize();
    view->move(kMargin, kMargin);
    host.resize(view->width() + 2 * kMargin, view->height() + 2 * kMargin);
}

// `host` painted at `ratio` onto an opaque backdrop.
QImage paintAt(QWidget& host, qreal ratio) {
    QImage image(host.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(kBackdrop);
    host.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

struct Difference {
    double mean = 0;      // mean absolute difference per channel, 0..255
    double farShare = 0;  // share of pixels with a channel off by more than 64
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    double total = 0;
    int far = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q)), dg = std::abs(qGreen(p) - qGreen(q)),
                      db = std::abs(qBlue(p) - qBlue(q));
            total += dr + dg + db;
            if (std::max({dr, dg, db}) > 64) ++far;
        }
    }
    d.mean = total / (3.0 * w * h);
    d.farShare = double(far) / (w * h);
    return d;
}

TEST(DisplayScale, ShadowedViewsLookTheSameAtScaleTwoAsAtScaleOne) {
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    } cases[] = {
        {"icon badge", [](QWidget* host) { return new IconBadge("sparkles", Palette::rgb(0x1ED6A8), 36, host); }},
        {"glow button",
         [](QWidget* host) {
             auto* button = new QPushButton("Nettoyer", host);
             GlowButtonStyle::apply(button, Palette::rgb(0x1ED6A8));
             return button;
         }},
        {"pressed glow button",
         [](QWidget* host) {
             auto* button = new QPushButton("Nettoyer", host);
             GlowButtonStyle::apply(button, Palette::rgb(0x8B6CFF), true);
             button->setDown(true);
             return button;
         }},
        {"shadow effect with offset, opacity and scale", [](QWidget* host) { return new ShadowedSquare(host); }},
    };
    for (const auto& c : cases) {
        // One view painted at each scale in turn, as when its window moves between screens.
        QWidget window;
        placeInHost(window, c.make);
        const QImage single = paintAt(window, 1);
        for (qreal ratio : {1.5, 2.0}) {
            const QImage scaled = paintAt(window, ratio);
            ASSERT_EQ(scaled.size(), single.size() * ratio) << c.name;
            const QImage broughtDown = scaled.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const Difference d = compare(single, broughtDown);
            // Text and edges are drawn a little differently at each scale; a shifted copy moves whole shapes.
            EXPECT_LT(d.mean, 3.0) << c.name << " at " << ratio;
            EXPECT_LT(d.farShare, 0.04) << c.name << " at " << ratio;
        }
    }
}

} // namespace
