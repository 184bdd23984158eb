#pragma once
// One scanned junk category. `id` identifies it; only `items` and `selected` change after a scan.
#include <string>
#include <vector>

#include "core/junk/clean_item.h"

struct CleanCategory {
    std::string id;
    std::string title;
    std::string icon;
    std::string detail;
    bool permanent = false;          // items are deleted for good instead of moved to the Trash
    std::vector<CleanItem> items;    // largest first after a scan
    bool selected = false;           // takes part in the next clean
    // Places the scan left out because they are not the user's own, each as a French line that
    // names the place and says why ("… : un autre utilisateur peut modifier ce dossier").
    std::vector<std::string> skipped;
};
