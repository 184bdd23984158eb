#pragma once
// The sidebar's four groups of modules, in order; the first has no header.
#include <QString>
#include <vector>

#include "ui/theme/module.h"

struct SidebarGroup {
    QString title;  // unique; empty for the group without a header
    std::vector<Module> modules;
};

namespace SidebarGroups {
std::vector<SidebarGroup> all();
// A group's header: its title in capitals.
QString header(const QString& title);
}
