/*
 * Gives the order of result indices: a cheap sort by size, largest first, then walk order only
 * within each run of equal sizes.
 */
#include "core/finders/walk_order.h"

#include <algorithm>
#include <numeric>

namespace finders {

std::vector<std::uint32_t> sizeThenWalkOrder(const Inventory& inventory) {
    std::vector<std::uint32_t> order(inventory.files.size());
    std::iota(order.begin(), order.end(), 0u);
    // Sizes first (cheap), then walk order only among equal sizes.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return inventory.files[a].size > inventory.files[b].size;
    });
    // Each run spans indices of equal size. Runs of one are left as they are, so the walk-order
    // comparison is paid only where sizes tie.
    for (auto run = order.begin(); run != order.end();) {
        auto end = std::find_if(run, order.end(), [&](std::uint32_t i) {
            return inventory.files[i].size != inventory.files[*run].size;
        });
        if (end - run > 1)
            std::sort(run, end, [&](std::uint32_t a, std::uint32_t b) {
                return inventory.compareWalkOrder(inventory.files[a], inventory.files[b]) < 0;
            });
        run = end;
    }
    return order;
}

} // namespace finders
