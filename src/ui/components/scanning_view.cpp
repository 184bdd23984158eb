/*
 * Centres a large spinner over a wrapped, horizontally centred message. Equal stretches above and
 * below them do the centring in a column without margins. The Expanding policy lets the view fill
 * the page, so the centring is against the whole page. setMessage only replaces the label's text.
 */
#include "ui/components/scanning_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/components/activity_spinner.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

ScanningView::ScanningView(const QString& message, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    spinner_ = new ActivitySpinner(ActivitySpinner::Size::large, this);
    message_ = Labels::make(message, Fonts::body(), Palette::textDim(), this);
    message_->setAlignment(Qt::AlignHCenter);
    message_->setWordWrap(true);
    // With one stretch on each side the spinner and message sit at mid-height.
    column->addStretch(1);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addWidget(message_);
    column->addStretch(1);
}

QString ScanningView::message() const { return message_->text(); }
void ScanningView::setMessage(const QString& message) { message_->setText(message); }
