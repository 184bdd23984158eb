#pragma once
// The duplicates page's texts built from counts and byte amounts.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/finders/duplicate_finder.h"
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
// The files a search left out, a line each ("~/Téléchargements/a.bin : Non comparé, …"), the
// home folder written "~"; past the first `shown`, one line "… et 12 autres fichiers non
// comparés" tells how many more.
std::vector<std::string> leftOutLines(const std::vector<DuplicateFinder::LeftOut>& files, const std::string& home,
                                      std::size_t shown = 3);

} // namespace DuplicatesTexts
