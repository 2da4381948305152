/*
 * Reads a model file through a Gr2FileReader. The magic value and header are checked and turned
 * into a Gr2File, and each section is read, decompressed if needed, into an aligned block. Pointer
 * fix-ups, plus marshalling for files of the other byte order, then make the sections usable in
 * place. Each offset and size read from the file is checked against the file length or a section's
 * expanded size before memory is set aside or written. Files with another pointer size are first
 * rebuilt by PlatformConversion, whose tables replace the stored ones. GetFileInfo checks the
 * object tree once and converts an older layout.
 */
#include "Library/Gr2Reader/Gr2Reader.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/DecompressDispatch.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2FileReader.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/MagicValue.h"
#include "Library/Gr2Reader/PlatformConversion.h"
#include "Library/Gr2Reader/TreeCheck.h"
#include "Library/Gr2Reader/TreeConverter.h"
#include "Library/Gr2Reader/TypeCheck.h"

#include <algorithm>
#include <cstring>
#include <functional>

using namespace Gr2Format;
using Gr2Bytes::Load;

namespace {

// The comparison cannot overflow, because bytes is compared with the room left rather than adding
// offset + bytes. Example: offset 8, bytes 4, size 10 gives 4 <= 2, which is false.
bool FitsIn(u64 offset, u64 bytes, u64 size) { return offset <= size && bytes <= size - offset; }

// The header block: at least MIN_HEADER_SIZE bytes, zeroed, HeaderSize of them read from the
// file, every word in this host's order. Empty on failure (reported).
std::vector<u8> ReadFileHeader(Gr2FileReader& reader, u8* magic, bool& reversed) {
    // A source shorter than 32 bytes fails here.
    if (reader.ReadAtMost(0, MAGIC_VALUE_SIZE, magic) != MAGIC_VALUE_SIZE) {
        Error("%s(%d): Unable to read magic value", __FILE__, __LINE__);
        return {};
    }
    u32 headerSize = 0;
    bool pointerSizeDiffers = false;
    if (!MagicValue::IsGrannyFile(magic, headerSize, reversed, pointerSizeDiffers)) {
        Error("%s(%d): File is not a Granny file", __FILE__, __LINE__);
        return {};
    }
    // The format word is read from the normalised magic but is still in the file's byte order, so
    // a reversed file swaps it first.
    MagicValue::NormalizeMagicValue(magic);
    u32 format = Load<u32>(magic + MAGIC_OFFSET_HEADER_FORMAT);
    if (reversed) {
        format = Gr2Bytes::Swap32(format);
    }
    if (format != 0) {
        Error("%s(%d): File has an unrecognized header format (%d)", __FILE__, __LINE__, static_cast<int>(format));
        return {};
    }
    // The whole header must be in the file before memory is set aside for it.
    if (!FitsIn(MAGIC_VALUE_SIZE, headerSize, reader.Length())) {
        Error("%s(%d): Unable to read file header", __FILE__, __LINE__);
        return {};
    }
    // Example: a stored header of 50 bytes gets max(50, 72) = 72 bytes, while one of 74 rounds up
    // to 76. The zero fill makes words past the stored header read as 0.
    std::vector<u8> header((std::max(headerSize, MIN_HEADER_SIZE) + 3) & ~3u, 0);
    // The header is read unreversed because the padded block is reversed below as a whole. That
    // also swaps a last word that the stored header only partly covers, which ReadAt would leave
    // alone.
    if (!Gr2Reader::ReadAt(MAGIC_VALUE_SIZE, reader, false, headerSize, header.data())) {
        Error("%s(%d): Unable to read file header", __FILE__, __LINE__);
        return {};
    }
    if (reversed) {
        Gr2Bytes::ReverseWords32(header.data(), header.size());
    }
    return header;
}

// The section table lies inside the header block; each record's areas are in order inside its
// expanded size, and its stored bytes inside the file.
bool SectionTableIsSound(const std::vector<u8>& header, u64 fileLength) {
    const u32 offset = Load<u32>(header.data() + 4 * HEADER_SECTION_ARRAY_OFFSET);
    const u32 count = Load<u32>(header.data() + 4 * HEADER_SECTION_ARRAY_COUNT);
    // count * 44 is computed in 64 bits, so a huge count cannot wrap past the check.
    if (!FitsIn(offset, u64{count} * SECTION_RECORD_SIZE, header.size())) {
        Error("%s(%d): The section table (%u sections at %u) lies outside the file header", __FILE__, __LINE__, count,
              offset);
        return false;
    }
    for (u32 i = 0; i < count; ++i) {
        const u8* record = header.data() + offset + i * SECTION_RECORD_SIZE;
        auto word = [record](u32 index) { return Load<u32>(record + 4 * index); };
        const u32 expanded = word(SECTION_EXPANDED_SIZE);
        // A section of zero expanded size is never loaded, so its other words go unchecked.
        if (expanded == 0) {
            continue;
        }
        const bool ordered =
            word(SECTION_START_16BIT) <= word(SECTION_START_8BIT) && word(SECTION_START_8BIT) <= expanded;
        // Plain sections must store exactly their expanded size, since they are read straight into
        // the block. Sizes above MAX_SECTION_SIZE are refused before any allocation.
        const bool stored = expanded <= MAX_SECTION_SIZE && word(SECTION_DATA_SIZE) <= MAX_SECTION_SIZE &&
                            FitsIn(word(SECTION_DATA_OFFSET), word(SECTION_DATA_SIZE), fileLength) &&
                            (word(SECTION_COMPRESSION) != NO_COMPRESSION || word(SECTION_DATA_SIZE) == expanded);
        if (!ordered || !stored) {
            Error("%s(%d): File section %u is damaged (data %u bytes at %u, expanded %u, areas at %u and %u)",
                  __FILE__, __LINE__, i, word(SECTION_DATA_SIZE), word(SECTION_DATA_OFFSET), expanded,
                  word(SECTION_START_16BIT), word(SECTION_START_8BIT));
            return false;
        }
    }
    return true;
}

bool CheckIndex(const Gr2File& file, int index) {
    if (index < 0 || index >= file.SectionCount()) {
        Error("%s(%d): SectionIndex %d is out of range [0, %d)", __FILE__, __LINE__, index, file.SectionCount());
        return false;
    }
    return true;
}

// A power of two the allocator honours: what the record asks, at least 16, at most a page.
std::size_t BlockAlignment(u32 stored) {
    // Examples: a stored value of 64 gives 64, while 0, 48 (not a power of two) and 8192 all fall
    // back to 16. A stored 8 gives max(16, 8) = 16.
    const bool usable = stored != 0 && (stored & (stored - 1)) == 0 && stored <= 4096;
    return std::max<std::size_t>(16, usable ? stored : 16);
}

// Byte-reverses the 32-bit area by words and the 16-bit area by units; the byte area stays.
void ReverseSection(const Gr2File& file, int index) {
    u8* base = file.Section(index);
    const u32 start16 = file.SectionWord(index, SECTION_START_16BIT);
    const u32 start8 = file.SectionWord(index, SECTION_START_8BIT);
    // This relies on the table check that Start16Bit <= Start8Bit <= expanded, which keeps both
    // lengths inside the block. A reversal applied twice restores the original order.
    Gr2Bytes::ReverseWords32(base, start16);
    Gr2Bytes::ReverseUnits16(base + start16, start8 - start16);
}

// A reference (section index, offset) inside the file's sections.
bool ReferenceIsSound(const Gr2File& file, u32 section, u32 offset, u64 bytes) {
    // bytes may be 0, which accepts an offset equal to the section's expanded size.
    return file.IsValidSectionIndex(section) && FitsIn(offset, bytes, file.ExpandedSize(static_cast<int>(section)));
}

void* Resolve(const Gr2File& file, u32 section, u32 offset) {
    u8* base = file.Section(static_cast<int>(section));
    // A target section that is not loaded resolves to null, so a fix-up into it writes a null
    // pointer.
    return base == nullptr ? nullptr : base + offset;
}

bool ReadTable(Gr2FileReader& reader, const Gr2File& file, int index, u32 offsetWord, u32 countWord,
               u32 recordSize, Gr2Reader::Fixups& table) {
    table.clear();
    // A rebuilt file's tables come from memory, already in this host's order. They are accepted
    // only while their size still matches the record's count.
    if (file.IsRebuilt()) {
        table = offsetWord == SECTION_FIXUP_OFFSET ? file.RebuiltFixups(index) : file.RebuiltMarshalls(index);
        return table.size() == u64{file.SectionWord(index, countWord)} * recordSize;
    }
    const u32 count = file.SectionWord(index, countWord);
    if (count == 0) {
        return true;
    }
    const u64 bytes = u64{count} * recordSize;
    if (!FitsIn(file.SectionWord(index, offsetWord), bytes, reader.Length())) {
        return false;
    }
    table.resize(bytes);
    // The table is read with the file's reversal, so each 32-bit word of the records arrives in
    // host order.
    return Gr2Reader::ReadAt(file.SectionWord(index, offsetWord), reader, file.IsByteReversed(),
                             static_cast<u32>(bytes), table.data());
}

void GRNFixUp(Gr2File& file, int index, const Gr2Reader::Fixups& fixups) {
    u8* base = file.Section(index);
    // The records are used as LoadFixupArray checked them: each field lies in this section and
    // each target in a named section.
    for (std::size_t at = 0; at < fixups.size(); at += FIXUP_RECORD_SIZE) {
        const u8* record = fixups.data() + at;
        // A whole host pointer is stored through memcpy, because the field may sit at any
        // alignment.
        Gr2Bytes::Store<void*>(base + Load<u32>(record), Resolve(file, Load<u32>(record + 4), Load<u32>(record + 8)));
    }
}

// The definition arrays a reversal walks: the type and, recursively, its inline members' types.
void CollectInlineTypes(const DataTypeDefinition* type, std::vector<const DataTypeDefinition*>& types) {
    // The visited list stops the recursion on a type that inlines itself, directly or through
    // others, and keeps duplicates out.
    if (std::find(types.begin(), types.end(), type) != types.end()) {
        return;
    }
    types.push_back(type);
    for (const DataTypeDefinition* m = type; m->Type != EndMember; ++m) {
        if (m->Type == InlineMember) {
            CollectInlineTypes(m->ReferenceType, types);
        }
    }
}

// Objects that overlap the definitions of their own type would change that type while it is
// being walked.
bool OverlapsOwnType(const DataTypeDefinition* type, const u8* objects, u64 bytes) {
    std::vector<const DataTypeDefinition*> types;
    CollectInlineTypes(type, types);
    for (const DataTypeDefinition* t : types) {
        const u8* begin = reinterpret_cast<const u8*>(t);
        const u8* end = begin + DataType::GetTotalTypeSize(t);
        const std::less<const u8*> before;
        // std::less gives a total order even for pointers into different blocks. The test is the
        // half-open overlap of [objects, objects+bytes) with [begin, end).
        if (before(begin, objects + bytes) && before(objects, end)) {
            return true;
        }
    }
    return false;
}

bool GRNMarshall(Gr2File& file, int index, const Gr2Reader::Fixups& records) {
    const LoadedMemory memory = file.Memory();
    // TypeCheck validates each record's type against the loaded sections before its sizes are
    // trusted.
    TypeCheck types(memory);
    for (std::size_t at = 0; at < records.size(); at += MARSHALL_RECORD_SIZE) {
        const u8* record = records.data() + at;
        const u32 count = Load<u32>(record);
        const u32 offset = Load<u32>(record + 4);
        const auto* type = static_cast<const DataTypeDefinition*>(Resolve(file, Load<u32>(record + 8), Load<u32>(record + 12)));
        // A record is refused when its type does not resolve or fails the check, when count * size
        // (computed in 64 bits) overruns the section, or when the objects overlap the definitions
        // being walked.
        if (type == nullptr || !types.IsValid(type) ||
            !ReferenceIsSound(file, static_cast<u32>(index), offset, u64{count} * DataType::GetTotalObjectSize(type)) ||
            OverlapsOwnType(type, file.Section(index) + offset, u64{count} * DataType::GetTotalObjectSize(type))) {
            Error("%s(%d): Marshalling record %d of section %d is out of range", __FILE__, __LINE__,
                  static_cast<int>(at / MARSHALL_RECORD_SIZE), index);
            return false;
        }
        // Types of no bytes are skipped because they have nothing to reverse.
        if (DataType::GetTotalObjectSize(type) != 0) {
            DataType::ReverseTypeArray(type, count, file.Section(index) + offset);
        }
    }
    return true;
}

bool LoadAllSections(Gr2FileReader& reader, Gr2File& file) {
    for (int i = 0; i < file.SectionCount(); ++i) {
        if (!Gr2Reader::ReadFileSection(reader, file, i)) {
            return false;
        }
    }
    return true;
}

bool FixUpAll(Gr2FileReader& reader, Gr2File& file) {
    // Every table is read and checked before any pointer is written, so a bad table fails the load
    // with all sections untouched.
    std::vector<Gr2Reader::Fixups> tables(file.SectionCount());
    for (int i = 0; i < file.SectionCount(); ++i) {
        if (!Gr2Reader::LoadFixupArray(reader, file, i, tables[i])) {
            return false;
        }
    }
    // Marshalling follows type definitions that may lie in other sections: all of them hold
    // resolved pointers before any section is marshalled.
    for (int i = 0; i < file.SectionCount(); ++i) {
        if (!Gr2Reader::FixupFileSectionPhase1(file, i, tables[i])) {
            return false;
        }
    }
    // Phase 2 marshals only reversed sections and then reapplies phase 1 to them.
    for (int i = 0; i < file.SectionCount(); ++i) {
        if (!Gr2Reader::FixupFileSectionPhase2(reader, file, i, tables[i])) {
            return false;
        }
    }
    return true;
}

// Whether every Format byte the conversion would write lies in the file's loaded sections: curve
// data of a file's own curve type is checked only for the bytes its type says it has, and a type
// of no bytes may put it at the very end of a section.
bool FormatsLieInFile(const TreeConverter::FormatWrites& writes, const LoadedMemory& memory) {
    for (const TreeConverter::FormatWrite& write : writes) {
        // Each write is one byte, so only that byte's address is checked.
        if (!memory.Contains(write.data, 1)) {
            return false;
        }
    }
    return true;
}

// Writes the converted curves' Format bytes into the stored curve data; true when one changed.
bool WriteFormats(const TreeConverter::FormatWrites& writes) {
    bool changed = false;
    for (const TreeConverter::FormatWrite& write : writes) {
        // The old byte is compared with the new one before the store.
        changed = changed || *write.data != write.format;
        *write.data = write.format;
    }
    return changed;
}

// The most a converted tree may take: a sound file's tree converts into a few times its loaded
// sections, so one measured beyond that was asked for by damaged counts.
u64 ConvertedTreeCap(const Gr2File& file) {
    // Example: sections totalling 100 KiB allow 800 KiB, and 4 KiB loaded still allows the 64 KiB
    // floor. The cap never exceeds MAX_TREE_BYTES.
    constexpr u64 GROWTH = 8;
    constexpr u64 FLOOR = u64{64} << 10;
    u64 loaded = 0;
    for (int i = 0; i < file.SectionCount(); ++i) {
        if (file.Section(i) != nullptr) {
            loaded += file.ExpandedSize(i);
        }
    }
    return std::clamp(GROWTH * loaded, FLOOR, TreeConverter::MAX_TREE_BYTES);
}

// The root converted to the run-time types. The Format bytes the conversion writes lie in the
// stored tree, where a damaged file may have put anything under them: when a write changes a
// byte, the stored tree is checked again and converted anew from what it now holds.
Gr2File::Block ConvertRoot(Gr2File& file, const Variant& root) {
    // At most two conversions run. When the first changes a Format byte and the tree still checks,
    // it is converted again. If the second also changes a byte, the loop ends with the tree
    // reported damaged.
    for (int attempt = 0; attempt < 2; ++attempt) {
        TreeConverter::FormatWrites writes;
        Gr2File::Block block(static_cast<u8*>(
            TreeConverter::ConvertTree(root.Type, root.Object, Gr2TypeTree::FileInfoType, &writes,
                                       ConvertedTreeCap(file))));
        // A null result from ConvertTree returns at once and leaves the tree state as it was.
        if (block == nullptr) {
            return block;
        }
        const LoadedMemory memory = file.Memory();
        // Writes outside the loaded sections are refused before any byte is written.
        if (!FormatsLieInFile(writes, memory)) {
            break;
        }
        if (!WriteFormats(writes)) {
            // When no byte changed, the conversion read exactly what is now stored, so its block
            // is kept. Otherwise the block is freed when the iteration ends.
            return block;
        }
        if (!TreeCheck(memory).CheckRoot(root.Type, root.Object)) {
            break;
        }
    }
    Error("%s(%d): The file's object tree is damaged", __FILE__, __LINE__);
    file.SetTreeState(Gr2File::TreeState::Damaged);
    return nullptr;
}

// Checks the stored tree once: by the run-time file information type when the tag says the
// root is one, else by its own stored type, which the conversion reads it by.
bool TreeIsSound(Gr2File& file, const Variant& root) {
    // The result is kept in the file's tree state, so later calls skip the walk, and a damaged
    // tree stays refused.
    if (file.GetTreeState() == Gr2File::TreeState::Unchecked) {
        const LoadedMemory memory = file.Memory();
        TreeCheck check(memory);
        const bool native = Gr2Reader::GetFileTypeTag(file) == FILE_INFO_TYPE_TAG;
        // For the current tag, the object is walked by the run-time file information type and the
        // stored type must also pass TypeCheck. For any other tag, the stored type must exist and
        // drives the walk.
        const bool sound = root.Object != nullptr &&
                           (native ? check.CheckRoot(Gr2TypeTree::FileInfoType, root.Object) &&
                                         TypeCheck(memory).IsValid(root.Type)
                                   : root.Type != nullptr && check.CheckRoot(root.Type, root.Object));
        file.SetTreeState(sound ? Gr2File::TreeState::Sound : Gr2File::TreeState::Damaged);
        if (!sound) {
            Error("%s(%d): The file's object tree is damaged", __FILE__, __LINE__);
        }
    }
    return file.GetTreeState() == Gr2File::TreeState::Sound;
}

}  // namespace

