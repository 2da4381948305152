/*
 * Copies a section's fix-up records into a sorted array, so the target written at a given offset
 * is found by binary search instead of a scan of the raw table.
 */
#include "Library/Gr2Reader/FixupIndex.h"

#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Format.h"

#include <algorithm>

using Gr2Bytes::Load;

FixupIndex::FixupIndex(const std::vector<u8>& table) {
    entries.reserve(table.size() / Gr2Format::FIXUP_RECORD_SIZE);
    // Only whole 12-byte records are taken, and a shorter trailing remainder is dropped.
    for (std::size_t at = 0; at + Gr2Format::FIXUP_RECORD_SIZE <= table.size(); at += Gr2Format::FIXUP_RECORD_SIZE) {
        const u8* record = table.data() + at;
        entries.push_back({Load<u32>(record), {Load<u32>(record + 4), Load<u32>(record + 8)}});
    }
    // Stable: of two records for one field the first counts, as a scan from the start finds it.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.from < b.from; });
}

const FixupIndex::Target* FixupIndex::Find(u32 fromOffset) const {
    const auto found = std::lower_bound(entries.begin(), entries.end(), fromOffset,
                                        [](const Entry& e, u32 offset) { return e.from < offset; });
    // lower_bound lands on the first entry with this offset, which the stable sort kept in table
    // order. Any other entry, or the end, gives null.
    return found != entries.end() && found->from == fromOffset ? &found->to : nullptr;
}
