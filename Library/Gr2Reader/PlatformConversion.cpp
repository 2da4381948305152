/*
 * Converts a file's object tree from its stored pointer size and byte order into this host's
 * layout, which has 8-byte pointers. The walk starts at the root object and root type. It copies
 * every reachable object, array, type definition list and text into converted sections, and it
 * records a fix-up for each pointer field. Run walks the same path twice. In the first, measuring
 * run, only reservations are made. After StartWriting and clearing `copies`, the writing run must
 * reserve the same layout, and WritingMatchesMeasure checks this. The `copies` map copies each
 * shared item once and lets later references reuse its place. `typeInfos` caches each type's
 * layout across both runs, and one `depth` counter bounds all the recursive steps.
 */
#include "Library/Gr2Reader/PlatformConversion.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Format.h"
#include "Library/Gr2Reader/MemberTypeInfo.h"

using namespace Gr2Format;

namespace {

// This host's definition record: Type, Name at 4, ReferenceType at 12, ArrayWidth at 20.
constexpr u32 RECORD_SIZE = sizeof(DataTypeDefinition);
constexpr u32 RECORD_NAME = 4;
constexpr u32 RECORD_REFERENCE_TYPE = 12;
constexpr u32 RECORD_ARRAY_WIDTH = 20;
// The width of every pointer slot in the converted data, whatever the source file's pointer size.
constexpr u32 POINTER_BYTES = 8;

// The kind part of a Key. The same source position gets separate entries when it is copied as
// objects, a type list, a text or an array of references. Object keys also carry the type, so one
// position read under two types is copied twice.
enum CopyKind : u32 { COPY_OBJECTS, COPY_TYPE, COPY_TEXT, COPY_POINTERS };

// The area an object goes into, by the units a file of the other byte order reverses it in:
// 32-bit only, 16-bit only, or bytes and everything mixed.
u32 AreaOf(u32 marshalling) {
    // The marshalling is the OR of the members' reversal units (see Describe). An object with both
    // a unit-4 and a unit-2 member has marshalling 6, so it falls to AREA_8, as does a type with
    // no members (0).
    if (marshalling == 4) {
        return ConvertedSections::AREA_32;
    }
    return marshalling == 2 ? ConvertedSections::AREA_16 : ConvertedSections::AREA_8;
}

// The section's alignment as the loader honours it: a power of two up to a page, else 16.
u32 UsableAlignment(u32 stored) {
    // The second test holds only for powers of two, and zero fails the first. For example, 8 stays
    // 8, while 24 or 8192 become 16.
    return stored != 0 && (stored & (stored - 1)) == 0 && stored <= 4096 ? stored : 16;
}

// Counts one level of a walk; a walk deeper than any real tree is refused.
class Level {
public:
    // Describe, CopyType and TraverseTree each hold a Level on the one shared counter. The limit
    // therefore counts all their frames together. The destructor restores the depth on every
    // return path.
    explicit Level(int& depth) : depth(++depth) {}
    ~Level() { --depth; }
    bool TooDeep() const { return depth > MAX_NESTING; }

private:
    int& depth;
};

}  // namespace

bool PlatformConversion::Key::operator==(const Key& other) const {
    return at.section == other.at.section && at.offset == other.at.offset && type.section == other.type.section &&
           type.offset == other.type.offset && kind == other.kind;
}

