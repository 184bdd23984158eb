/*
 * Fills a StartupDesktop with lambdas, each forwarding its call to the matching Desktop service.
 */
#include "ui/pages/startup/startup_desktop.h"

#include "ui/desktop/desktop_services.h"

StartupDesktop StartupDesktop::system() {
    StartupDesktop desktop;
    desktop.reveal = [](const std::string& path) { Desktop::reveal(path); };
    desktop.openUrl = [](const QString& url) { Desktop::openUrl(url); };
    desktop.fileIcon = [](const std::string& path) { return Desktop::fileIcon(path); };
    return desktop;
}
