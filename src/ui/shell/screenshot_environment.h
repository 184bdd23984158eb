#pragma once
// The screenshot-mode switch: the environment variable TESSORA_SNAPSHOT, a folder path.
#include <QString>
#include <optional>

namespace ScreenshotEnvironment {
inline constexpr const char* variable = "TESSORA_SNAPSHOT";
// The variable's value when it is set, the empty string included.
std::optional<QString> folder();
}
