/*
 * Displays one application as a row that holds no quitting logic itself: the cross emits armed and
 * the "Quitter" button emits confirmed, leaving the card to remember which row is confirming and
 * to call display again. display stores its own copy of the AppUsage, so app() returns the
 * application as shown when a button was pressed, even after the monitor's list has changed.
 */
#include "ui/menubar/top_app_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include "core/files/display_name.h"
#include "ui/components/app_icon.h"
#include "ui/components/symbol_button.h"
#include "ui/components/tabular_text.h"
#include "ui/gauges/fitted_label.h"
#include "ui/gauges/mini_button_style.h"
#include "ui/menubar/menu_bar_figures.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbols.h"

namespace {
constexpr int iconSide = 20;
constexpr qreal symbolInset = 2;
}

TopAppRow::TopAppRow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(9);
    icon_ = new AppIcon(iconSide, symbolInset, {}, this);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    name_ = new FittedLabel(QString(), Fonts::system(12.5), Qt::white, 1.0, this);
    row->addWidget(name_, 0, Qt::AlignVCenter);
    // The stretch keeps the size and the buttons at the right edge, however long the name.
    row->addStretch(1);
    size_ = new TabularLabel(Fonts::system(12), Palette::textDim(), this);
    row->addWidget(size_, 0, Qt::AlignVCenter);

    cross_ = new SymbolButton(QStringLiteral("xmark.circle.fill"), Palette::textFaint(), 13, this);
    cross_->setToolTip(QStringLiteral("Quitter cette appli"));
    connect(cross_, &QAbstractButton::clicked, this, &TopAppRow::armed);
    row->addWidget(cross_, 0, Qt::AlignVCenter);

    quit_ = new QPushButton(QStringLiteral("Quitter"), this);
    MiniButtonStyle::apply(quit_, MenuBarColors::red());
    quit_->setCursor(Qt::PointingHandCursor);
    // A fixed size keeps the button from stretching.
    quit_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(quit_, &QPushButton::clicked, this, &TopAppRow::confirmed);
    row->addWidget(quit_, 0, Qt::AlignVCenter);
    // The row is as tall as its tallest control may be, so arming a quit does not move the rows below.
    setMinimumHeight(quit_->sizeHint().height());
}

void TopAppRow::display(const AppUsage& app, bool quittable, bool confirming) {
    app_ = app;
    icon_->setAppPath(app.appPath);
    // The name is shortened to one line of at most Text::displayNameMaxCharacters before it
    // reaches the label.
    name_->setText(QString::fromStdString(Text::oneLine(app.name, Text::displayNameMaxCharacters)));
    size_->setText(MenuBarFigures::bytes(app.rss));
    // At most one control shows: the cross while the quit is merely offered, "Quitter" while it
    // awaits confirmation, and neither for an application that cannot be quit.
    cross_->setVisible(quittable && !confirming);
    quit_->setVisible(quittable && confirming);
}

QString TopAppRow::name() const { return name_->text(); }
QString TopAppRow::sizeText() const { return size_->text(); }
