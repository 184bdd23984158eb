#include "ui/shell/module_pages.h"

#include "ui/components/empty_state.h"

namespace {

QWidget* placeholder(Module module, QWidget* parent) {
    auto* page = new EmptyState(module.icon(), module.title(),
                                QStringLiteral("Ce module n'est pas encore disponible dans cette version de Tessora."),
                                parent);
    page->setObjectName(QStringLiteral("placeholder-") + module.rawValue());
    return page;
}

} // namespace

namespace ModulePages {

QWidget* make(Module module, const SelectionBinding& /*selection: for the smart-scan page*/, QWidget* parent) {
    // Each module's page takes the place of its placeholder here as it is built.
    return placeholder(module, parent);
}

} // namespace ModulePages
