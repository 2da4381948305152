#pragma once
#include "Library/Gr2Reader/ConversionSource.h"
#include "Library/Gr2Reader/ConvertedSections.h"
#include "Library/Gr2Reader/Gr2File.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

// Rebuilds a file whose pointers are of another size (or whose byte order differs) in this
// host's layout: 64-bit pointers, little-endian. Every stored pointer field and every object
// holding one has another size here, so the file cannot be fixed up in place: starting from the
// root object and its type, the walk follows the file's own type definitions and fix-ups and
// copies every reachable type, object, array and text into new sections, each thing in the
// section of its source, and records new fix-up and marshalling tables for them. Things reached
// twice are copied once; a cycle of references stays a cycle. The walk runs twice, measuring
// and then writing, so that each new area is allocated once at its final size.
//
// The file is outside input: a thing that runs past its section, a definition list without its
// end marker, an unknown member kind, a type that contains itself, a negative count or nesting
// deeper than any real tree is reported and refuses the file.
class PlatformConversion {
public:
    // file: every section loaded in the file's own byte order, no pointer written yet. fixups:
    // each section's table in this host's order. On success the file holds the new sections,
    // section records and root references, is no longer byte-reversed, and fixups and marshalls
    // hold the new tables.
    static bool Convert(Gr2File& file, u32 pointerSize, bool littleEndian, std::vector<std::vector<u8>>& fixups,
                        std::vector<std::vector<u8>>& marshalls);

private:
    using SourceRef = ConversionSource::Ref;
    using Ref = ConvertedSections::Ref;

    struct TypeInfo;
    // One member of a source type, read once.
    struct Member {
        u32 kind;
        u32 width;
        u64 sourceUnit;
        u64 destinationUnit;
        SourceRef record;
        bool hasType;
        SourceRef type;
        const TypeInfo* inlineInfo;  // an inline member's type
    };
    // A source type: its members and the sizes of one object of it on either side.
    struct TypeInfo {
        std::vector<Member> members;
        u64 sourceSize = 0;
        u64 destinationSize = 0;
        u32 marshalling = 0;
        bool hasPointers = false;
    };
    // What a copy was made of: a thing at a source place, read as a type (or as a text, a
    // definition list, a pointer array).
    struct Key {
        SourceRef at;
        SourceRef type;
        u32 kind;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Copy {
        Ref at;
        s64 count;
    };

    PlatformConversion(const Gr2File& file, u32 pointerSize, bool littleEndian,
                       const std::vector<std::vector<u8>>& fixups);

    bool Run();
    const TypeInfo* Describe(SourceRef type);
    bool ReadMember(SourceRef record, Member& member);
    bool TraverseTree(SourceRef object, SourceRef type, Ref& copy);
    bool CopyType(SourceRef type, Ref& copy);
    bool CopyTypeRecords(SourceRef type, const TypeInfo& info, Ref copy);
    bool HandleStringCopy(SourceRef field, Ref destination);
    // count objects of the type and what they refer to; a failure is reported as the array
    // member's (memberKind) failure.
    bool CopyArray(SourceRef array, SourceRef type, s32 count, const char* memberKind, Ref& copy);
    // The array's objects without what they refer to: their info, or null (reported). copied:
    // the array had been copied before, with all it refers to.
    const TypeInfo* PlaceArray(SourceRef array, SourceRef type, s32 count, Ref& copy, bool& copied);
    bool CopyPointerArray(SourceRef array, SourceRef type, s32 count, Ref& copy);
    // count consecutive objects of the type.
    void CopyObjectData(SourceRef object, const TypeInfo& info, Ref copy, u64 count);
    void CopyMemberData(const Member& member, SourceRef from, Ref to);
    // bytes of numbers in units of unit bytes, put in this host's order.
    void CopyNumbers(SourceRef from, Ref to, u64 bytes, u32 unit);
    bool CopySubObjects(SourceRef object, const TypeInfo& info, Ref copy);
    bool CopySubMember(const Member& member, SourceRef from, Ref to);
    bool FollowReference(const Member& member, SourceRef field, Ref destination);
    bool FollowArray(const Member& member, SourceRef from, Ref to);
    bool FollowVariantArray(SourceRef from, Ref to);
    bool Reserve(u32 section, u32 area, u64 bytes, bool align, Ref& at);
    bool Refuse(const char* what, SourceRef at);

    ConversionSource source;
    ConvertedSections destination;
    SourceRef rootType;
    SourceRef rootObject;
    Ref rootTypeCopy;
    Ref rootObjectCopy;
    std::unordered_map<u64, TypeInfo> typeInfos;
    std::unordered_set<u64> describing;
    std::unordered_map<Key, Copy, KeyHash> copies;
    int depth = 0;
};
