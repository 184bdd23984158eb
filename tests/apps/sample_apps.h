#pragma once
// The applications the uninstaller's tests start from, on a fake Mac: Photo Booth in /Applications
// with a cache and preferences left in the user's Library, Chess and Calculator in ~/Applications.
#include <string>

#include "apps/mac_layout.h"

struct SampleApps {
    MacLayout mac;
    std::string photo = mac.bundle(mac.systemApps(), "Photo Booth.app",
                                   {{"CFBundleIdentifier", "com.example.photobooth"}, {"CFBundleShortVersionString", "13"}});
    std::string chess = mac.bundle(mac.userApps(), "Chess.app", {{"CFBundleIdentifier", "org.example.chess"}});
    std::string calc = mac.bundle(mac.userApps(), "Calculator.app", {});
    std::string photoCache = mac.libraryFolder("Caches/com.example.photobooth", 30000);
    std::string photoPrefs = mac.libraryFile("Preferences/com.example.photobooth.plist", 10);
};