bool Gr2Reader::ReadAt(u32 position, Gr2FileReader& reader, bool reversed, u32 count, void* buffer) {
    // A short read fails. Reversal runs only after all count bytes have arrived, and it leaves a
    // tail shorter than a word.
    if (reader.ReadAtMost(position, count, buffer) != count) {
        return false;
    }
    if (reversed) {
        Gr2Bytes::ReverseWords32(buffer, count);
    }
    return true;
}

std::unique_ptr<Gr2File> Gr2Reader::ReadPartialFileFromReader(Gr2FileReader& reader) {
    u8 magic[MAGIC_VALUE_SIZE];
    bool reversed = false;
    std::vector<u8> header = ReadFileHeader(reader, magic, reversed);
    // The section table is checked here, before the Gr2File sizes its vectors from the count.
    if (header.empty() || !SectionTableIsSound(header, reader.Length())) {
        return nullptr;
    }
    const u32 version = Load<u32>(header.data() + 4 * HEADER_VERSION);
    // Another version only raises a warning, and the read goes on.
    if (version != CURRENT_VERSION) {
        Warning("%s(%d): File is file format revision %d (current version is %d)", __FILE__, __LINE__,
                static_cast<int>(version), static_cast<int>(CURRENT_VERSION));
    }
    auto file = std::make_unique<Gr2File>(std::move(header), magic, reversed);
    MagicValue::Properties properties;
    MagicValue::GetMagicValueProperties(magic, properties);
    // The magic's pointer size is in bits, so it is divided by 8: 64 gives 8.
    file->SetPointerBytes(properties.pointerSize / 8);
    return file;
}

