/*
 * Reads the screenshot folder, keeping an unset variable apart from one set to an empty string.
 */
#include "ui/shell/screenshot_environment.h"

#include <QtGlobal>

namespace ScreenshotEnvironment {

std::optional<QString> folder() {
    if (!qEnvironmentVariableIsSet(variable)) return std::nullopt;
    return qEnvironmentVariable(variable);
}

} // namespace ScreenshotEnvironment
