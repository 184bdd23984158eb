/*
 * Paints and hit-tests the duplicate list's rows, reading every text, icon and tick state from
 * DuplicateRows. Caption rows are one dim line set at the bottom of their height; file rows are
 * slices of one rounded card per group. paint, partAt and so editorEvent and helpEvent all take
 * their rectangles from layout(), so what is drawn and what answers a click stay in the same
 * place. Clicks on a checkbox or magnifier become toggleRequested or revealRequested with the row
 * number, and the pointer position set from outside lights the magnifier.
 */
#include "ui/pages/duplicates/duplicate_row_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QtMath>

#include "ui/pages/duplicates/duplicate_rows.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"
#include "ui/theme/symbols.h"

namespace {

constexpr int spacing = 10;
constexpr int checkboxSide = 14;
constexpr int iconSide = 18;
constexpr int revealSide = 22;
constexpr qreal revealSymbolSize = 13;
constexpr int checkboxSlop = 4;  // the box answers a little beyond its edge, as small targets should

// A function-local static is built once on first use, then shared by layout and paint.
const QString& originalText() {
    static const QString text = QStringLiteral("ORIGINAL");
    return text;
}
const QString& revealTip() {
    static const QString text = QStringLiteral("Afficher dans le Finder");
    return text;
}

QFont nameFont() { return Fonts::body(); }
QFont captionFont() { return Fonts::system(11, QFont::DemiBold); }
QFont originalFont() {
    QFont font = Fonts::caption2();
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

DuplicateRowDelegate::DuplicateRowDelegate(DuplicateRows& rows, QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows) {}

// Places the parts of a file row from the row rect alone. The checkbox and icon go from the left,
// the reveal button and date from the right, and the name column fills what lies between them.
DuplicateRowDelegate::FileRowLayout DuplicateRowDelegate::layout(const QRect& row, int index) const {
    FileRowLayout out;
    // Only the horizontal sides are inset; everything is centred vertically on the row's middle.
    const QRect content = row.adjusted(cardPadding, 0, -cardPadding, 0);
    const int middle = row.top() + row.height() / 2;
    out.checkbox = QRect(content.left(), middle - checkboxSide / 2, checkboxSide, checkboxSide);
    out.icon = QRect(out.checkbox.right() + 1 + spacing, middle - iconSide / 2, iconSide, iconSide);
    out.reveal = QRect(content.right() + 1 - revealSide, middle - revealSide / 2, revealSide, revealSide);

    const QFontMetrics dateMetrics(Fonts::caption());
    // The date gets exactly its own width and is never elided; the name column gives way instead.
    const int dateWidth = dateMetrics.horizontalAdvance(rows_.date(index));
    out.date = QRect(out.reveal.left() - spacing - dateWidth, row.top(), dateWidth, row.height());

    // The name column takes what it needs, up to what the mark, the date and the button leave.
    const int textLeft = out.icon.right() + 1 + spacing;
    int available = out.date.left() - spacing - textLeft;
    const QFontMetrics markMetrics(originalFont());
    // The tag is its text plus 5 px on each side.
    const int markWidth = markMetrics.horizontalAdvance(originalText()) + 2 * 5;
    const bool original = rows_.isOriginal(index);
    // The tag and its gap come out of the name column only on the original's row.
    if (original) available -= markWidth + spacing;
    const QFontMetricsF nameMetrics(nameFont()), folderMetrics(Fonts::caption());
    // Rounded up, so a text given exactly its width is never shortened.
    const int ideal = qCeil(std::max(nameMetrics.horizontalAdvance(rows_.name(index)),
                                     folderMetrics.horizontalAdvance(rows_.folder(index)))) + 1;
    // The inner max keeps clamp's range valid when little is left. With ideal 180 and available
    // 120, the column is 120 and elided; with ideal 80 it is 80, and the tag follows the text
    // directly.
    const int column = std::clamp(ideal, 0, std::max(0, available));
    const int nameHeight = qCeil(nameMetrics.height()), folderHeight = qCeil(folderMetrics.height());
    // Centres the name line, a 1 px gap and the folder line together on the row's middle;
    // folder.top is name.bottom() + 2 because QRect::bottom is top + height - 1.
    const int top = middle - (nameHeight + 1 + folderHeight) / 2;
    out.name = QRect(textLeft, top, column, nameHeight);
    out.folder = QRect(textLeft, out.name.bottom() + 2, column, folderHeight);
    if (original) {
        // The tag height is its font height plus 1 px above and below.
        const int markHeight = markMetrics.height() + 2 * 1;
        out.original = QRect(textLeft + column + spacing, middle - markHeight / 2, markWidth, markHeight);
    }
    return out;
}

// Only the height is given here: file rows and captions differ, and the caption at row 0 has its
// own height.
QSize DuplicateRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    if (rows_.row(index.row()).kind == DuplicateRows::Kind::file) return {0, fileRowHeight};
    return {0, index.row() == 0 ? firstCaptionRowHeight : captionRowHeight};
}

void DuplicateRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The clip is needed because file rows draw card pieces that reach past their own edges.
    painter->setClipRect(option.rect);
    if (rows_.row(index.row()).kind == DuplicateRows::Kind::caption) paintCaption(*painter, option, index.row());
    else paintFile(*painter, option, index.row());
    painter->restore();
}

