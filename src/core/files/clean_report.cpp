#include "core/files/clean_report.h"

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