bool Gr2Reader::ReadRestOfFileFromReaderPointerSize(Gr2FileReader& reader, Gr2File& file) {
    MagicValue::Properties properties;
    MagicValue::GetMagicValueProperties(file.SourceMagicValue(), properties);
    if (!LoadAllSections(reader, file)) {
        return false;
    }
    // Loading put a reversed file's sections in this host's order by areas; the rebuild reads
    // them in the file's own, object by object.
    for (int i = 0; i < file.SectionCount(); ++i) {
        // Loading already reversed these sections by areas. Reversing again restores the file's
        // own byte order for the conversion.
        if (file.IsByteReversed() && file.Section(i) != nullptr) {
            ReverseSection(file, i);
        }
    }
    std::vector<Fixups> fixups(file.SectionCount());
    std::vector<Fixups> marshalls(file.SectionCount());
    for (int i = 0; i < file.SectionCount(); ++i) {
        if (!LoadFixupArray(reader, file, i, fixups[i]) || !LoadMarshallingArray(reader, file, i, marshalls[i])) {
            return false;
        }
    }
    // Convert receives the stored tables. On success they become the file's rebuilt tables, which
    // ReadTable then serves instead of reading the file.
    if (!PlatformConversion::Convert(file, properties.pointerSize, properties.littleEndian, fixups, marshalls)) {
        Error("%s(%d): ReadRestOfFileFromReaderPointerSize: PlatformConversion failed", __FILE__, __LINE__);
        return false;
    }
    file.SetRebuiltTables(std::move(fixups), std::move(marshalls));
    // Phase 1 refuses any section whose PointerBytes is not this host's pointer size.
    return FixUpAll(reader, file);
}

