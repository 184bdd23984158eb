/*
 * Keeps one elided orange label per line and reuses the labels from the previous call. Only the
 * difference in count is created or deleted, so repeated setLines calls don't rebuild the column.
 */
#include "ui/components/reason_lines.h"

#include <QVBoxLayout>

#include "ui/components/elided_label.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

ReasonLines::ReasonLines(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Stays hidden until setLines is given at least one line.
    hide();
}

void ReasonLines::setLines(const std::vector<std::string>& lines) {
    while (lines_.size() > lines.size()) {
        delete lines_.back();
        lines_.pop_back();
    }
    while (lines_.size() < lines.size()) {
        auto* line = new ElidedLabel(Fonts::caption(), SystemColor::orange(), Qt::ElideMiddle, this);
        layout()->addWidget(line);
        lines_.push_back(line);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) lines_[i]->setText(QString::fromStdString(lines[i]));
    setVisible(!lines.empty());
}