// All five fields that operator== compares are mixed in, one word at a time (xor, multiply,
// shift). Keys that compare equal therefore hash equal.
std::size_t PlatformConversion::KeyHash::operator()(const Key& key) const {
    u64 h = key.at.section;
    for (const u32 word : {key.at.offset, key.type.section, key.type.offset, key.kind}) {
        h = (h ^ word) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

// The source reads the file in its own pointer size and byte order. The destination gets one
// usable alignment per section. The roots are read from the header before anything is converted.
PlatformConversion::PlatformConversion(const Gr2File& file, u32 pointerSize, bool littleEndian,
                                       const std::vector<std::vector<u8>>& fixups)
    : source(file, pointerSize, littleEndian, fixups),
      destination([&file] {
          std::vector<u32> alignments(file.SectionCount());
          for (int i = 0; i < file.SectionCount(); ++i) {
              alignments[i] = UsableAlignment(file.SectionWord(i, SECTION_ALIGNMENT));
          }
          return alignments;
      }()),
      rootType{file.HeaderWord(HEADER_ROOT_TYPE_SECTION), file.HeaderWord(HEADER_ROOT_TYPE_OFFSET)},
      rootObject{file.HeaderWord(HEADER_ROOT_OBJECT_SECTION), file.HeaderWord(HEADER_ROOT_OBJECT_OFFSET)} {}

// The file's header is changed only after both Run and Flatten succeed. The root copies keep their
// section, and their offsets are translated with Final.
bool PlatformConversion::Convert(Gr2File& file, u32 pointerSize, bool littleEndian,
                                 std::vector<std::vector<u8>>& fixups, std::vector<std::vector<u8>>& marshalls) {
    PlatformConversion conversion(file, pointerSize, littleEndian, fixups);
    if (!conversion.Run()) {
        return false;
    }
    if (!conversion.destination.Flatten(file, fixups, marshalls)) {
        Error("%s(%d): PlatformConversion: Failed to write flattened sections and fixups", __FILE__, __LINE__);
        return false;
    }
    file.SetHeaderWord(HEADER_ROOT_TYPE_SECTION, conversion.rootTypeCopy.section);
    file.SetHeaderWord(HEADER_ROOT_TYPE_OFFSET, conversion.destination.Final(conversion.rootTypeCopy));
    file.SetHeaderWord(HEADER_ROOT_OBJECT_SECTION, conversion.rootObjectCopy.section);
    file.SetHeaderWord(HEADER_ROOT_OBJECT_OFFSET, conversion.destination.Final(conversion.rootObjectCopy));
    // The converted sections are no longer reversed and hold 8-byte pointers, so the header flags
    // are set to match.
    file.ClearByteReversed();
    file.SetPointerBytes(POINTER_BYTES);
    return true;
}

bool PlatformConversion::Run() {
    // The root type must be readable for at least its first word, and it must not open with the
    // end marker.
    if (!source.Contains(rootType, 4) || source.Load32(rootType) == EndMember) {
        Error("%s(%d): PlatformConversion: Cannot convert Raw File types (empty type as root object type detected)",
              __FILE__, __LINE__);
        return false;
    }
    // The measuring run.
    if (!TraverseTree(rootObject, rootType, rootObjectCopy)) {
        Error("%s(%d): PlatformConversion: Initial tree traversal failed", __FILE__, __LINE__);
        return false;
    }
    destination.StartWriting();
    // Without the clear, the writing run would find every item already in `copies` and write
    // nothing. `typeInfos` is kept because descriptions do not depend on the run.
    copies.clear();
    // TraverseTree has already copied the root type, so this CopyType finds its COPY_TYPE entry
    // and only answers its place.
    if (!TraverseTree(rootObject, rootType, rootObjectCopy) || !CopyType(rootType, rootTypeCopy)) {
        Error("%s(%d): PlatformConversion: Secondary tree traversal failed", __FILE__, __LINE__);
        return false;
    }
    if (!destination.WritingMatchesMeasure()) {
        Error("%s(%d): PlatformConversion: the writing run did not lay out what the measuring run measured",
              __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool PlatformConversion::Refuse(const char* what, SourceRef at) {
    Error("%s(%d): PlatformConversion: %s (section %u, offset %u)", __FILE__, __LINE__, what, at.section, at.offset);
    return false;
}

// A refused reservation is reported at offset 0 of the section.
bool PlatformConversion::Reserve(u32 section, u32 area, u64 bytes, bool align, Ref& at) {
    if (!destination.Reserve(section, area, bytes, align, at)) {
        return Refuse("a converted section would be larger than any a file can hold", {section, 0});
    }
    return true;
}

// A stored array width of 0 or below counts as 1, so -3 becomes 1. Inline members take their units
// from the described nested type. Other members take them from MemberTypeInfo: the source unit
// follows the source pointer size, and the destination unit is always the 64-bit one.
bool PlatformConversion::ReadMember(SourceRef record, Member& member) {
    member.kind = source.Load32(record);
    if (!MemberTypeInfo::IsKnown(member.kind)) {
        return Refuse("a member of an unknown kind", record);
    }
    const s32 width = static_cast<s32>(source.Load32(record + source.ArrayWidthOffset()));
    member.width = width <= 0 ? 1u : static_cast<u32>(width);
    member.record = record;
    member.hasType = source.Target(record + source.ReferenceTypeOffset(), member.type);
    member.inlineInfo = nullptr;
    if (member.kind == InlineMember) {
        if (!member.hasType) {
            return Refuse("an inline member without a type", record);
        }
        member.inlineInfo = Describe(member.type);
        if (member.inlineInfo == nullptr) {
            return false;
        }
        member.sourceUnit = member.inlineInfo->sourceSize;
        member.destinationUnit = member.inlineInfo->destinationSize;
    } else {
        const MemberTypeInfo& info = MemberTypeInfo::Of(member.kind);
        member.sourceUnit = source.PointerBytes() == 4 ? info.size32 : info.size64;
        member.destinationUnit = info.size64;
    }
    if (member.destinationUnit * member.width > MAX_SECTION_SIZE) {
        return Refuse("a member larger than any section", record);
    }
    return true;
}

// The key packs the section into the high 32 bits and the offset into the low 32. A cached type
// returns before the depth check. `describing` holds the types being described along the current
// path, so an inline chain that leads back to one of them is refused.
const PlatformConversion::TypeInfo* PlatformConversion::Describe(SourceRef type) {
    const u64 key = (u64{type.section} << 32) | type.offset;
    const auto found = typeInfos.find(key);
    if (found != typeInfos.end()) {
        return &found->second;
    }
    const Level level(depth);
    if (level.TooDeep()) {
        Refuse("types nested deeper than any real tree", type);
        return nullptr;
    }
    if (!describing.insert(key).second) {
        Refuse("a type that contains itself", type);
        return nullptr;
    }
    TypeInfo info;
    bool sound = true;
    // Records are spaced by the source's record size. The list ends at a record whose first word
    // is EndMember, and each record must lie within the section.
    for (SourceRef record = type;; record = record + source.RecordSize()) {
        if (!source.Contains(record, source.RecordSize())) {
            sound = Refuse("a type definition list without its end marker", type);
            break;
        }
        if (source.Load32(record) == EndMember) {
            break;
        }
        Member member;
        if (!ReadMember(record, member)) {
            sound = false;
            break;
        }
        info.sourceSize += member.sourceUnit * member.width;
        info.destinationSize += member.destinationUnit * member.width;
        if (info.destinationSize > MAX_SECTION_SIZE) {
            sound = Refuse("an object larger than any section", type);
            break;
        }
        // The object's marshalling collects every member's reversal unit. It holds pointers if any
        // member, or any inline member's type, does.
        info.marshalling |= member.inlineInfo != nullptr ? member.inlineInfo->marshalling
                                                         : MemberTypeInfo::Of(member.kind).reversalUnit;
        info.hasPointers = info.hasPointers || MemberTypeInfo::HoldsPointer(member.kind) ||
                           (member.inlineInfo != nullptr && member.inlineInfo->hasPointers);
        info.members.push_back(member);
    }
    // The key is erased on both the success and failure paths. A failed type is not cached and is
    // described again if it is met later.
    describing.erase(key);
    if (!sound) {
        return nullptr;
    }
    // Member.inlineInfo keeps the address of this entry, so entries must not move once added.
    return &typeInfos.emplace(key, std::move(info)).first->second;
}

// The copy of a type list covers its members plus the end record, so 3 members reserve 4 records.
// The entry goes in before the records are followed, so a member referring back to its own type
// finds it and does not recurse.
bool PlatformConversion::CopyType(SourceRef type, Ref& copy) {
    const Key key{type, {}, COPY_TYPE};
    const auto found = copies.find(key);
    if (found != copies.end()) {
        copy = found->second.at;
        return true;
    }
    const Level level(depth);
    if (level.TooDeep()) {
        return Refuse("types nested deeper than any real tree", type);
    }
    const TypeInfo* info = Describe(type);
    if (info == nullptr ||
        !Reserve(type.section, ConvertedSections::AREA_32, u64{RECORD_SIZE} * (info->members.size() + 1), false, copy)) {
        return false;
    }
    copies.emplace(key, Copy{copy, 1});
    return CopyTypeRecords(type, *info, copy);
}

bool PlatformConversion::CopyTypeRecords(SourceRef type, const TypeInfo& info, Ref copy) {
    const std::size_t count = info.members.size() + 1;  // the end member too
    for (std::size_t i = 0; i < count; ++i) {
        const SourceRef from = type + u64{i} * source.RecordSize();
        const Ref to = copy + u64{i} * RECORD_SIZE;
        destination.Write32(to, source.Load32(from));
        // Without a fix-up the name's low word is kept: a string-database hash.
        destination.Write64(to + RECORD_NAME, source.LowWord(from + source.NameOffset()));
        destination.Write32(to + RECORD_ARRAY_WIDTH, source.Load32(from + source.ArrayWidthOffset()));
        if (!HandleStringCopy(from + source.NameOffset(), to + RECORD_NAME)) {
            return false;
        }
    }
    // Only real members are checked here, not the end record. A member with a type gets its
    // referenced type copied, and the reference field is fixed up to that copy.
    for (std::size_t i = 0; i < info.members.size(); ++i) {
        const Member& member = info.members[i];
        Ref referenced;
        if (member.hasType) {
            if (!CopyType(member.type, referenced)) {
                return false;
            }
            destination.AddFixup(copy + u64{i} * RECORD_SIZE + RECORD_REFERENCE_TYPE, referenced);
        }
    }
    return true;
}

// A null text field adds nothing. The same text position is copied once, with its terminator
// (length + 1 bytes), into the 8-bit area, and every field that points at it gets a fix-up.
bool PlatformConversion::HandleStringCopy(SourceRef field, Ref to) {
    SourceRef text;
    if (!source.Target(field, text)) {
        return true;
    }
    const Key key{text, {}, COPY_TEXT};
    const auto found = copies.find(key);
    Ref copy;
    if (found != copies.end()) {
        copy = found->second.at;
    } else {
        u32 length = 0;
        if (!source.TextLength(text, length)) {
            return Refuse("a text runs past its section", text);
        }
        if (!Reserve(text.section, ConvertedSections::AREA_8, u64{length} + 1, false, copy)) {
            return false;
        }
        destination.Write(copy, source.Bytes(text), length + 1);
        copies.emplace(key, Copy{copy, 1});
    }
    destination.AddFixup(to, copy);
    return true;
}

// The type is copied first so that typeCopy exists for the marshalling record. The object's entry
// goes in after its data is placed but before its sub-objects are walked, so a cycle of references
// back to it stops there.
bool PlatformConversion::TraverseTree(SourceRef object, SourceRef type, Ref& copy) {
    const Level level(depth);
    if (level.TooDeep()) {
        return Refuse("objects nested deeper than any real tree", object);
    }
    Ref typeCopy;
    if (!CopyType(type, typeCopy)) {
        Error("%s(%d): PlatformConversion::TraverseTree: Failed to copy type", __FILE__, __LINE__);
        return false;
    }
    const Key key{object, type, COPY_OBJECTS};
    const auto found = copies.find(key);
    if (found != copies.end() && found->second.count >= 1) {
        copy = found->second.at;
        return true;
    }
    // CopyType succeeded just above, which needs this type's description in `typeInfos`, so this
    // lookup hits the cache and cannot be null.
    const TypeInfo& info = *Describe(type);
    // The source must hold sourceSize bytes at the object. The destination reserves
    // destinationSize bytes, aligned, in the area the marshalling picks.
    const bool placed = source.Contains(object, info.sourceSize)
                            ? Reserve(object.section, AreaOf(info.marshalling), info.destinationSize, true, copy)
                            : Refuse("an object runs past its section", object);
    if (!placed) {
        Error("%s(%d): PlatformConversion::TraverseTree: Failed to ObjectData", __FILE__, __LINE__);
        return false;
    }
    CopyObjectData(object, info, copy, 1);
    copies.insert_or_assign(key, Copy{copy, 1});
    // Objects of mixed units cannot be reversed as one run, so they are listed with their type
    // copy and their count.
    if (DataType::IsMixedMarshalling(info.marshalling)) {
        destination.AddMarshalling(copy, typeCopy, 1);
    }
    if (!CopySubObjects(object, info, copy)) {
        Error("%s(%d): PlatformConversion::TraverseTree: Failed to CopySubObjects", __FILE__, __LINE__);
        return false;
    }
    return true;
}

// When PlaceArray found a copy that already covers the count, its elements were walked before and
// the loop is skipped. Element i sits at sourceSize * i in the source and destinationSize * i in
// the copy. With sizes 12 and 16, element 2 is at +24 and +32.
bool PlatformConversion::CopyArray(SourceRef array, SourceRef type, s32 count, const char* memberKind, Ref& copy) {
    bool copied = false;
    const TypeInfo* info = PlaceArray(array, type, count, copy, copied);
    if (info == nullptr) {
        Error("%s(%d): PlatformConversion::CopySubObjects: Failed to copy %s object data", __FILE__, __LINE__,
              memberKind);
        return false;
    }
    for (s32 i = 0; !copied && info->hasPointers && info->sourceSize != 0 && i < count; ++i) {
        if (!CopySubObjects(array + info->sourceSize * static_cast<u64>(i), *info,
                            copy + info->destinationSize * static_cast<u64>(i))) {
            Error("%s(%d): PlatformConversion::CopySubObjects: Failed to copy %s SubObjects", __FILE__, __LINE__,
                  memberKind);
            return false;
        }
    }
    return true;
}

// A cached array is reused only if it holds at least `count` elements. Suppose one array is met
// with count 3 and then 5: the second request reserves a fresh copy of 5 and replaces the entry,
// and a later count of 4 reuses the copy of 5.
const PlatformConversion::TypeInfo* PlatformConversion::PlaceArray(SourceRef array, SourceRef type, s32 count,
                                                                   Ref& copy, bool& copied) {
    if (count < 0) {
        Refuse("an array with a negative count", array);
        return nullptr;
    }
    Ref typeCopy;
    if (!CopyType(type, typeCopy)) {
        return nullptr;
    }
    const TypeInfo* info = Describe(type);
    const Key key{array, type, COPY_OBJECTS};
    const auto found = copies.find(key);
    if (found != copies.end() && found->second.count >= count) {
        copy = found->second.at;
        copied = true;
        return info;
    }
    if (!source.Contains(array, info->sourceSize * static_cast<u64>(count))) {
        Refuse("an array runs past its section", array);
        return nullptr;
    }
    if (!Reserve(array.section, AreaOf(info->marshalling), info->destinationSize * static_cast<u64>(count), true,
                 copy)) {
        return nullptr;
    }
    copies.insert_or_assign(key, Copy{copy, count});
    // The reservation and entry are still made for zero-size elements, so the array's pointer gets
    // a fix-up like any other.
    if (info->sourceSize == 0) {
        return info;  // elements of no size hold nothing to copy, however many
    }
    CopyObjectData(array, *info, copy, static_cast<u64>(count));
    if (DataType::IsMixedMarshalling(info->marshalling)) {
        destination.AddMarshalling(copy, typeCopy, static_cast<u32>(count));
    }
    return info;
}

// Source slots have the source pointer width, while converted slots are 8 bytes each, unaligned,
// in the 8-bit area. Each non-null element is walked as its own tree of the member type. Null
// elements get no fix-up. The entry is made before walking, so a cycle stops.
bool PlatformConversion::CopyPointerArray(SourceRef array, SourceRef type, s32 count, Ref& copy) {
    if (count < 0) {
        return Refuse("an array of references with a negative count", array);
    }
    const Key key{array, type, COPY_POINTERS};
    const auto found = copies.find(key);
    if (found != copies.end() && found->second.count >= count) {
        copy = found->second.at;
        return true;
    }
    if (!source.Contains(array, u64{source.PointerBytes()} * static_cast<u64>(count))) {
        return Refuse("an array of references runs past its section", array);
    }
    if (!Reserve(array.section, ConvertedSections::AREA_8, u64{POINTER_BYTES} * static_cast<u64>(count), false, copy)) {
        return false;
    }
    copies.insert_or_assign(key, Copy{copy, count});
    for (s32 i = 0; i < count; ++i) {
        SourceRef element;
        Ref elementCopy;
        if (source.Target(array + u64{source.PointerBytes()} * static_cast<u64>(i), element)) {
            if (!TraverseTree(element, type, elementCopy)) {
                return false;
            }
            destination.AddFixup(copy + u64{POINTER_BYTES} * static_cast<u64>(i), elementCopy);
        }
    }
    return true;
}

// `object` and `copy` advance by each member's size. After the last member of element i they reach
// element i + 1, because the type's sizes are the sums of its members' sizes. Zero-size members
// are skipped but still advance the copy by their destination size.
void PlatformConversion::CopyObjectData(SourceRef object, const TypeInfo& info, Ref copy, u64 count) {
    if (!destination.IsWriting()) {
        return;  // the measuring run needs only the sizes
    }
    // Objects without pointers and of one width are laid out alike on both sides: the whole
    // run is copied at once and reversed in its one unit.
    if (!info.hasPointers && !DataType::IsMixedMarshalling(info.marshalling)) {
        CopyNumbers(object, copy, info.sourceSize * count, info.marshalling);
        return;
    }
    for (u64 i = 0; i < count; ++i) {
        for (const Member& member : info.members) {
            if (member.sourceUnit != 0) {
                CopyMemberData(member, object, copy);
            }
            object = object + member.sourceUnit * member.width;
            copy = copy + member.destinationUnit * member.width;
        }
    }
}

// Only a reversed source with unit 4 or 2 is reordered. Any other unit is copied byte for byte.
void PlatformConversion::CopyNumbers(SourceRef from, Ref to, u64 bytes, u32 unit) {
    destination.Write(to, source.Bytes(from), static_cast<u32>(bytes));
    if (source.IsReversed() && unit == 4) {
        Gr2Bytes::ReverseWords32(destination.Bytes(to), bytes);
    } else if (source.IsReversed() && unit == 2) {
        Gr2Bytes::ReverseUnits16(destination.Bytes(to), bytes);
    }
}

// A member's numbers in this host's order, the counts of its arrays and its texts' hashes; the
// pointer fields stay zero for the fix-ups.
void PlatformConversion::CopyMemberData(const Member& member, SourceRef from, Ref to) {
    // `p` is the source pointer width. An inline member is copied as `width` objects of its type.
    const u32 p = source.PointerBytes();
    if (member.kind == InlineMember) {
        CopyObjectData(from, *member.inlineInfo, to, member.width);
        return;
    }
    if (!MemberTypeInfo::HoldsPointer(member.kind)) {
        CopyNumbers(from, to, member.sourceUnit * member.width, MemberTypeInfo::Of(member.kind).reversalUnit);
        return;
    }
    for (u32 i = 0; i < member.width; ++i, from = from + member.sourceUnit, to = to + member.destinationUnit) {
        SourceRef unused;
        switch (member.kind) {
            case StringMember:
                if (!source.Target(from, unused)) {
                    destination.Write64(to, source.LowWord(from));
                }
                break;
            // For these kinds the count is the first word. The pointer at offset 4 is fixed up
            // later (see FollowArray).
            case ReferenceToArrayMember:
            case ArrayOfReferencesMember:
                destination.Write32(to, source.Load32(from));
                break;
            // The source holds a type pointer of p bytes, then the count at p. In the converted
            // field the type takes 8 bytes, so the count goes to offset 8. For a 4-byte source
            // that means +4 becomes +8.
            case ReferenceToVariantArrayMember:
                destination.Write32(to + POINTER_BYTES, source.Load32(from + p));
                break;
            default:
                break;  // references: written by the fix-ups
        }
    }
}

// The walk follows only members that can lead to other data. The offsets advance exactly as in
// CopyObjectData, so both methods see the same member positions.
bool PlatformConversion::CopySubObjects(SourceRef object, const TypeInfo& info, Ref copy) {
    for (const Member& member : info.members) {
        const bool walk = member.inlineInfo != nullptr ? member.inlineInfo->hasPointers : MemberTypeInfo::HoldsPointer(member.kind);
        for (u32 i = 0; walk && member.sourceUnit != 0 && i < member.width; ++i) {
            if (!CopySubMember(member, object + member.sourceUnit * i, copy + member.destinationUnit * i)) {
                return false;
            }
        }
        object = object + member.sourceUnit * member.width;
        copy = copy + member.destinationUnit * member.width;
    }
    return true;
}

bool PlatformConversion::CopySubMember(const Member& member, SourceRef from, Ref to) {
    switch (member.kind) {
        case InlineMember:
            return CopySubObjects(from, *member.inlineInfo, to);
        case StringMember:
            return HandleStringCopy(from, to);
        case ReferenceMember:
            return FollowReference(member, from, to);
        // The type pointer comes first and the object pointer follows at p in the source and at 8
        // in the copy. If either is null, nothing is followed and both fields keep no fix-up.
        // TraverseTree has already copied the type, so CopyType hits its entry.
        case VariantReferenceMember: {
            SourceRef type;
            SourceRef object;
            Ref typeCopy;
            Ref objectCopy;
            if (!source.Target(from, type) || !source.Target(from + source.PointerBytes(), object)) {
                return true;
            }
            if (!TraverseTree(object, type, objectCopy) || !CopyType(type, typeCopy)) {
                return false;
            }
            destination.AddFixup(to, typeCopy);
            destination.AddFixup(to + POINTER_BYTES, objectCopy);
            return true;
        }
        case ReferenceToArrayMember:
        case ArrayOfReferencesMember:
            return FollowArray(member, from, to);
        case ReferenceToVariantArrayMember:
            return FollowVariantArray(from, to);
        default:
            return true;  // an empty reference has no type to copy its object by
    }
}

// A null field adds nothing. A non-null field whose member has no type is refused, because there
// is no layout to copy the target by.
bool PlatformConversion::FollowReference(const Member& member, SourceRef field, Ref to) {
    SourceRef target;
    Ref copy;
    if (!source.Target(field, target)) {
        return true;
    }
    if (!member.hasType) {
        return Refuse("a reference without a type", member.record);
    }
    if (!TraverseTree(target, member.type, copy)) {
        return false;
    }
    destination.AddFixup(to, copy);
    return true;
}

// The count is the signed first word and the pointer is at offset 4, in both layouts. A null
// pointer adds nothing. A negative count is refused by the copy that follows.
bool PlatformConversion::FollowArray(const Member& member, SourceRef from, Ref to) {
    SourceRef array;
    Ref copy;
    if (!source.Target(from + 4, array)) {
        return true;
    }
    if (!member.hasType) {
        return Refuse("an array without a type", member.record);
    }
    const s32 count = static_cast<s32>(source.Load32(from));
    const bool copied = member.kind == ReferenceToArrayMember
                            ? CopyArray(array, member.type, count, "ReferenceToArrayMember", copy)
                            : CopyPointerArray(array, member.type, count, copy);
    if (!copied) {
        return false;
    }
    destination.AddFixup(to + 4, copy);
    return true;
}

// The type pointer is at 0, the count at p and the array pointer at p + 4. In the converted field
// they are at 0, 8 and 12. The type gets its fix-up even when the array pointer is null.
bool PlatformConversion::FollowVariantArray(SourceRef from, Ref to) {
    const u32 p = source.PointerBytes();
    SourceRef type;
    SourceRef array;
    Ref typeCopy;
    Ref copy;
    if (!source.Target(from, type)) {
        return true;
    }
    if (!CopyType(type, typeCopy)) {
        return false;
    }
    destination.AddFixup(to, typeCopy);
    if (!source.Target(from + p + 4, array)) {
        return true;
    }
    if (!CopyArray(array, type, static_cast<s32>(source.Load32(from + p)), "ReferenceToVariantArrayMember", copy)) {
        return false;
    }
    destination.AddFixup(to + POINTER_BYTES + 4, copy);
    return true;
}
