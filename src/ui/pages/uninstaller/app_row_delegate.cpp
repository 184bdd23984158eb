/*
 * Paints one list row from the model's roles: an optional rounded highlight, the icon at the left,
 * the size text aligned right, and the name with an optional version line between them. Widths are
 * worked out from the right: the size is measured first, so the name and version get the width
 * that remains and are elided into it. Every row reports the same height.
 */
#include "ui/pages/uninstaller/app_row_delegate.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QPainter>

#include "ui/pages/uninstaller/app_icon.h"
#include "ui/pages/uninstaller/app_list_model.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace UninstallerPage {

namespace {
constexpr qreal sideInset = 8;   // between the list's edges and the highlight
constexpr qreal padding = 8;     // between the highlight and the row's content
constexpr qreal spacing = 8;     // between the row's items
constexpr qreal lineSpacing = 2; // between the name and the version
}

QSize AppRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The width follows the view; the height is always rowHeight, which fits the list's uniform
    // item sizes.
    return {option.rect.width(), rowHeight};
}

void AppRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The painter is shared with the view's other rows; save and restore undo the font, pen, brush
    // and hint changes made here.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // An inset of 8 on each side and 1 at top and bottom turns a 40-pixel row into a 38-pixel
    // highlight, with a 2-pixel gap to the next row.
    const QRectF row = QRectF(option.rect).adjusted(sideInset, 1, -sideInset, -1);

    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    if (selected || hovered) {
        // Selection wins over hover: the palette's highlight at half opacity, otherwise white at
        // 5%.
        const QColor fill = selected ? Palette::withOpacity(option.palette.color(QPalette::Highlight), 0.5)
                                     : Palette::withOpacity(Qt::white, 0.05);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawPath(Shapes::continuousRect(row, 7));
    }

    const QRectF content = row.adjusted(padding, 0, -padding, 0);
    // The icon is centred vertically. In a 38-pixel content area its 28-pixel box starts 5 pixels
    // below the top.
    const QRectF iconBox(content.left(), content.center().y() - iconSide / 2.0, iconSide, iconSide);
    BundleIcon::paint(*painter, iconBox, index.data(Qt::DecorationRole).value<QIcon>());

    const QFont caption = Fonts::caption();
    const QFontMetricsF captionMetrics(caption);
    const QString size = index.data(AppListModel::SizeTextRole).toString();
    const qreal sizeWidth = captionMetrics.horizontalAdvance(size);
    painter->setFont(caption);
    painter->setPen(SystemColor::secondaryLabel());
    painter->drawText(QRectF(content.right() - sizeWidth, content.top(), sizeWidth, content.height()),
                      Qt::AlignRight | Qt::AlignVCenter, size);

    const qreal textLeft = iconBox.right() + spacing;
    // Clamped to zero, so a size text wider than the space left gives an empty name area rather
    // than a negative width.
    const qreal textWidth = qMax<qreal>(0, content.right() - sizeWidth - spacing - textLeft);
    const QFont body = Fonts::body();
    const QFontMetricsF bodyMetrics(body);
    const QString version = index.data(AppListModel::VersionRole).toString();
    // Whether the variant is valid, not whether its text is empty, decides whether the version
    // line is drawn.
    const bool hasVersion = index.data(AppListModel::VersionRole).isValid();
    // Example: a body line of 17 and a caption of 14 give 17 + 2 + 14 = 33, so the block starts
    // 16.5 above the centre. Without a version the block is 17 high and starts 8.5 above the
    // centre.
    const qreal blockHeight = bodyMetrics.height() + (hasVersion ? lineSpacing + captionMetrics.height() : 0);
    qreal top = content.center().y() - blockHeight / 2;

    painter->setFont(body);
    painter->setPen(Qt::white);
    const QString name = index.data(Qt::DisplayRole).toString();
    painter->drawText(QRectF(textLeft, top, textWidth, bodyMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      bodyMetrics.elidedText(name, Qt::ElideRight, textWidth));
    if (hasVersion) {
        top += bodyMetrics.height() + lineSpacing;
        painter->setFont(caption);
        painter->setPen(SystemColor::secondaryLabel());
        painter->drawText(QRectF(textLeft, top, textWidth, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          captionMetrics.elidedText(version, Qt::ElideRight, textWidth));
    }
    painter->restore();
}

} // namespace UninstallerPage
