#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// Converts an object tree described by one set of types (a file's own) into another (the
// run-time types): members matched by name without regard to case, scalars converted between
// numeric kinds, missing members left empty, objects whose stored type already equals the
// destination type shared rather than copied, and curves of the old knot-and-control form made
// DaK32fC32f curves over the old arrays. The new tree lies in one block, measured by a dry run
// first. The source tree must have been checked (TreeCheck): it is read as its types say.
class TreeConverter {
public:
    // A curve's Format byte as its data type gives it.
    struct FormatWrite {
        u8* data;
        u8 format;
    };
    using FormatWrites = std::vector<FormatWrite>;

    // The converted root at the start of a new block (free it with std::free), or null. The
    // converted curves' Format bytes lie in the source's curve data: they are written there, or,
    // when deferred is given, only listed in it, so that a caller who checked the source tree
    // can write them and check it again (a Format byte of a damaged file may lie anywhere).
    // A damaged file's counts can ask for any size: a tree measured at more than sizeCap bytes
    // is refused, with a report.
    static constexpr u64 MAX_TREE_BYTES = u64{1} << 30;
    static void* ConvertTree(const DataTypeDefinition* sourceType, const void* source,
                             const DataTypeDefinition* destinationType, FormatWrites* deferred = nullptr,
                             u64 sizeCap = MAX_TREE_BYTES);
    // The bytes the converted tree takes; the measuring stops, answering more than sizeCap,
    // once it has passed sizeCap.
    static u64 GetConvertedTreeSize(const DataTypeDefinition* sourceType, const void* source,
                                    const DataTypeDefinition* destinationType, u64 sizeCap = MAX_TREE_BYTES);
    // Builds the tree in block (at least GetConvertedTreeSize bytes); answers its root.
    static void* ConvertTreeInPlace(const DataTypeDefinition* sourceType, const void* source,
                                    const DataTypeDefinition* destinationType, void* block,
                                    FormatWrites* deferred = nullptr);
    // The scalars of one object into existing memory; references are not followed. Convert
    // clears unmatched members first, Merge leaves them.
    static void ConvertSingleObject(const DataTypeDefinition* sourceType, const void* source,
                                    const DataTypeDefinition* destinationType, void* destination);
    static void MergeSingleObject(const DataTypeDefinition* sourceType, const void* source,
                                  const DataTypeDefinition* destinationType, void* destination);
    // The member of that name (any case): its definition and data. False (variant cleared) when
    // the type has none.
    static bool FindMatchingMember(const DataTypeDefinition* type, const void* object, const char* name,
                                   Variant& member);

private:
    TreeConverter(bool zeroFill, bool writing, u8* block) : zeroFill(zeroFill), writing(writing), block(block) {}

    u8* GetSpace(u64 bytes);
    // The measuring run has passed its cap: the walk stops.
    bool OverCap() const { return used > cap; }
    void* ConvertObjectInTree(const DataTypeDefinition* sourceType, const u8* source,
                              const DataTypeDefinition* destinationType, u8* destination, bool inPlace = false);
    void ConvertData(const DataTypeDefinition* sourceType, const u8* source, const DataTypeDefinition* destinationType,
                     u8* destination);
    void ConvertPointers(const DataTypeDefinition* sourceType, const u8* source,
                         const DataTypeDefinition* destinationType, u8* destination);
    void ConvertMatchedPointers(const DataTypeDefinition& from, const u8* source, const DataTypeDefinition& to,
                                u8* destination);
    void CopyMember(const DataTypeDefinition& from, const u8* source, const DataTypeDefinition& to, u8* destination);
    void MakeOldCurve(const DataTypeDefinition* sourceType, const u8* source, u8* curve);
    void RemapPointers(const DataTypeDefinition* type, u8* object, int level = 0);
    bool InBlock(const void* p) const;

    // Converted copies by source object and destination type: a source object reached as two
    // types has a copy of each, and a pointer is only ever pointed at a copy of its own type.
    std::map<std::pair<const void*, const DataTypeDefinition*>, void*> pointerMap;
    std::unordered_map<const void*, bool> remapped;
    FormatWrites* deferred = nullptr;
    bool zeroFill;
    bool writing;
    u8* block;
    // Sizes in 64 bits: a count times an element size from a damaged file must not wrap.
    u64 used = 0;
    u64 cap = ~u64{0};
    int depth = 0;
};