std::unique_ptr<Gr2File> Gr2Reader::ReadEntireFileFromReader(Gr2FileReader& reader) {
    std::unique_ptr<Gr2File> file = ReadPartialFileFromReader(reader);
    if (file == nullptr) {
        return nullptr;
    }
    MagicValue::Properties properties;
    MagicValue::GetMagicValueProperties(file->SourceMagicValue(), properties);
    const MagicValue::Properties here = MagicValue::GetThisPlatformProperties();
    // Only pointer size chooses the rebuild path. A difference in byte order alone is handled by
    // marshalling in phase 2.
    if (properties.pointerSize != here.pointerSize) {
        Warning("%s(%d): Converting pointer size from %d to %d.  This is EXTREMELY SLOW!", __FILE__, __LINE__,
                static_cast<int>(properties.pointerSize), static_cast<int>(here.pointerSize));
        if (!ReadRestOfFileFromReaderPointerSize(reader, *file)) {
            return nullptr;
        }
        return file;
    }
    if (file->IsByteReversed()) {
        Warning("%s(%d): Endian mismatch between current platform and source.  File will be endian marshalled.",
                __FILE__, __LINE__);
    }
    if (!LoadAllSections(reader, *file) || !FixUpAll(reader, *file)) {
        return nullptr;
    }
    return file;
}

