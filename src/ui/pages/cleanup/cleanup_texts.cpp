/*
 * Builds the cleaner page's French strings by joining fixed phrases with sizes from Fmt::bytes and
 * counts from QString::number. Each function is stateless and can be called in any order.
 */
#include "ui/pages/cleanup/cleanup_texts.h"

#include "core/files/display_path.h"
#include "core/files/fmt.h"

namespace {
// Every size shown on the page goes through this one helper, so they all share Fmt's formatting.
QString bytes(std::int64_t count) { return QString::fromStdString(Fmt::bytes(count)); }
}

namespace CleanupTexts {

QString selection(std::int64_t total) { return QStringLiteral("Sélection : ") + bytes(total); }

// The count is written as given, so `hidden` 1 still reads "+ 1 autres éléments".
QString moreItems(std::size_t hidden) {
    return QStringLiteral("+ ") + QString::number(hidden) + QStringLiteral(" autres éléments");
}

QString confirmTitle(std::int64_t total) { return QStringLiteral("Nettoyer ") + bytes(total) + QStringLiteral(" ?"); }

// `permanent` picks the wording that says the Trash is emptied too; otherwise items are only moved
// to the Trash.
QString confirmAction(bool permanent) {
    return permanent ? QStringLiteral("Nettoyer (vide aussi la Corbeille)") : QStringLiteral("Nettoyer");
}

QString confirmMessage(bool permanent) {
    return permanent ? QStringLiteral("Le vidage de la Corbeille est irréversible. Le reste est déplacé dans la "
                                      "Corbeille. Fermez les applis concernées avant de continuer.")
                     : QStringLiteral("Les éléments sélectionnés seront déplacés dans la Corbeille. Fermez les "
                                      "applis concernées avant de continuer.");
}

// Fmt::shownName's result is converted as is, so the row gets a single-line name.
QString itemName(const std::string& path) { return QString::fromStdString(Fmt::shownName(path)); }

} // namespace CleanupTexts
