/*
 * Builds the new sections in two passes of the same walk: measuring only advances each area's
 * fill, and writing puts bytes into zeroed buffers sized from that fill and records fix-ups and
 * marshalling entries. StartWriting must come between the passes, and WritingMatchesMeasure tells
 * whether the second pass reserved exactly what the first did. Places stay as section, area and
 * offset until Flatten, because an area's final start depends on the fills of the areas before it.
 * Flatten then joins each section's three areas into one aligned block and encodes the recorded
 * places as table records.
 */
#include "Library/Gr2Reader/ConvertedSections.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace Gr2Format;

namespace {

// Rounds up to a multiple of alignment, which must not be zero: AlignSize(10, 16) is 16 and
// AlignSize(32, 16) stays 32.
u64 AlignSize(u64 size, u32 alignment) { return (size + alignment - 1) / alignment * alignment; }

}  // namespace

ConvertedSections::ConvertedSections(std::vector<u32> alignments) {
    sections.resize(alignments.size());
    for (std::size_t i = 0; i < alignments.size(); ++i) {
        sections[i].alignment = alignments[i];
    }
}

void ConvertedSections::StartWriting() {
    for (Section& section : sections) {
        for (int area = 0; area < 3; ++area) {
            // The fill the measuring run reached becomes the ceiling Reserve enforces and the size
            // of the zeroed buffer; fill restarts at zero so the writing run hands out the same
            // offsets.
            section.measured[area] = section.fill[area];
            section.areas[area].assign(section.fill[area], 0);
            section.fill[area] = 0;
        }
    }
    // Fix-ups and marshalling entries are kept only from the writing run.
    fixups.clear();
    marshalls.clear();
    writing = true;
}

bool ConvertedSections::WritingMatchesMeasure() const {
    for (const Section& section : sections) {
        for (int area = 0; area < 3; ++area) {
            if (section.fill[area] != section.measured[area]) {
                return false;
            }
        }
    }
    return true;
}

bool ConvertedSections::Reserve(u32 index, u32 area, u64 bytes, bool align, Ref& at) {
    Section& section = sections[index];
    // Example: alignment 16, fill 10 and align set give start 16; reserving 8 bytes leaves fill 24
    // and returns offset 16.
    const u64 start = align ? AlignSize(section.fill[area], section.alignment) : section.fill[area];
    u64 total = bytes;
    // total estimates the whole section after this reservation with every area rounded up to the
    // alignment, so the size check includes the padding LayOut puts between areas.
    for (int a = 0; a < 3; ++a) {
        total += AlignSize(a == static_cast<int>(area) ? start : section.fill[a], section.alignment);
    }
    // In the writing run a reservation past the measured size fails as well, because the zeroed
    // buffer ends there.
    if (total > MAX_SECTION_SIZE || (writing && start + bytes > section.measured[area])) {
        return false;
    }
    section.fill[area] = start + bytes;
    at = {index, area, static_cast<u32>(start)};
    return true;
}

u8* ConvertedSections::Bytes(Ref at) {
    return writing ? sections[at.section].areas[at.area].data() + at.offset : nullptr;
}

void ConvertedSections::Write(Ref at, const void* bytes, u32 count) {
    // An empty area has no memory to point at, even for nothing.
    if (writing && count != 0) {
        std::memcpy(sections[at.section].areas[at.area].data() + at.offset, bytes, count);
    }
}

void ConvertedSections::AddFixup(Ref from, Ref to) {
    // Recorded only while writing, so the measuring run leaves the lists empty and each place is
    // listed once.
    if (writing) {
        fixups.push_back({from, to});
    }
}

void ConvertedSections::AddMarshalling(Ref objects, Ref type, u32 count) {
    if (writing) {
        marshalls.push_back({objects, type, count});
    }
}

