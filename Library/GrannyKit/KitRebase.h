#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"

#include <cstddef>
#include <set>
#include <utility>

// Turns a pre-rebased memory image into a tree the runtime reads in place.
//
// The image is this host's memory form of one section: the root object at its first byte, then
// everything the root reaches, with every pointer slot (references, arrays, variant types and
// the texts, type names included) holding a 64-bit offset from the base address instead of an
// address; offset 0 stands for null (nothing points back at the root). Every offset is checked
// to lie, with the bytes it stands for, inside the image before it becomes a pointer, so a
// damaged image is refused instead of read out of bounds. A slot is converted once even when
// several paths reach it.
class KitRebase {
public:
    KitRebase(u8* image, std::size_t imageSize, const u8* base) : image(image), imageSize(imageSize), base(base) {}

    // False at the first offset that leaves the image or the first unknown member kind; the
    // image is then half converted and must be thrown away.
    bool RebaseRoot(const DataTypeDefinition* rootType);

private:
    bool RebaseObject(const DataTypeDefinition* type, u8* object, int depth);
    bool RebaseMember(const DataTypeDefinition& member, u8* slot, int depth);
    bool RebaseArray(const DataTypeDefinition* type, s32 count, u8* items, int depth);
    bool RebaseType(u8* slot, const DataTypeDefinition*& type, int depth);
    bool RebaseString(u8* slot);
    // Converts the slot's offset to an address; the target's first `bytes` must be inside.
    bool RebasePointer(u8* slot, u64 bytes, u8*& target);
    bool SizeOf(const DataTypeDefinition* type, u64& size, int depth) const;
    bool Inside(const void* p, u64 bytes) const;

    u8* image;
    std::size_t imageSize;
    const u8* base;
    std::set<const u8*> convertedSlots;
    std::set<std::pair<const void*, const void*>> walked;
    std::set<const void*> typesWalked;
};
