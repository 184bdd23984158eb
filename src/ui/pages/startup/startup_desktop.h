#pragma once
// The desktop services the startup page uses, replaceable so tests reach no file manager.
#include <QIcon>
#include <QString>
#include <functional>
#include <string>

struct StartupDesktop {
    std::function<void(const std::string& path)> reveal;  // show the file selected in the file manager
    std::function<void(const QString& url)> openUrl;      // hand a link to the desktop
    std::function<QIcon(const std::string& path)> fileIcon;

    // The desktop's own services.
    static StartupDesktop system();
};
