/*
 * Stacks a dim title above a SectionBox that holds the rows in a vertical layout, 1 point apart.
 * The box paints its card, then a hairline above each visible direct child that does not start at
 * the box's top. addRow moves a row into the box so it is one of those children.
 */
#include "ui/components/form_section.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {

// The box behind the rows, with a hairline between consecutive rows.
class SectionBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Shapes::fillAndStrokeInside(p, QRectF(rect()), 10, Palette::card(), Palette::cardStroke());
        p.setPen(QPen(Palette::withOpacity(Qt::white, 0.06), 1));
        // The lines come from the children's geometry, so a hidden row adds no line and the first
        // row, at the box's top, gets none above it.
        const auto rows = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* row : rows) {
            if (!row->isVisible() || row->geometry().top() <= 1) continue;
            const qreal y = row->geometry().top() - 0.5;
            p.drawLine(QPointF(12, y), QPointF(width() - 12, y));
        }
    }
};

} // namespace

FormSection::FormSection(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* header = new QLabel(title, this);
    header->setFont(Fonts::system(13, QFont::DemiBold));
    QPalette colours = header->palette();
    colours.setColor(QPalette::WindowText, Palette::withOpacity(Qt::white, 0.85));
    header->setPalette(colours);
    header->setContentsMargins(8, 0, 8, 0);
    column->addWidget(header);

    box_ = new SectionBox(this);
    rows_ = new QVBoxLayout(box_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(1);
    column->addWidget(box_);
}

void FormSection::addRow(QWidget* row) {
    row->setParent(box_);
    rows_->addWidget(row);
}
