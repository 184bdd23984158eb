#pragma once
// Turns a module into its page. Each call builds a new page with a new model, so a module chosen
// again starts over. Pages not built yet show a placeholder naming their module.
#include <functional>

#include "ui/theme/module.h"

class QWidget;

// The main window's selection, for the page that switches modules itself (the smart scan).
struct SelectionBinding {
    std::function<Module()> get;
    std::function<void(Module)> set;
};

namespace ModulePages {
QWidget* make(Module module, const SelectionBinding& selection, QWidget* parent);
}
