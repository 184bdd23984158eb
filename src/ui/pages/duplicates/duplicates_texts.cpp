/*
 * Builds the duplicates page's French texts from counts and byte amounts, writing sizes through
 * Fmt::bytes and paths through Fmt::shownPath.
 */
#include "ui/pages/duplicates/duplicates_texts.h"

#include "core/files/fmt.h"
#include "core/files/display_path.h"

namespace DuplicatesTexts {

namespace {
QString bytes(std::int64_t count) { return QString::fromStdString(Fmt::bytes(count)); }
}

QString sectionCaption(const DuplicateGroup& group) {
    // The recoverable amount comes from the group's wastedBytes and the count from its file list,
    // with the single-copy size in between.
    return QString::number(group.files.size()) + QStringLiteral(" exemplaires · ") + bytes(group.size) +
           QStringLiteral(" chacun · ") + bytes(group.wastedBytes()) + QStringLiteral(" récupérables");
}

QString summary(std::size_t groups, std::int64_t wasted) {
    return QString::number(groups) + QStringLiteral(" groupes · ") + bytes(wasted) + QStringLiteral(" en double");
}

QString deleteLabel(std::int64_t selectedSize) { return QStringLiteral("Supprimer ") + bytes(selectedSize); }

QString confirmTitle(std::size_t selected) {
    return QStringLiteral("Mettre ") + QString::number(selected) + QStringLiteral(" copie(s) à la Corbeille ?");
}

QString confirmMessage() { return QStringLiteral("Au moins un exemplaire de chaque fichier est toujours conservé."); }

QString confirmAction() { return QStringLiteral("Mettre à la Corbeille"); }

std::vector<std::string> leftOutLines(const std::vector<DuplicateFinder::LeftOut>& files, const std::string& home,
                                      std::size_t shown) {
    std::vector<std::string> lines;
    // A folder of many unreadable files would otherwise make as many lines.
    const std::size_t listed = files.size() > shown + 1 ? shown : files.size();
    for (std::size_t i = 0; i < listed; ++i)
        lines.push_back(Fmt::shownPath(files[i].path, home) + " : " + files[i].reason);
    // The count line is added only when some files were held back.
    if (listed < files.size())
        lines.push_back("… et " + std::to_string(files.size() - listed) + " autres fichiers non comparés");
    return lines;
}

} // namespace DuplicatesTexts
