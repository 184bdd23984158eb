#pragma once
// The order results are given in: size, largest first, then walk order.
#include <cstdint>
#include <vector>

#include "core/finders/inventory.h"

namespace finders {

// Indices of the inventory's files, largest first; equal sizes in walk order.
std::vector<std::uint32_t> sizeThenWalkOrder(const Inventory& inventory);

} // namespace finders