bool Gr2Reader::ReadFileSection(Gr2FileReader& reader, Gr2File& file, int index) {
    return ReadFileSectionInPlace(reader, file, index, nullptr);
}

bool Gr2Reader::ReadFileSectionInPlace(Gr2FileReader& reader, Gr2File& file, int index, void* memory) {
    if (!CheckIndex(file, index)) {
        return false;
    }
    // A section that is already loaded is left as it is and counts as success.
    if (file.Section(index) != nullptr) {
        Warning("%s(%d): Ignored request to read already populated file section %d", __FILE__, __LINE__, index);
        return true;
    }
    if (file.IsRebuilt()) {
        Error("%s(%d): Section %d of a file rebuilt for this platform's pointers cannot be read again", __FILE__,
              __LINE__, index);
        return false;
    }
    const u32 expanded = file.ExpandedSize(index);
    // A section of zero size stays null and loads trivially.
    if (expanded == 0) {
        return true;
    }
    const u32 compression = file.SectionWord(index, SECTION_COMPRESSION);
    const u32 dataSize = file.SectionWord(index, SECTION_DATA_SIZE);
    const u32 dataOffset = file.SectionWord(index, SECTION_DATA_OFFSET);
    Gr2File::Block block;
    u8* destination = static_cast<u8*>(memory);
    if (destination == nullptr) {
        const std::size_t alignment = BlockAlignment(file.SectionWord(index, SECTION_ALIGNMENT));
        // aligned_alloc needs a size that is a multiple of the alignment. Example: 100 bytes with
        // alignment 16 rounds to 112, and the 12 bytes past the data are zeroed below.
        const std::size_t size = (std::size_t{expanded} + alignment - 1) / alignment * alignment;
        block.reset(static_cast<u8*>(std::aligned_alloc(alignment, size)));
        if (block == nullptr) {
            Error("%s(%d): Unable to allocate %u bytes for file section %d", __FILE__, __LINE__, expanded, index);
            return false;
        }
        std::memset(block.get() + expanded, 0, size - expanded);
        destination = block.get();
    }
    bool loaded = false;
    if (compression == NO_COMPRESSION) {
        // Plain data is read unreversed, because the whole section is reversed by areas once it is
        // recorded.
        loaded = ReadAt(dataOffset, reader, false, dataSize, destination);
    } else {
        // The stored copy gets the zeroed slack its decompressor asks for after the data.
        std::vector<u8> stored(std::size_t{dataSize} + DecompressDispatch::GetCompressedBytesPaddingSize(compression), 0);
        // The decompressor gets the file's byte order and the two area starts, and it writes the
        // expanded bytes into the destination.
        loaded = ReadAt(dataOffset, reader, false, dataSize, stored.data()) &&
                 DecompressDispatch::DecompressData(compression, file.IsByteReversed(), static_cast<int>(dataSize),
                                                    stored.data(), static_cast<int>(file.SectionWord(index, SECTION_START_16BIT)),
                                                    static_cast<int>(file.SectionWord(index, SECTION_START_8BIT)),
                                                    static_cast<int>(expanded), destination);
    }
    if (!loaded) {
        Error("%s(%d): Unable to read file section %d", __FILE__, __LINE__, index);
        return false;
    }
    // An allocated block is handed to the file. Caller memory is recorded as user memory and is
    // never freed.
    if (block != nullptr) {
        file.SetSection(index, std::move(block));
    } else {
        file.SetUserSection(index, destination);
    }
    // ReverseSection reads the base through the file, so it can run only after the section is
    // recorded.
    if (file.IsByteReversed()) {
        ReverseSection(file, index);
    }
    // A host-order file needs no marshalling, so its section counts as marshalled at once. A
    // reversed one waits for phase 2.
    file.SetMarshalled(index, !file.IsByteReversed());
    return true;
}

