/*
 * Puts a dark rounded panel inside outer margins and gives pages the panel's row, so their
 * controls go into the bar rather than beside it.
 */
#include "ui/components/bottom_bar.h"

#include <QHBoxLayout>

#include "ui/theme/palette.h"
#include "ui/theme/rounded_panel.h"

BottomBar::BottomBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 0, 20, 18);
    auto* panel = new RoundedPanel(18, Palette::withOpacity(Qt::black, 0.28), Palette::cardStroke(), this);
    outer->addWidget(panel);
    row_ = new QHBoxLayout(panel);
    row_->setContentsMargins(18, 12, 18, 12);
    row_->setSpacing(12);
}

// Each control is centred vertically, so a taller one does not pull the rest to the top.
void BottomBar::addWidget(QWidget* widget, int stretch) { row_->addWidget(widget, stretch, Qt::AlignVCenter); }
void BottomBar::addStretch(int stretch) { row_->addStretch(stretch); }
