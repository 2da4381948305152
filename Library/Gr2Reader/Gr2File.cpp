/*
 * Holds a read file's header block and tracks, for each section, its loaded base, whether the
 * block is owned or the caller's, and whether it has been marshalled. Header and section-record
 * words are read and written in place through memcpy at word offsets, so a record may start at any
 * byte of the header. The per-section vectors are sized from the header's section count at
 * construction and are always indexed together. Ownership sits in owned, while sections keeps the
 * raw base that every lookup uses.
 */
#include "Library/Gr2Reader/Gr2File.h"

#include "Library/Gr2Reader/Gr2Bytes.h"

#include <cstring>

Gr2File::Gr2File(std::vector<u8> headerBlock, const u8* magicValue, bool reversed)
    : isByteReversed(reversed), header(std::move(headerBlock)) {
    std::memcpy(magic, magicValue, sizeof magic);
    // The count is taken as stored. The reader checks the section table against it before this
    // object is built.
    sectionCount = static_cast<int>(HeaderWord(Gr2Format::HEADER_SECTION_ARRAY_COUNT));
    owned.resize(sectionCount);
    sections.assign(sectionCount, nullptr);
    marshalled.assign(sectionCount, false);
    userMemory.assign(sectionCount, false);
}

u32 Gr2File::HeaderWord(u32 index) const { return Gr2Bytes::Load<u32>(header.data() + 4 * index); }

std::size_t Gr2File::SectionWordOffset(int section, u32 word) const {
    // Example: with the table at byte 64, section 2 word 3 lies at 64 + 2*44 + 12 = 164.
    return HeaderWord(Gr2Format::HEADER_SECTION_ARRAY_OFFSET) +
           static_cast<std::size_t>(section) * Gr2Format::SECTION_RECORD_SIZE + 4 * word;
}

u32 Gr2File::SectionWord(int section, u32 word) const {
    return Gr2Bytes::Load<u32>(header.data() + SectionWordOffset(section, word));
}

void Gr2File::SetHeaderWord(u32 index, u32 value) { Gr2Bytes::Store<u32>(header.data() + 4 * index, value); }

void Gr2File::SetSectionWord(int section, u32 word, u32 value) {
    Gr2Bytes::Store<u32>(header.data() + SectionWordOffset(section, word), value);
}

void Gr2File::SetRebuiltTables(std::vector<std::vector<u8>> fixups, std::vector<std::vector<u8>> marshalls) {
    rebuiltFixups = std::move(fixups);
    rebuiltMarshalls = std::move(marshalls);
    rebuilt = true;
}

u8* Gr2File::Section(int index) const { return sections[index]; }

void Gr2File::SetSection(int index, Block block) {
    // The raw base is taken before the move, so sections and owned refer to the same block.
    sections[index] = block.get();
    owned[index] = std::move(block);
    userMemory[index] = false;
}

void Gr2File::SetUserSection(int index, u8* memory) {
    // Any owned block is freed first. User memory is only recorded and is never freed here.
    owned[index].reset();
    sections[index] = memory;
    userMemory[index] = true;
}

int Gr2File::GetFileSectionOfLoadedObject(const void* p) const {
    for (int i = 0; i < sectionCount; ++i) {
        LoadedMemory one;
        one.Add(sections[i], ExpandedSize(i));
        // Each section is tested on its own, so a result of 0 from the one-block set means p lies
        // inside section i. Unloaded sections are added with a null base.
        if (one.BlockOf(p) == 0) {
            return i;
        }
    }
    return -1;
}

void Gr2File::FreeFileSection(int index) {
    owned[index].reset();
    sections[index] = nullptr;
    marshalled[index] = false;
    userMemory[index] = false;
}

void Gr2File::FreeAllFileSections() {
    for (int i = 0; i < sectionCount; ++i) {
        FreeFileSection(i);
    }
}

LoadedMemory Gr2File::Memory() const {
    LoadedMemory memory;
    for (int i = 0; i < sectionCount; ++i) {
        memory.Add(sections[i], ExpandedSize(i));
    }
    return memory;
}

const char* Gr2File::GetStandardSectionName(int index) {
    static const char* const NAMES[Gr2Format::STANDARD_SECTION_COUNT] = {
        "0 - StandardMainSection",         "1 - StandardRigidVertexSection",
        "2 - StandardRigidIndexSection",   "3 - StandardDeformableVertexSection",
        "4 - StandardDeformableIndexSection", "5 - StandardTextureSection",
        "6 - StandardDiscardableSection",  "7 - StandardUnloadedSection",
    };
    // Indices outside the eight standard sections get a fixed placeholder name instead of reading
    // past the array.
    if (index < 0 || index >= static_cast<int>(Gr2Format::STANDARD_SECTION_COUNT)) {
        return "(non-standard section)";
    }
    return NAMES[index];
}
