#pragma once
// Turns a module into its page. Each call builds a new page with a new model, so a module chosen
// again starts over.
#include "ui/theme/module.h"
#include "ui/theme/selection_binding.h"

class QWidget;

namespace ModulePages {
QWidget* make(Module module, const SelectionBinding& selection, QWidget* parent);
}
