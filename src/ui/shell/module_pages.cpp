/*
 * Builds a fresh page for a module, parented to `parent`. Only the smart-scan page gets the
 * selection binding, which lets it read the current module and ask for another.
 */
#include "ui/shell/module_pages.h"

#include "ui/pages/cleanup/cache_cleaner_view.h"
#include "ui/pages/duplicates/duplicates_view.h"
#include "ui/pages/largefiles/large_files_view.h"
#include "ui/pages/performance/memory_view.h"
#include "ui/pages/smartscan/smart_scan_view.h"
#include "ui/pages/startup/startup_view.h"
#include "ui/pages/uninstaller/uninstaller_view.h"

namespace ModulePages {

QWidget* make(Module module, const SelectionBinding& selection, QWidget* parent) {
    switch (module.value()) {
    case Module::smartScan: return new SmartScanView(selection, parent);
    case Module::cleanup: return new CacheCleanerView(parent);
    case Module::largeFiles: return new LargeFilesView(parent);
    case Module::duplicates: return new DuplicatesView(parent);
    case Module::uninstaller: return new UninstallerView(parent);
    case Module::startup: return new StartupView(parent);
    case Module::performance: return new MemoryView(parent);
    }
    // Only a value matching none of the cases ends here, and the caller gets null.
    return nullptr;
}

} // namespace ModulePages
