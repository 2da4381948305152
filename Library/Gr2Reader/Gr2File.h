#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"
#include "Library/Gr2Reader/Gr2Format.h"
#include "Library/Gr2Reader/LoadedMemory.h"

#include <cstdlib>
#include <memory>
#include <vector>

// A model file as read: its normalised magic value, its header block (with the section table),
// and each section's memory block once loaded. The root object and everything it reaches lie
// in the section blocks (or in the converted copy), so they live as long as this object.
class Gr2File {
public:
    struct FreeBlock {
        void operator()(void* p) const { std::free(p); }
    };
    using Block = std::unique_ptr<u8, FreeBlock>;

    Gr2File(std::vector<u8> header, const u8* magic, bool isByteReversed);

    bool IsByteReversed() const { return isByteReversed; }
    void ClearByteReversed() { isByteReversed = false; }
    const u8* SourceMagicValue() const { return magic; }
    int SectionCount() const { return sectionCount; }

    // Header words and section-record words, in this host's order.
    u32 HeaderWord(u32 index) const;
    u32 SectionWord(int section, u32 word) const;
    void SetHeaderWord(u32 index, u32 value);
    void SetSectionWord(int section, u32 word, u32 value);
    // The size of the pointers stored in the sections as they are now: the file's own until a
    // file of the other pointer size is rebuilt, this host's afterwards.
    u32 PointerBytes() const { return pointerBytes; }
    void SetPointerBytes(u32 bytes) { pointerBytes = bytes; }
    u32 ExpandedSize(int section) const { return SectionWord(section, Gr2Format::SECTION_EXPANDED_SIZE); }
    // The loaded base of a section, null when it is not loaded.
    u8* Section(int index) const;
    bool IsMarshalled(int index) const { return marshalled[index]; }
    bool IsUserMemory(int index) const { return userMemory[index]; }
    bool IsValidSectionIndex(u32 index) const { return index < static_cast<u32>(sectionCount); }

    // Records a loaded section: owned, or memory of the caller's that is never freed.
    void SetSection(int index, Block block);
    void SetUserSection(int index, u8* memory);
    void SetMarshalled(int index, bool value) { marshalled[index] = value; }

    // The index of the first section whose block holds the pointer, or -1.
    int GetFileSectionOfLoadedObject(const void* p) const;
    // Releases a section (unless it is the caller's memory) and clears its flags.
    void FreeFileSection(int index);
    void FreeAllFileSections();
    // The loaded section blocks, for checking pointers read from the file.
    LoadedMemory Memory() const;

    // The fix-up and marshalling tables of sections rebuilt for this host's pointers, which
    // replace the tables the file stores. A rebuilt file's sections cannot be read again from
    // the file, whose stored bytes have the other layout.
    void SetRebuiltTables(std::vector<std::vector<u8>> fixups, std::vector<std::vector<u8>> marshalls);
    bool IsRebuilt() const { return rebuilt; }
    const std::vector<u8>& RebuiltFixups(int section) const { return rebuiltFixups[section]; }
    const std::vector<u8>& RebuiltMarshalls(int section) const { return rebuiltMarshalls[section]; }

    // The root converted to the run-time types, kept for every later request.
    void* ConversionBuffer() const { return conversion.get(); }
    void SetConversionBuffer(Block block) { conversion = std::move(block); }
    // Whether the root's tree has been checked, and what the check said.
    enum class TreeState { Unchecked, Sound, Damaged };
    TreeState GetTreeState() const { return treeState; }
    void SetTreeState(TreeState state) { treeState = state; }

    static const char* GetStandardSectionName(int index);

private:
    std::size_t SectionWordOffset(int section, u32 word) const;

    bool isByteReversed;
    std::vector<u8> header;
    u8 magic[Gr2Format::MAGIC_VALUE_SIZE];
    int sectionCount;
    std::vector<Block> owned;
    std::vector<u8*> sections;
    std::vector<bool> marshalled;
    std::vector<bool> userMemory;
    u32 pointerBytes = sizeof(void*);
    bool rebuilt = false;
    std::vector<std::vector<u8>> rebuiltFixups;
    std::vector<std::vector<u8>> rebuiltMarshalls;
    Block conversion;
    TreeState treeState = TreeState::Unchecked;
};
