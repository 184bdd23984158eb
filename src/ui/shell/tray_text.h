#pragma once
// The free-space text of the menu-bar extra, drawn into the tray icon and used as its tooltip.
#include <QString>
#include <cstdint>

namespace TrayText {
// Decimal gigabytes with a decimal comma: one decimal below 100 ("45,3 Go", "100,0 Go" for
// 99.96 GB), none from 100 up ("246 Go").
QString freeSpace(std::int64_t diskFree);
}
