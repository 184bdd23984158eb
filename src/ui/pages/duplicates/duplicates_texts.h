#pragma once
// The duplicates page's texts built from counts and byte amounts.
#include <QString>
#include <cstdint>

#include "core/finders/duplicate_group.h"

namespace DuplicatesTexts {

// "3 exemplaires · 1,2 Mo chacun · 2,4 Mo récupérables"
QString sectionCaption(const DuplicateGroup& group);
// "4 groupes · 12,5 Mo en double"
QString summary(std::size_t groups, std::int64_t wasted);
// "Supprimer 2,4 Mo"
QString deleteLabel(std::int64_t selectedSize);
// "Mettre 2 copie(s) à la Corbeille ?"
QString confirmTitle(std::size_t selected);
QString confirmMessage();
QString confirmAction();

} // namespace DuplicatesTexts