void DuplicateRowDelegate::paintCaption(QPainter& p, const QStyleOptionViewItem& option, int index) const {
    // The caption text is inset half the card padding and sits 7 px above the row's bottom.
    const QRect text = option.rect.adjusted(cardPadding / 2, 0, -cardPadding / 2, -7);
    const QFont font = captionFont();
    p.setFont(font);
    p.setPen(Palette::textDim());
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
               QFontMetrics(font).elidedText(rows_.caption(index), Qt::ElideRight, text.width()));
}

void DuplicateRowDelegate::paintFile(QPainter& p, const QStyleOptionViewItem& option, int index) const {
    const QRect row = option.rect;
    // File index 0 is the group's first file; only it and the last file show the card's rounded
    // ends.
    const bool first = rows_.row(index).file == 0;
    const bool last = rows_.isLastOfGroup(index);

    // The group's card, drawn a row at a time: rows inside the card reach past their own edges
    // so only the first and last rows show the rounded ends.
    QRectF card = QRectF(row).adjusted(0.5, 0.5, -0.5, -0.5);
    // Stretching by twice the radius pushes the rounded corners outside the row, and the clip cuts
    // them off, so neighbouring rows join into one card.
    if (!first) card.setTop(row.top() - 2 * cardRadius);
    if (!last) card.setBottom(row.bottom() + 2 * cardRadius);
    Shapes::fillAndStrokeInside(p, card, cardRadius, Palette::card(), Palette::cardStroke());

    const FileRowLayout at = layout(row, index);
    // The separator runs from the icon's left to the card's inner right, half a pixel below the
    // row, and is left out under the group's last file.
    if (!last) {
        p.setPen(QPen(Palette::withOpacity(Qt::white, 0.06), 1));
        p.drawLine(QPointF(at.icon.left(), row.bottom() + 0.5), QPointF(row.right() - cardPadding, row.bottom() + 0.5));
    }

    // The ticked box takes its fill from the view palette's Highlight colour.
    paintCheckbox(p, at.checkbox, rows_.isChecked(index), option.palette.color(QPalette::Highlight));
    // The box Space ticks, while the keyboard is on the list.
    if (option.state.testFlag(QStyle::State_HasFocus) && option.widget && FocusRing::hasKeyboardFocus(option.widget))
        FocusRing::paint(p, {QRectF(at.checkbox), 3.5});
    rows_.icon(index).paint(&p, at.icon);

    p.setFont(nameFont());
    p.setPen(Qt::white);
    p.drawText(at.name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(nameFont()).elidedText(rows_.name(index), Qt::ElideRight, at.name.width()));
    p.setFont(Fonts::caption());
    p.setPen(SystemColor::secondaryLabel());
    // ElideLeft keeps the end of the folder path, the part nearest the file.
    p.drawText(at.folder, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(Fonts::caption()).elidedText(rows_.folder(index), Qt::ElideLeft, at.folder.width()));

    // original stays a default, empty QRect on other rows, which is what this tests.
    if (!at.original.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::withOpacity(SystemColor::green(), 0.15));
        p.drawPath(Shapes::capsule(at.original));
        p.setFont(originalFont());
        p.setPen(SystemColor::green());
        p.drawText(at.original, Qt::AlignCenter | Qt::TextSingleLine, originalText());
    }

    p.setFont(Fonts::caption());
    p.setPen(SystemColor::secondaryLabel());
    p.drawText(at.date, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, rows_.date(index));

    // pointer_ is empty once the pointer has left the list, so no magnifier is lit.
    const bool lit = pointer_ && at.reveal.contains(*pointer_);
    Symbols::paint(p, at.reveal, QStringLiteral("magnifyingglass"),
                   Palette::withOpacity(Qt::white, lit ? 0.95 : 0.6), revealSymbolSize);
}

