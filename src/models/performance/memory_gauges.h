#pragma once
// The four figures at the top of the performance page, from a memory snapshot and the
// processor load: memory in use, processor, application memory and compressed memory.
#include <QString>
#include <array>
#include <cstdint>

#include "core/sampling/memory_stats.h"

struct GaugeFigure {
    QString title;
    double value = 0;  // the ring's fill, 0 to 1 for sound figures
    QString main;
    QString sub;
};

namespace MemoryGauges {
// Application, wired and compressed memory, kept within 64 bits.
std::uint64_t used(const MemoryStats& stats);
// A whole percentage, truncated: "28 %" for 0.28999.
QString percent(double fraction);
// The byte text of an unsigned count, capped at the largest signed 64-bit value.
QString bytes(std::uint64_t count);

// "Mémoire", "Processeur", "Applis", "Compressée", in that order.
std::array<GaugeFigure, 4> figures(const MemoryStats& stats, double cpu);
}
