/*
 * Lists the sidebar's groups in display order with French titles. A header is its title
 * upper-cased by French rules.
 */
#include "ui/shell/sidebar_groups.h"

#include <QLocale>

namespace SidebarGroups {

std::vector<SidebarGroup> all() {
    return {
        {QString(), {Module::smartScan}},
        {QStringLiteral("Nettoyage"), {Module::cleanup, Module::largeFiles, Module::duplicates}},
        {QStringLiteral("Applications"), {Module::uninstaller, Module::startup}},
        {QStringLiteral("Vitesse"), {Module::performance}},
    };
}

QString header(const QString& title) { return QLocale(QLocale::French).toUpper(title); }

} // namespace SidebarGroups
