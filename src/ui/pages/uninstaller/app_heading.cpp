/*
 * Builds the heading row of the detail pane and fills it from an InstalledApp: a 64-pixel icon on
 * the left, and beside it a stretching column with the bold name over the identifier. showApp is
 * the only setter; name and identifier read back what the two labels hold.
 */
#include "ui/pages/uninstaller/app_heading.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/files/display_name.h"
#include "ui/components/elided_label.h"
#include "ui/pages/uninstaller/app_icon.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

namespace UninstallerPage {

AppHeading::AppHeading(QWidget* parent) : QWidget(parent) {
    // The fixed vertical policy keeps the heading at its natural height when the pane grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(14);
    icon_ = new AppIconView(64, this);
    row->addWidget(icon_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    QFont title = Fonts::title2();
    title.setWeight(QFont::Bold);
    // Long names and identifiers are shortened rather than widen the pane.
    name_ = new ElidedLabel(title, Qt::white, Qt::ElideRight, this);
    identifier_ = new ElidedLabel(Fonts::caption(), SystemColor::secondaryLabel(), Qt::ElideMiddle, this);
    texts->addWidget(name_);
    texts->addWidget(identifier_);
    // Stretch 1 gives the text column all the width beside the icon, so the labels shorten only
    // when the pane is narrow.
    row->addLayout(texts, 1);
    row->setAlignment(texts, Qt::AlignVCenter);
}

void AppHeading::showApp(const InstalledApp& app) {
    icon_->setPath(app.url);
    name_->setText(QString::fromStdString(Text::oneLine(app.name, Text::displayNameMaxCharacters)));
    // Both texts are cut to one line of at most displayNameMaxCharacters before the label shortens
    // them to its width. An app with no bundle identifier shows a fixed French text instead.
    identifier_->setText(app.bundleID ? QString::fromStdString(Text::oneLine(*app.bundleID, Text::displayNameMaxCharacters)) : QStringLiteral("Identifiant inconnu"));
}

QString AppHeading::name() const { return name_->text(); }
QString AppHeading::identifier() const { return identifier_->text(); }

} // namespace UninstallerPage