void DuplicateRowDelegate::paintCheckbox(QPainter& p, const QRect& box, bool checked, const QColor& tint) const {
    // The half-pixel inset puts the 1 px stroke on whole pixels; the tick's points are offsets
    // from this frame.
    const QRectF frame = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!checked) {
        Shapes::fillAndStrokeInside(p, frame, 3.5, Palette::withOpacity(Qt::white, 0.1),
                                    Palette::withOpacity(Qt::white, 0.32));
        return;
    }
    Shapes::fillAndStrokeInside(p, frame, 3.5, tint, Palette::withOpacity(Qt::white, 0.18));
    QPainterPath tick;
    const QPointF origin = frame.topLeft();
    tick.moveTo(origin + QPointF(3.4, 7.1));
    tick.lineTo(origin + QPointF(5.9, 9.6));
    tick.lineTo(origin + QPointF(10.2, 4.1));
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// Caption rows have no parts.
DuplicateRowDelegate::Part DuplicateRowDelegate::partAt(const QRect& row, int index, const QPoint& point) const {
    if (rows_.row(index).kind != DuplicateRows::Kind::file) return Part::none;
    const FileRowLayout at = layout(row, index);
    // The checkbox is tested first, with 4 px of slop on each side, so the 14 px box answers on 22
    // px.
    if (at.checkbox.adjusted(-checkboxSlop, -checkboxSlop, checkboxSlop, checkboxSlop).contains(point))
        return Part::checkbox;
    if (at.reveal.contains(point)) return Part::reveal;
    return Part::none;
}

// A press or double click only records the row and part it hit. The press is consumed when it
// lands on a part. A release acts only on the same part of the same row: pressing a box, dragging
// to the magnifier and releasing does nothing.
bool DuplicateRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    const auto type = event->type();
    // Other events return false and are left to the view.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !index.isValid()) return false;
    const Part part = partAt(option.rect, index.row(), mouse->position().toPoint());
    if (type != QEvent::MouseButtonRelease) {
        // A click acts on release over the part it began on, as buttons do.
        pressedIndex_ = index;
        pressedPart_ = part;
        return part != Part::none;
    }
    // pressedPart_ is none when the press began off any part, so such a release never acts.
    const bool same = pressedPart_ != Part::none && part == pressedPart_ && pressedIndex_ == index;
    // Cleared before acting, so a later release without a press finds nothing.
    pressedIndex_ = QPersistentModelIndex();
    pressedPart_ = Part::none;
    if (!same) return false;
    // same requires a part, so part here is the checkbox or the reveal button.
    if (part == Part::checkbox) emit toggleRequested(index.row());
    else emit revealRequested(index.row());
    return true;
}

bool DuplicateRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    // Only the magnifier has its own tooltip; elsewhere the base class handles the event.
    if (event->type() == QEvent::ToolTip && index.isValid() &&
        partAt(option.rect, index.row(), event->pos()) == Part::reveal) {
        QToolTip::showText(event->globalPos(), revealTip(), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
