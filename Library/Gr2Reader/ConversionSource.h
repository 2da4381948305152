#pragma once
#include "Library/Gr2Reader/FixupIndex.h"
#include "Library/Gr2Reader/Gr2File.h"

#include <vector>

// The raw sections of a file whose pointers are of another size, as loaded: in the file's own
// byte order, pointers not yet written. A stored pointer field is only a place; where it points
// is its section's fix-up record for that place. Every read is of bytes the caller has first
// checked to lie inside their section (Contains).
class ConversionSource {
public:
    // A place in the source: section index and byte offset.
    struct Ref {
        u32 section = 0;
        u32 offset = 0;

        Ref operator+(u64 bytes) const { return {section, static_cast<u32>(offset + bytes)}; }
    };

    // fixups: each section's table in this host's order.
    ConversionSource(const Gr2File& file, u32 pointerSize, bool littleEndian, const std::vector<std::vector<u8>>& fixups);

    u32 PointerBytes() const { return pointerBytes; }
    // Whether the numbers are stored in the other byte order than this host's.
    bool IsReversed() const { return reversed; }
    // A definition record: Type, Name, ReferenceType, ArrayWidth, Extra[3], Ignored.
    u32 RecordSize() const { return 20 + 3 * pointerBytes; }
    u32 NameOffset() const { return 4; }
    u32 ReferenceTypeOffset() const { return 4 + pointerBytes; }
    u32 ArrayWidthOffset() const { return 4 + 2 * pointerBytes; }

    // True when [at, at + bytes) lies inside a loaded section.
    bool Contains(Ref at, u64 bytes) const;
    // The length of the zero-terminated text at `at`; false when it is not terminated inside
    // its section.
    bool TextLength(Ref at, u32& length) const;

    u8 Load8(Ref at) const { return Bytes(at)[0]; }
    u16 Load16(Ref at) const;
    u32 Load32(Ref at) const;
    // The low 32 bits of a pointer field (where a text's database hash is kept).
    u32 LowWord(Ref field) const;
    const u8* Bytes(Ref at) const { return file.Section(static_cast<int>(at.section)) + at.offset; }

    // Where the pointer stored at the field points; false when the field has no fix-up or it
    // points into a section that is not loaded (a null pointer).
    bool Target(Ref field, Ref& target) const;

private:
    const Gr2File& file;
    u32 pointerBytes;
    bool reversed;
    std::vector<FixupIndex> indices;
};
