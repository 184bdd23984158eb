#pragma once
// The main window's module selection, handed to the page that switches modules itself (the smart scan).
#include <functional>

#include "ui/theme/module.h"

struct SelectionBinding {
    std::function<Module()> get;
    std::function<void(Module)> set;
};
