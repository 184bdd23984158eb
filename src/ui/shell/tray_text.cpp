/*
 * Formats free disk space as the text of the menu-bar extra.
 */
#include "ui/shell/tray_text.h"

namespace TrayText {

QString freeSpace(std::int64_t diskFree) {
    // Decimal units: 45 300 000 000 bytes gives 45.3.
    const double gigabytes = double(diskFree) / 1'000'000'000.0;
    QString text = gigabytes >= 100 ? QString::asprintf("%.0f Go", gigabytes) : QString::asprintf("%.1f Go", gigabytes);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace TrayText
