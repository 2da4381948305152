#include "Library/Gr2Reader/Oodle1Model.h"

#include "Library/Gr2Reader/SlotHalving.h"

#include <algorithm>
#include <utility>

namespace {

constexpr u32 ESCAPE_START = 4;
constexpr u32 FIRST_REBUILD = 8;
constexpr u32 FIRST_INTERVAL = 4;
constexpr u32 NEW_SLOT_COUNT = 2;
constexpr u32 REVIVED_ESCAPE = 1;

}  // namespace

void Oodle1Model::Open(u32 largestValue, u32 alphabetSize) {
    alphabet = alphabetSize;
    seen = 0;
    tableSeen = 0;
    counts.assign(alphabetSize + 1, 0);
    values.assign(alphabetSize + 1, 0);
    table.assign(alphabetSize + 2, TABLE_END);
    table[0] = TABLE_BASE;
    counts[ESCAPE] = ESCAPE_START;
    total = ESCAPE_START;
    nextRebuild = FIRST_REBUILD;
    interval = FIRST_INTERVAL;
    // Models of many values rescale later and rebuild less often.
    rescaleLimit = std::clamp<u64>(u64{largestValue} * 32, 256, 15160);
    largestInterval = u64{largestValue} * 2 < 128 ? 128 : std::min<u64>(u64{largestValue} * 2, rescaleLimit / 2 - 32);
}

u32 Oodle1Model::SlotAt(u32 target) const {
    // The last slot whose start does not pass the target; the table's end passes every one.
    const auto end = table.begin() + tableSeen + 1;
    return static_cast<u32>(std::upper_bound(table.begin(), end, target + TABLE_BASE) - table.begin()) - 1;
}

bool Oodle1Model::AddSlot(u32& slot) {
    if (seen >= alphabet) {
        return false;
    }
    slot = ++seen;
    Add(slot, NEW_SLOT_COUNT);
    if (seen == alphabet) {
        total -= counts[ESCAPE];
        counts[ESCAPE] = 0;
    }
    return true;
}

void Oodle1Model::Rebuild() {
    if (nextRebuild >= rescaleLimit) {
        Rescale();
    }
    UpdateTable();
}

void Oodle1Model::Rescale() {
    counts[ESCAPE] /= 2;
    total = counts[ESCAPE];
    const SlotHalving::Result halved = SlotHalving::Run(counts, values, seen);
    total += halved.total;
    if (halved.strongestCount > 0 && seen > 0 && halved.strongest != seen) {
        std::swap(counts[halved.strongest], counts[seen]);
        std::swap(values[halved.strongest], values[seen]);
    }
    if (seen < alphabet && counts[ESCAPE] == 0) {
        counts[ESCAPE] = REVIVED_ESCAPE;
        total += REVIVED_ESCAPE;
    }
}

void Oodle1Model::UpdateTable() {
    // The total is never 0 here: a rebuild is due at a total of 8 or more, and a rescale that
    // drops every slot gives the escape back (a model of no values fails before its rebuild).
    const u32 scale = 131072 / total;
    table[0] = TABLE_BASE;
    for (u32 slot = 0; slot <= seen; ++slot) {
        table[slot + 1] = table[slot] + ((counts[slot] * scale) >> 3);
    }
    // The last slot takes what the rounding left over.
    table[seen + 1] = TABLE_END;
    if (interval * 2 <= largestInterval) {
        interval *= 2;
        nextRebuild = total + interval;
    } else {
        nextRebuild = total + largestInterval;
    }
    tableSeen = seen;
}