bool Gr2Reader::LoadFixupArray(Gr2FileReader& reader, const Gr2File& file, int index, Fixups& fixups) {
    if (!ReadTable(reader, file, index, SECTION_FIXUP_OFFSET, SECTION_FIXUP_COUNT, FIXUP_RECORD_SIZE, fixups)) {
        Error("%s(%d): Unable to read the pointer fix-up table of section %d", __FILE__, __LINE__, index);
        return false;
    }
    for (std::size_t at = 0; at < fixups.size(); at += FIXUP_RECORD_SIZE) {
        const u8* record = fixups.data() + at;
        // The pointer is written wholly inside this section; it points inside the one named.
        if (!ReferenceIsSound(file, static_cast<u32>(index), Load<u32>(record), file.PointerBytes()) ||
            !ReferenceIsSound(file, Load<u32>(record + 4), Load<u32>(record + 8), 0)) {
            Error("%s(%d): Pointer fix-up %d of section %d is out of range", __FILE__, __LINE__,
                  static_cast<int>(at / FIXUP_RECORD_SIZE), index);
            return false;
        }
    }
    return true;
}

bool Gr2Reader::LoadMarshallingArray(Gr2FileReader& reader, const Gr2File& file, int index, Fixups& records) {
    if (!ReadTable(reader, file, index, SECTION_MARSHALL_OFFSET, SECTION_MARSHALL_COUNT, MARSHALL_RECORD_SIZE,
                   records)) {
        Error("%s(%d): Unable to read the marshalling table of section %d", __FILE__, __LINE__, index);
        return false;
    }
    for (std::size_t at = 0; at < records.size(); at += MARSHALL_RECORD_SIZE) {
        const u8* record = records.data() + at;
        // A definition record holds a type word, three pointers and four words.
        if (!ReferenceIsSound(file, Load<u32>(record + 8), Load<u32>(record + 12), 20 + 3 * file.PointerBytes())) {
            Error("%s(%d): Marshalling record %d of section %d is out of range", __FILE__, __LINE__,
                  static_cast<int>(at / MARSHALL_RECORD_SIZE), index);
            return false;
        }
    }
    return true;
}

