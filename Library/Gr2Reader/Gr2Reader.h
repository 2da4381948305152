#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"
#include "Library/Gr2Reader/Gr2File.h"
#include "Library/Gr2Reader/Gr2Structures.h"

#include <memory>
#include <vector>

class Gr2FileReader;

// The reading road of a model file: the magic value and header, each section loaded (and
// decompressed) into its own block, byte-reversed when the file comes from a platform of the
// other byte order, pointers resolved through the fix-up tables in two phases, mixed-width
// objects repaired through the marshalling tables, and the root handed out as this version's
// file information.
//
// Every stored table is checked before it is used: section records against the file and
// their own sizes, fix-ups and marshalling records against the sections, the object tree
// against the loaded memory. A damaged file is reported and answers null; nothing is read or
// written outside what was loaded. Files whose pointers are of the other size (the console's
// own files have 32-bit pointers) take a road of their own: their sections are rebuilt in this
// host's layout (PlatformConversion) before the fix-ups, which is slow.
class Gr2Reader {
public:
    using Fixups = std::vector<u8>;

    static std::unique_ptr<Gr2File> ReadEntireFileFromReader(Gr2FileReader& reader);
    // Magic value, header and empty section slots; no section is loaded.
    static std::unique_ptr<Gr2File> ReadPartialFileFromReader(Gr2FileReader& reader);
    // Loads one section into memory, or a fresh block when memory is null.
    static bool ReadFileSectionInPlace(Gr2FileReader& reader, Gr2File& file, int index, void* memory);
    static bool ReadFileSection(Gr2FileReader& reader, Gr2File& file, int index);
    // The rest of the road for a file whose pointers are of another size: every section loaded
    // in the file's own byte order, rebuilt in this host's layout with new tables, then fixed
    // up. False (reported) when the file cannot be rebuilt.
    static bool ReadRestOfFileFromReaderPointerSize(Gr2FileReader& reader, Gr2File& file);
    // A section's fix-up and marshalling tables, in this host's order; empty when there are none.
    // False when a table cannot be read whole or a record points outside the file's sections.
    static bool LoadFixupArray(Gr2FileReader& reader, const Gr2File& file, int index, Fixups& fixups);
    static bool LoadMarshallingArray(Gr2FileReader& reader, const Gr2File& file, int index, Fixups& records);
    static bool FixupFileSectionPhase1(Gr2File& file, int index, const Fixups& fixups);
    static bool FixupFileSectionPhase2(Gr2FileReader& reader, Gr2File& file, int index, const Fixups& fixups);
    // count bytes at position into buffer, reversed as 32-bit words when asked; true when all
    // of them were there.
    static bool ReadAt(u32 position, Gr2FileReader& reader, bool reversed, u32 count, void* buffer);

    // The root as this version's file information: the stored root when its type tag is this
    // version's, else a converted copy made once. Null for a damaged tree.
    static Gr2FileInfo* GetFileInfo(Gr2File& file);
    // The stored root's type and object; nulls when a reference points outside the sections.
    static Variant GetDataTreeFromFile(const Gr2File& file);
    static u32 GetFileTypeTag(const Gr2File& file);
};
