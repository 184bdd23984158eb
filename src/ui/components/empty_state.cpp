/*
 * Centres a column holding a symbol, a title and a message in whatever space the page gives, with
 * stretches above, below and on both sides pushing it to the middle. The column asks for 420
 * points and may take no more, so messages wrap at that width when the page is wide enough.
 * setContent replaces all three in place.
 */
#include "ui/components/empty_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbol_view.h"

namespace {
constexpr int kMaxWidth = 420;

// Takes up to the full 420 points when the page has them, so long messages wrap at that width.
class Column : public QWidget {
public:
    using QWidget::QWidget;
    // Only the width is set in the hint; the height stays what the column's layout asks for its
    // three views.
    QSize sizeHint() const override { return {kMaxWidth, QWidget::sizeHint().height()}; }
};
}

EmptyState::EmptyState(const QString& icon, const QString& title, const QString& message, QWidget* parent)
    : QWidget(parent) {
    // Expanding both ways, so the outer stretches get all of the page's spare space.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new Column(this);
    column->setMaximumWidth(kMaxWidth);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    icon_ = new SymbolView(icon, Palette::withOpacity(Qt::white, 0.35), 46, QFont::Light, column);
    title_ = Labels::make(title, Fonts::system(17, QFont::DemiBold), Qt::white, column);
    message_ = Labels::make(message, Fonts::callout(), Palette::textDim(), column);
    // Both labels wrap inside the column and centre each of their lines.
    for (QLabel* label : {title_, message_}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }
    stack->addWidget(icon_, 0, Qt::AlignHCenter);
    stack->addWidget(title_);
    stack->addWidget(message_);

    auto* across = new QHBoxLayout;
    across->addStretch(1);
    across->addWidget(column);
    across->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch(1);
    outer->addLayout(across);
    outer->addStretch(1);
}

void EmptyState::setContent(const QString& icon, const QString& title, const QString& message) {
    icon_->setSymbol(icon);
    title_->setText(title);
    message_->setText(message);
}

QString EmptyState::icon() const { return icon_->symbol(); }
QString EmptyState::title() const { return title_->text(); }
QString EmptyState::message() const { return message_->text(); }
