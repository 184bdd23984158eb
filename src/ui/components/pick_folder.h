#pragma once
// The folder chooser of the large-files and duplicates pages. GUI thread only.
#include <optional>
#include <string>

class QWidget;

namespace FS {
// Lets the user choose one folder, starting at `start` (the chooser's default when none);
// the confirm button reads "Choisir". Nothing when the user cancels.
std::optional<std::string> pickFolder(const std::optional<std::string>& start = std::nullopt,
                                      QWidget* parent = nullptr);
}
