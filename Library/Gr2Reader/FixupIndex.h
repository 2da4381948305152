#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// One section's pointer fix-ups found by the offset they are written at. A file whose pointers
// are of another size is rebuilt by following its stored pointers, and a stored pointer is only
// a fix-up record: looking each one up by scanning the table would make the rebuild quadratic
// in the number of pointers, so the table is sorted once.
class FixupIndex {
public:
    struct Target {
        u32 section;
        u32 offset;
    };

    // table: the section's fix-up records in this host's order (FromOffset, section, offset).
    explicit FixupIndex(const std::vector<u8>& table);

    // The target of the first record written at fromOffset; null when the field has none.
    const Target* Find(u32 fromOffset) const;

private:
    struct Entry {
        u32 from;
        Target to;
    };
    std::vector<Entry> entries;
};