void ConvertedSections::LayOut(Section& section) const {
    // Areas go 32-bit, then 16-bit, then bytes, each started on the alignment; e.g. alignment 4
    // and fills 10, 6 and 3 give starts 0, 12 and 20 and size 24.
    section.starts[AREA_32] = 0;
    section.starts[AREA_16] = static_cast<u32>(AlignSize(section.fill[AREA_32], section.alignment));
    section.starts[AREA_8] = static_cast<u32>(AlignSize(section.starts[AREA_16] + section.fill[AREA_16], section.alignment));
    section.size = static_cast<u32>(AlignSize(section.starts[AREA_8] + section.fill[AREA_8], section.alignment));
}

// Meaningful only after LayOut has set starts, which Flatten does for each section before encoding
// any record.
u32 ConvertedSections::Final(Ref at) const { return sections[at.section].starts[at.area] + at.offset; }

bool ConvertedSections::Flatten(Gr2File& file, std::vector<std::vector<u8>>& fixupTables,
                                std::vector<std::vector<u8>>& marshallTables) {
    std::vector<Gr2File::Block> blocks(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Section& section = sections[i];
        LayOut(section);
        // An empty section keeps a null block, which still replaces the old one in the file below.
        if (section.size == 0) {
            continue;
        }
        // Blocks are aligned to at least 16 bytes, and aligned_alloc needs a size that is a
        // multiple of the alignment, hence the rounding.
        const std::size_t alignment = std::max<std::size_t>(16, section.alignment);
        blocks[i].reset(static_cast<u8*>(std::aligned_alloc(alignment, AlignSize(section.size, alignment))));
        if (blocks[i] == nullptr) {
            Error("%s(%d): WriteFixupsAndFlattenSections: Failed to create flattened array (attempting: %d", __FILE__,
                  __LINE__, static_cast<int>(section.size));
            return false;
        }
        // Zeroing covers the gaps between areas and the tail after the last one.
        std::memset(blocks[i].get(), 0, AlignSize(section.size, alignment));
        for (int area = 0; area < 3; ++area) {
            if (!section.areas[area].empty()) {
                std::memcpy(blocks[i].get() + section.starts[area], section.areas[area].data(), section.areas[area].size());
            }
        }
    }
    fixupTables.assign(sections.size(), {});
    marshallTables.assign(sections.size(), {});
    for (const Fixup& fixup : fixups) {
        std::vector<u8>& table = fixupTables[fixup.from.section];
        // A fix-up record is three host-order words: the pointer's final offset, the target
        // section and the target's final offset, filed under the section that holds the pointer.
        const u32 record[3] = {Final(fixup.from), fixup.to.section, Final(fixup.to)};
        table.insert(table.end(), reinterpret_cast<const u8*>(record), reinterpret_cast<const u8*>(record) + sizeof record);
    }
    for (const Marshalling& marshalling : marshalls) {
        std::vector<u8>& table = marshallTables[marshalling.objects.section];
        // A marshalling record is four words: count, the objects' final offset, the type's section
        // and the type's final offset, filed under the objects' section.
        const u32 record[4] = {marshalling.count, Final(marshalling.objects), marshalling.type.section,
                               Final(marshalling.type)};
        table.insert(table.end(), reinterpret_cast<const u8*>(record), reinterpret_cast<const u8*>(record) + sizeof record);
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const int index = static_cast<int>(i);
        file.SetSection(index, std::move(blocks[i]));
        file.SetMarshalled(index, false);
        file.SetSectionWord(index, SECTION_EXPANDED_SIZE, sections[i].size);
        file.SetSectionWord(index, SECTION_START_16BIT, sections[i].starts[AREA_16]);
        file.SetSectionWord(index, SECTION_START_8BIT, sections[i].starts[AREA_8]);
        // Counts are table bytes over the record size, matching the records appended above.
        file.SetSectionWord(index, SECTION_FIXUP_COUNT, static_cast<u32>(fixupTables[i].size() / FIXUP_RECORD_SIZE));
        file.SetSectionWord(index, SECTION_MARSHALL_COUNT, static_cast<u32>(marshallTables[i].size() / MARSHALL_RECORD_SIZE));
    }
    return true;
}
