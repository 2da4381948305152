/*
 * Reads the raw sections of a file stored with another pointer size. It checks bounds against each
 * section's expanded size and loads 8-, 16- and 32-bit numbers, swapped into host order when the
 * file's order differs. Pointer targets come from a fix-up index built per section from the tables
 * handed to the constructor.
 */
#include "Library/Gr2Reader/ConversionSource.h"

#include "Library/Gr2Reader/Gr2Bytes.h"

#include <bit>
#include <cstring>

ConversionSource::ConversionSource(const Gr2File& file, u32 pointerSize, bool littleEndian,
                                   const std::vector<std::vector<u8>>& fixups)
    : file(file), pointerBytes(pointerSize / 8), reversed(littleEndian != (std::endian::native == std::endian::little)) {
    // One index per section, in section order, so Target picks a field's index by its section
    // number.
    indices.reserve(fixups.size());
    for (const std::vector<u8>& table : fixups) {
        indices.emplace_back(table);
    }
}

bool ConversionSource::Contains(Ref at, u64 bytes) const {
    // A section number out of range or a section that is not loaded contains nothing.
    if (!file.IsValidSectionIndex(at.section) || file.Section(static_cast<int>(at.section)) == nullptr) {
        return false;
    }
    const u64 size = file.ExpandedSize(static_cast<int>(at.section));
    // Written as a subtraction so offset plus bytes cannot overflow: with size 100 and offset 96,
    // four bytes fit and five do not.
    return at.offset <= size && bytes <= size - at.offset;
}

bool ConversionSource::TextLength(Ref at, u32& length) const {
    if (!Contains(at, 1)) {
        return false;
    }
    const std::size_t room = file.ExpandedSize(static_cast<int>(at.section)) - at.offset;
    // The search for the terminator stops at the section's end, so an unterminated text is refused
    // rather than read past.
    const void* end = std::memchr(Bytes(at), 0, room);
    if (end == nullptr) {
        return false;
    }
    length = static_cast<u32>(static_cast<const u8*>(end) - Bytes(at));
    return true;
}

u16 ConversionSource::Load16(Ref at) const {
    const u16 value = Gr2Bytes::Load<u16>(Bytes(at));
    return reversed ? Gr2Bytes::Swap16(value) : value;
}

u32 ConversionSource::Load32(Ref at) const {
    const u32 value = Gr2Bytes::Load<u32>(Bytes(at));
    return reversed ? Gr2Bytes::Swap32(value) : value;
}

u32 ConversionSource::LowWord(Ref field) const {
    // A big-endian pointer keeps its low half in its last four bytes.
    const bool bigEndian = reversed == (std::endian::native == std::endian::little);
    return Load32(bigEndian ? field + (pointerBytes - 4) : field);
}

bool ConversionSource::Target(Ref field, Ref& target) const {
    if (field.section >= indices.size()) {
        return false;
    }
    // A fix-up is looked up by the field's offset in the table of the section that holds the
    // field.
    const FixupIndex::Target* found = indices[field.section].Find(field.offset);
    // A pointer into a section that is not loaded is null, as the fix-ups make it.
    if (found == nullptr || !file.IsValidSectionIndex(found->section) ||
        file.Section(static_cast<int>(found->section)) == nullptr) {
        return false;
    }
    target = {found->section, found->offset};
    return true;
}