bool Gr2Reader::FixupFileSectionPhase1(Gr2File& file, int index, const Fixups& fixups) {
    if (!CheckIndex(file, index)) {
        return false;
    }
    // Sections without fix-ups skip even the pointer-size check.
    if (file.SectionWord(index, SECTION_FIXUP_COUNT) == 0) {
        return true;
    }
    // The table must hold exactly count records, so an empty table with a nonzero count fails
    // here.
    if (fixups.size() != u64{file.SectionWord(index, SECTION_FIXUP_COUNT)} * FIXUP_RECORD_SIZE) {
        Error("%s(%d): PointerFixupArray is not allowed to be 0", __FILE__, __LINE__);
        return false;
    }
    // The fix-ups write this host's pointers: into fields of another size they would overrun.
    if (file.PointerBytes() != sizeof(void*)) {
        Error("%s(%d): Section %d holds %u-byte pointers, which must be rebuilt before they are fixed up", __FILE__,
              __LINE__, index, file.PointerBytes());
        return false;
    }
    GRNFixUp(file, index, fixups);
    return true;
}

bool Gr2Reader::FixupFileSectionPhase2(Gr2FileReader& reader, Gr2File& file, int index, const Fixups& fixups) {
    if (!CheckIndex(file, index)) {
        return false;
    }
    // Nothing is done for host-order files, for sections with no records, or for sections already
    // marshalled, so a repeated phase 2 never reverses a section twice.
    if (!file.IsByteReversed() || file.SectionWord(index, SECTION_MARSHALL_COUNT) == 0 || file.IsMarshalled(index)) {
        return true;
    }
    Fixups records;
    // The marshalling table is read here rather than in FixUpAll, since only this phase uses it.
    if (!LoadMarshallingArray(reader, file, index, records) || !GRNMarshall(file, index, records)) {
        return false;
    }
    file.SetMarshalled(index, true);
    // Marshalling reversed the pointer words of the objects it touched: they are written anew.
    return FixupFileSectionPhase1(file, index, fixups);
}

