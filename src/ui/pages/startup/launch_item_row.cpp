/*
 * Builds one row of the startup list from a LaunchItem: the icon, the name over the label, a start
 * badge, a reveal button, then a trailing column that holds either a disable button or a lock,
 * chosen by the item's scope. The row keeps a pointer to each child for the view and tests to
 * read. Enter and leave events pass through setHover, which changes both the painted background
 * and the disable button's opacity, so the two always move together.
 */
#include "ui/pages/startup/launch_item_row.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/files/display_name.h"
#include "ui/components/elided_label.h"
#include "ui/components/symbol_button.h"
#include "ui/pages/startup/capsule_text.h"
#include "ui/pages/startup/launch_item_icon.h"
#include "ui/theme/fonts.h"
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"
#include "ui/theme/symbol_view.h"

namespace {
// Width of the trailing column's spacer. The column is never narrower than this, whichever end
// widget it holds.
constexpr int trailingWidth = 96;
constexpr qreal symbolSize = 13;  // the body text's size

QFont semibold(QFont font) {
    font.setWeight(QFont::DemiBold);
    return font;
}
}

LaunchItemRow::LaunchItemRow(LaunchItem item, QColor color, std::function<void()> onDisable,
                             const StartupDesktop& desktop, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), color_(std::move(color)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 9, 14, 9);
    row->setSpacing(12);

    // The icon asks desktop.fileIcon for the bundle's icon, so a test desktop can supply its own.
    icon_ = new LaunchItemIcon(item_, desktop.fileIcon, this);
    row->addWidget(icon_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = new ElidedLabel(Fonts::system(13.5, QFont::Medium), Qt::white, Qt::ElideRight, this);
    // The name is cut to one line and to displayNameMaxCharacters before the label elides it at
    // the right edge.
    name_->setText(QString::fromStdString(Text::oneLine(item_.displayName(), Text::displayNameMaxCharacters)));
    label_ = new ElidedLabel(Fonts::caption(), Palette::textFaint(), Qt::ElideMiddle, this);
    // Eliding in the middle keeps both the start and the end of the label visible.
    label_->setText(QString::fromStdString(Text::oneLine(item_.label)));
    texts->addWidget(name_);
    texts->addWidget(label_);
    // Stretch 1 gives the text column whatever width is left, so the badge and buttons keep their
    // size hints.
    row->addLayout(texts, 1);
    row->setAlignment(texts, Qt::AlignVCenter);

    // One flag picks the badge's text, its text color and its fill: the accent at 22% for a job
    // that runs at load, faint white otherwise.
    const bool atLoad = item_.runAtLoad;
    badge_ = new CapsuleText(atLoad ? QStringLiteral("Au démarrage") : QStringLiteral("À la demande"),
                             semibold(Fonts::caption()), atLoad ? color_ : Palette::textDim(),
                             atLoad ? Palette::withOpacity(color_, 0.22) : Palette::withOpacity(Qt::white, 0.08),
                             QMarginsF(8, 3, 8, 3), this);
    row->addWidget(badge_, 0, Qt::AlignVCenter);

    reveal_ = new SymbolButton(QStringLiteral("magnifyingglass"), Palette::textDim(), symbolSize, this);
    reveal_->setToolTip(QStringLiteral("Afficher dans le Finder"));
    reveal_->setAccessibleName(reveal_->toolTip());
    // The lambda captures a copy of the reveal function and of the url, so a click does not depend
    // on the `desktop` reference outliving the constructor.
    connect(reveal_, &SymbolButton::clicked, this, [reveal = desktop.reveal, url = item_.url] { reveal(url); });
    row->addWidget(reveal_, 0, Qt::AlignVCenter);

    row->addLayout(makeTrailing(onDisable));
}

// A fixed-width column, so the badges and reveal buttons of every row line up. A layout, not a
// widget: the focus ring around the disable button reaches past the column into the row's margin.
QLayout* LaunchItemRow::makeTrailing(const std::function<void()>& onDisable) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A fixed spacer of zero height sets the column's width, whether the end widget is the button
    // or the smaller lock.
    column->addSpacerItem(new QSpacerItem(trailingWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    QWidget* end = nullptr;
    // Only user-scope jobs get the disable button; every other scope gets the lock.
    if (item_.scope == LaunchItem::Scope::user) {
        disable_ = new QPushButton(QStringLiteral("Désactiver"), this);
        GhostButtonStyle::apply(disable_);
        // The effect is parented to the button. It starts at 0.7, and setHover raises it to 1.0
        // while the pointer is over the row.
        disableOpacity_ = new QGraphicsOpacityEffect(disable_);
        disableOpacity_->setOpacity(0.7);
        disable_->setGraphicsEffect(disableOpacity_);
        // The lambda drops clicked's checked argument and calls the row's onDisable.
        connect(disable_, &QPushButton::clicked, this, [onDisable] { onDisable(); });
        end = disable_;
    } else {
        lock_ = new SymbolView(QStringLiteral("lock.fill"), Palette::textFaint(), symbolSize, QFont::Normal, this);
        lock_->setToolTip(QStringLiteral(
            "Installé pour tout le Mac : à retirer depuis le Finder avec un mot de passe administrateur."));
        end = lock_;
    }
    column->addWidget(end, 0, Qt::AlignRight | Qt::AlignVCenter);
    return column;
}

// Returns 0 for rows without a disable button, so callers need no null check.
qreal LaunchItemRow::disableButtonOpacity() const { return disableOpacity_ ? disableOpacity_->opacity() : 0; }

void LaunchItemRow::setHover(bool hover) {
    // An unchanged state returns early and causes no repaint.
    if (hover_ == hover) return;
    hover_ = hover;
    if (disableOpacity_) disableOpacity_->setOpacity(hover ? 1.0 : 0.7);
    update();
}

void LaunchItemRow::enterEvent(QEnterEvent*) { setHover(true); }
void LaunchItemRow::leaveEvent(QEvent*) { setHover(false); }

void LaunchItemRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A rounded fill of radius 12 in white at 9% while hovered and 5% otherwise. The
    // translucent-background attribute lets the page show through around the corners.
    painter.fillPath(Shapes::continuousRect(QRectF(rect()), 12), Palette::withOpacity(Qt::white, hover_ ? 0.09 : 0.05));
}
