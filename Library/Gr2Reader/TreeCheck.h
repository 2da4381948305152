#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"
#include "Library/Gr2Reader/LoadedMemory.h"
#include "Library/Gr2Reader/TypeCheck.h"

#include <set>
#include <unordered_map>
#include <utility>

// Walks a loaded object tree by its types before anyone else reads it: every object, array,
// pointer array and text lies inside the file's sections, no count is negative, every type met
// on the way is sound (TypeCheck), and every curve's Format is the row of its data type, so
// that the decoders read only what the encoding stores. Shared objects and cycles are walked
// once.
class TreeCheck {
public:
    explicit TreeCheck(const LoadedMemory& memory) : memory(memory), types(memory) {}

    // True when the object of this type, and everything it reaches, is sound.
    bool CheckRoot(const DataTypeDefinition* type, const void* object);

private:
    bool CheckObject(const DataTypeDefinition* type, const u8* object);
    bool CheckMembers(const DataTypeDefinition* type, const u8* data);
    bool CheckMember(const DataTypeDefinition& member, const u8* data);
    bool CheckArray(const DataTypeDefinition* type, s32 count, const u8* items);
    bool CheckCurve(const u8* variant);
    bool HasPointers(const DataTypeDefinition* type);

    const LoadedMemory& memory;
    TypeCheck types;
    std::set<std::pair<const void*, const void*>> visited;
    std::unordered_map<const DataTypeDefinition*, bool> pointers;
    std::unordered_map<const DataTypeDefinition*, int> curveFormats;
    int depth = 0;
};
