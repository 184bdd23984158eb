/*
 * Makes every window dark: it sets the Fusion style when the factory can create it, the body font,
 * and one palette built from scratch, applied to the application and to tooltips. Roles that are
 * not set here keep QPalette's defaults.
 */
#include "ui/shell/dark_appearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QToolTip>

#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

namespace DarkAppearance {

void apply(QApplication& app) {
    // Fusion draws with the palette's colours; if it cannot be created, the current style stays
    // and may ignore part of the palette.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    app.setFont(Fonts::body());

    // window and raised are reused across several roles, so the surfaces that share them stay
    // consistent.
    const QColor window(0x1B, 0x18, 0x2A);
    const QColor raised(0x2A, 0x26, 0x3A);
    QPalette dark;
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x14, 0x11, 0x22));
    dark.setColor(QPalette::AlternateBase, raised);
    dark.setColor(QPalette::ToolTipBase, raised);
    dark.setColor(QPalette::ToolTipText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, Palette::textFaint());
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, raised);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::BrightText, Qt::white);
    dark.setColor(QPalette::Light, QColor(0x3A, 0x35, 0x4E));
    dark.setColor(QPalette::Midlight, QColor(0x32, 0x2D, 0x44));
    dark.setColor(QPalette::Mid, QColor(0x24, 0x20, 0x33));
    dark.setColor(QPalette::Dark, QColor(0x10, 0x0D, 0x1A));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, SystemColor::accent());
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, SystemColor::accent());
    // The two-argument setColor above sets all colour groups, so this must come after it to
    // override the disabled text colours.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, Palette::textFaint());
    app.setPalette(dark);
    // Tooltips use a palette of their own, so the dark one is set there separately.
    QToolTip::setPalette(dark);
}

} // namespace DarkAppearance