Variant Gr2Reader::GetDataTreeFromFile(const Gr2File& file) {
    Variant root;
    const u32 typeSection = file.HeaderWord(HEADER_ROOT_TYPE_SECTION);
    const u32 typeOffset = file.HeaderWord(HEADER_ROOT_TYPE_OFFSET);
    const u32 objectSection = file.HeaderWord(HEADER_ROOT_OBJECT_SECTION);
    const u32 objectOffset = file.HeaderWord(HEADER_ROOT_OBJECT_OFFSET);
    // A reference that fails the check leaves that part of the root null. The target section must
    // also be loaded for Resolve to return anything.
    if (ReferenceIsSound(file, typeSection, typeOffset, 0)) {
        root.Type = static_cast<const DataTypeDefinition*>(Resolve(file, typeSection, typeOffset));
    }
    if (ReferenceIsSound(file, objectSection, objectOffset, 0)) {
        root.Object = Resolve(file, objectSection, objectOffset);
    }
    return root;
}

u32 Gr2Reader::GetFileTypeTag(const Gr2File& file) { return file.HeaderWord(HEADER_TYPE_TAG); }

Gr2FileInfo* Gr2Reader::GetFileInfo(Gr2File& file) {
    const Variant root = GetDataTreeFromFile(file);
    if (!TreeIsSound(file, root)) {
        return nullptr;
    }
    const u32 tag = GetFileTypeTag(file);
    // A matching tag means the stored root already has the run-time layout, so it is returned in
    // place.
    if (tag == FILE_INFO_TYPE_TAG) {
        return static_cast<Gr2FileInfo*>(root.Object);
    }
    // The conversion runs once and later calls return the same buffer. A conversion that
    // ConvertRoot found damaged marks the tree, so later calls stop at TreeIsSound.
    if (file.ConversionBuffer() == nullptr) {
        Warning("%s(%d): File has run-time type tag of 0x%x, which doesn't match this version of Granny (0x%x).  "
                "Automatic conversion will be attempted.",
                __FILE__, __LINE__, tag, FILE_INFO_TYPE_TAG);
        file.SetConversionBuffer(ConvertRoot(file, root));
    }
    return static_cast<Gr2FileInfo*>(file.ConversionBuffer());
}
