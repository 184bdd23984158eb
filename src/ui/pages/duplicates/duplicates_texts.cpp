#include "ui/pages/duplicates/duplicates_texts.h"

#include "core/files/fmt.h"

namespace DuplicatesTexts {

namespace {
QString bytes(std::int64_t count) { return QString::fromStdString(Fmt::bytes(count)); }
}

QString sectionCaption(const DuplicateGroup& group) {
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

} // namespace DuplicatesTexts
