#pragma once
#include "Library/Gr2Reader/Gr2File.h"

#include <vector>

// The new sections of a file rebuilt for this host's pointers, made in two runs of one walk:
// the measuring run only counts how much each of a section's three width areas (32-bit, 16-bit,
// bytes) receives; the writing run fills zeroed areas of exactly those sizes and records the
// pointer fix-ups and mixed-width objects. Flattening then lays each section's areas one after
// the other and turns the recorded places into the section's new fix-up and marshalling tables.
class ConvertedSections {
public:
    enum Area : u32 { AREA_32 = 0, AREA_16 = 1, AREA_8 = 2 };

    // A place in a new section: section, area, offset inside the area.
    struct Ref {
        u32 section = 0;
        u32 area = AREA_32;
        u32 offset = 0;

        Ref operator+(u64 bytes) const { return {section, area, static_cast<u32>(offset + bytes)}; }
    };

    // alignments: each section's, which its areas and aligned objects are rounded to.
    explicit ConvertedSections(std::vector<u32> alignments);

    // Ends the measuring run: every area gets a zeroed block of the size it measured.
    void StartWriting();
    bool IsWriting() const { return writing; }
    // True when the writing run laid out exactly what the measuring run measured.
    bool WritingMatchesMeasure() const;

    // bytes at the end of an area (its fill first rounded up to the section's alignment when
    // asked); false when the section would grow beyond any a file can hold.
    bool Reserve(u32 section, u32 area, u64 bytes, bool align, Ref& at);

    // The bytes of a reserved place in the writing run; null in the measuring run.
    u8* Bytes(Ref at);
    // Writing run only; the measuring run ignores them.
    void Write(Ref at, const void* bytes, u32 count);
    void Write16(Ref at, u16 value) { Write(at, &value, 2); }
    void Write32(Ref at, u32 value) { Write(at, &value, 4); }
    void Write64(Ref at, u64 value) { Write(at, &value, 8); }
    void AddFixup(Ref from, Ref to);
    void AddMarshalling(Ref objects, Ref type, u32 count);

    // A new section's block and tables replace the old one's in the file; the section records
    // get the new sizes, area starts and table counts. False (reported) when a block cannot be
    // had.
    bool Flatten(Gr2File& file, std::vector<std::vector<u8>>& fixups, std::vector<std::vector<u8>>& marshalls);
    // Where a place ends up in its flattened section.
    u32 Final(Ref at) const;

private:
    struct Fixup {
        Ref from;
        Ref to;
    };
    struct Marshalling {
        Ref objects;
        Ref type;
        u32 count;
    };
    struct Section {
        u32 alignment;
        u64 fill[3] = {0, 0, 0};
        u64 measured[3] = {0, 0, 0};
        std::vector<u8> areas[3];
        u32 starts[3] = {0, 0, 0};
        u32 size = 0;
    };

    void LayOut(Section& section) const;

    std::vector<Section> sections;
    std::vector<Fixup> fixups;
    std::vector<Marshalling> marshalls;
    bool writing = false;
};
