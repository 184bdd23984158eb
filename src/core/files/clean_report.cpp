#include "core/files/clean_report.h"

#include <algorithm>

#include "core/files/display_name.h"
#include "core/files/fmt.h"

std::string CleanReport::failureSentence() const {
    if (errors.empty()) return {};
    return std::to_string(errors.size()) + " élément(s) n'ont pas pu être supprimés.";
}

std::string CleanReport::summary() const {
    std::string text = std::to_string(count) + " élément(s) supprimé(s), " + Fmt::bytes(freed) + " libérés.";
    if (!errors.empty()) text += " " + failureSentence();
    return text;
}

std::string CleanReport::details(const std::string& headline) const {
    if (errors.empty()) return {};
    std::string text = headline;
    const std::size_t listed = std::min(errors.size(), listedErrors);
    // Each failure stays one line in reading order, whatever the name it holds.
    for (std::size_t i = 0; i < listed; ++i) text += "\n" + Text::oneLine(errors[i]);
    // Thousands of failed cache entries would make a tooltip taller than the screen.
    if (const std::size_t more = errors.size() - listed; more > 0)
        text += "\n… et " + std::to_string(more) + " autre(s)";
    return text;
}
