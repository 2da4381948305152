/*
 * Answers questions about type definitions by walking member records up to the end member and
 * recursing into the types that inline members name: sizes, whether pointers occur, byte-reversal
 * units, empty values, equality and names. ReverseObject and ReverseMember call each other and
 * step through the data by each member's size, so their offsets match what GetTotalObjectSize adds
 * up. All equality queries share one walker, AreEqual with MembersAreEqual, set up by
 * EqualityRules. Its traversal list holds the type pairs being compared on the current path, which
 * ends self-referencing types and caps the depth at Gr2Format::MAX_NESTING.
 */
#include "Library/Gr2Reader/DataType.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Format.h"
#include "Library/Gr2Reader/MemberTypeInfo.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

using TypePair = std::pair<const DataTypeDefinition*, const DataTypeDefinition*>;

// Writes the identity transform: no flags, position 0, orientation (0, 0, 0, 1), scale-shear
// the identity matrix.
void WriteIdentityTransform(void* memory) {
    // 17 floats are the 68 bytes of TRANSFORM_SIZE: word 0 is the flags, words 1-3 the position,
    // 4-7 the orientation and 8-16 the 3x3 scale-shear, whose diagonal is at words 8, 12 and 16.
    float words[17] = {};
    words[7] = 1.0f;  // orientation w
    words[8] = 1.0f;
    words[12] = 1.0f;
    words[16] = 1.0f;
    std::memcpy(memory, words, sizeof words);  // the flags word is the zero bits of words[0]
}

// Declared ahead because ReverseObject and ReverseMember recurse into each other through inline
// members.
void ReverseMember(const DataTypeDefinition& member, u8* data);

void ReverseObject(const DataTypeDefinition* type, u8* data) {
    // Members lie back to back with no padding, so each one starts where the previous member's
    // GetMemberTypeSize bytes end.
    for (const DataTypeDefinition* m = type; m->Type != EndMember; ++m) {
        ReverseMember(*m, data);
        data += DataType::GetMemberTypeSize(*m);
    }
}

void ReverseMember(const DataTypeDefinition& member, u8* data) {
    if (member.Type == InlineMember) {
        const u32 width = DataType::GetMemberArrayWidth(member);
        const u32 size = DataType::GetTotalObjectSize(member.ReferenceType);
        // Objects of no size hold nothing to reverse, however many there are said to be.
        for (u32 i = 0; size != 0 && i < width; ++i) {
            ReverseObject(member.ReferenceType, data + std::size_t{i} * size);
        }
        return;
    }
    // The unit comes from the member kind's MemberTypeInfo row. A unit other than 4 or 2 leaves
    // the bytes as they are.
    const u32 unit = MemberTypeInfo::Of(member.Type).reversalUnit;
    if (unit == 4) {
        Gr2Bytes::ReverseWords32(data, DataType::GetMemberTypeSize(member));
    } else if (unit == 2) {
        Gr2Bytes::ReverseUnits16(data, DataType::GetMemberTypeSize(member));
    }
}

// A null compare ignores member names. A non-null excluded makes any comparison whose b side
// reaches that type unequal.
struct EqualityRules {
    DataType::NameCompare compare = nullptr;
    const DataTypeDefinition* excluded = nullptr;
    bool checkReferences = true;
};

// Pairs match in either order, so comparing (b, a) while (a, b) is on the path also counts as a
// revisit.
bool OnList(const std::vector<TypePair>& list, const DataTypeDefinition* a, const DataTypeDefinition* b) {
    for (const TypePair& pair : list) {
        if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a)) {
            return true;
        }
    }
    return false;
}

// Declared ahead because AreEqual and MembersAreEqual recurse into each other through referenced
// types.
bool AreEqual(const DataTypeDefinition* a, const DataTypeDefinition* b, const EqualityRules& rules,
              std::vector<TypePair>& traversal);

bool MembersAreEqual(const DataTypeDefinition& a, const DataTypeDefinition& b, const EqualityRules& rules,
                     std::vector<TypePair>& traversal) {
    // The widths are compared after GetMemberArrayWidth, so a stored width of 0 equals a width of
    // 1.
    if (a.Type != b.Type || DataType::GetMemberArrayWidth(a) != DataType::GetMemberArrayWidth(b)) {
        return false;
    }
    if (rules.compare != nullptr && rules.compare(a.Name, b.Name) != 0) {
        return false;
    }
    // For the removed kind, kind and width alone decide equality; its referenced type is not
    // followed.
    if (a.Type == UnsupportedMemberType_Remove) {
        Warning("Switchable types no longer supported in Granny 2.7+");
        return true;
    }
    // Two null referenced types compare equal through the identity check in AreEqual.
    return AreEqual(a.ReferenceType, b.ReferenceType, rules, traversal);
}

bool AreEqual(const DataTypeDefinition* a, const DataTypeDefinition* b, const EqualityRules& rules,
              std::vector<TypePair>& traversal) {
    // This check comes before the identity check and runs at every level, so b fails even when it
    // is the very same pointer as a.
    if (rules.excluded != nullptr && b == rules.excluded) {
        return false;
    }
    if (a == b) {
        return true;
    }
    if (a == nullptr || b == nullptr) {
        return false;
    }
    if (OnList(traversal, a, b)) {
        // Already being compared further up: a self-referencing type ends here.
        return true;
    }
    // Compares deeper than MAX_NESTING pairs count as unequal rather than recursing further.
    if (traversal.size() >= static_cast<std::size_t>(Gr2Format::MAX_NESTING)) {
        return false;
    }
    traversal.emplace_back(a, b);
    bool equal = true;
    // The members are walked in lockstep, and the walk stops at the first mismatch.
    while (equal && a->Type != EndMember && b->Type != EndMember) {
        equal = MembersAreEqual(*a, *b, rules, traversal);
        ++a;
        ++b;
    }
    // The pair guards only the current path, so sibling members may compare the same pair again.
    traversal.pop_back();
    // Both sides must end together, so a type that is a strict prefix of another is unequal to it.
    return equal && a->Type == EndMember && b->Type == EndMember;
}

bool Equal(const DataTypeDefinition* a, const DataTypeDefinition* b, const EqualityRules& rules) {
    std::vector<TypePair> traversal;
    return AreEqual(a, b, rules, traversal);
}

}  // namespace

u32 DataType::GetMemberUnitSize(const DataTypeDefinition& member) {
    return GetMemberUnitSizePlatform(member.Type, THIS_POINTER_SIZE);
}

u32 DataType::GetMemberUnitSizePlatform(u32 memberType, u32 pointerSize) {
    const MemberTypeInfo& info = MemberTypeInfo::Of(memberType);
    if (pointerSize == 32) {
        return info.size32;
    }
    // For example, a pointer size of 16 gives 0.
    return pointerSize == 64 ? info.size64 : 0;
}

u32 DataType::GetMemberArrayWidth(const DataTypeDefinition& member) {
    // Negative widths also count as 1.
    return member.ArrayWidth <= 0 ? 1u : static_cast<u32>(member.ArrayWidth);
}

u32 DataType::GetMemberTypeSize(const DataTypeDefinition& member) {
    if (member.Type == InlineMember) {
        // An inline member holds width whole objects, each of its referenced type's total size.
        return GetTotalObjectSize(member.ReferenceType) * GetMemberArrayWidth(member);
    }
    return GetMemberUnitSize(member) * GetMemberArrayWidth(member);
}

u32 DataType::GetTotalObjectSize(const DataTypeDefinition* type) {
    u32 size = 0;
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember; ++m) {
        size += GetMemberTypeSize(*m);
    }
    return size;
}

u32 DataType::GetTotalTypeSize(const DataTypeDefinition* type) {
    // For example, three members take four records including the end member: 4 x 44 = 176 bytes.
    return type == nullptr ? 0u : (GetMemberCount(type) + 1) * u32{sizeof(DataTypeDefinition)};
}

u32 DataType::GetMemberCount(const DataTypeDefinition* type) {
    u32 count = 0;
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember; ++m) {
        ++count;
    }
    return count;
}

bool DataType::MemberHasPointers(const DataTypeDefinition& member) {
    switch (member.Type) {
        case InlineMember:
            return TypeHasPointers(member.ReferenceType);
        case VariantReferenceMember:
        case ReferenceToVariantArrayMember:
        case StringMember:
            return true;
        default:
            // Every other kind holds a pointer only when it names a referenced type.
            return member.ReferenceType != nullptr;
    }
}

bool DataType::TypeHasPointers(const DataTypeDefinition* type) {
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember; ++m) {
        if (MemberHasPointers(*m)) {
            return true;
        }
    }
    return false;
}

u32 DataType::GetMemberMarshalling(const DataTypeDefinition& member) {
    if (member.Type == InlineMember) {
        return GetObjectMarshalling(member.ReferenceType);
    }
    return MemberTypeInfo::Of(member.Type).reversalUnit;
}

u32 DataType::GetObjectMarshalling(const DataTypeDefinition* type) {
    u32 marshalling = 0;
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember; ++m) {
        marshalling |= GetMemberMarshalling(*m);
    }
    return marshalling;
}

bool DataType::IsMixedMarshalling(u32 marshalling) {
    // x & (x - 1) clears the lowest set bit, so anything left means two or more units. For
    // example, 4|2 = 6 gives 6 & 5 = 4, mixed; 4 & 3 = 0, not mixed; 0 is not mixed.
    return (marshalling & (marshalling - 1)) != 0;
}

void DataType::ReverseTypeArray(const DataTypeDefinition* type, u32 count, void* data) {
    const u32 size = GetTotalObjectSize(type);
    u8* object = static_cast<u8*>(data);
    // The objects are consecutive with a stride of the type's total size.
    for (u32 i = 0; i < count; ++i, object += size) {
        ReverseObject(type, object);
    }
}

u32 DataType::MakeEmptyDataTypeMember(const DataTypeDefinition& member, void* memory) {
    u8* out = static_cast<u8*>(memory);
    const u32 width = GetMemberArrayWidth(member);
    if (member.Type == InlineMember) {
        u32 written = 0;
        for (u32 i = 0; i < width; ++i) {
            // written accumulates the bytes so far, so each inline object begins where the
            // previous one ended.
            written += MakeEmptyDataTypeObject(member.ReferenceType, out + written);
        }
        return written;
    }
    const u32 size = GetMemberTypeSize(member);
    if (member.Type == TransformMember) {
        for (u32 i = 0; i < width; ++i) {
            // Each transform of the array gets its own identity at a stride of TRANSFORM_SIZE.
            WriteIdentityTransform(out + std::size_t{i} * TRANSFORM_SIZE);
        }
    } else {
        // All other kinds, references included, become all-zero bytes.
        std::memset(out, 0, size);
    }
    return size;
}

u32 DataType::MakeEmptyDataTypeObject(const DataTypeDefinition* type, void* memory) {
    u32 written = 0;
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember; ++m) {
        written += MakeEmptyDataTypeMember(*m, static_cast<u8*>(memory) + written);
    }
    return written;
}

bool DataType::DataTypesAreEqual(const DataTypeDefinition* a, const DataTypeDefinition* b) {
    return Equal(a, b, EqualityRules{});
}

bool DataType::DataTypesAreEqualWithNames(const DataTypeDefinition* a, const DataTypeDefinition* b) {
    // Names are compared exactly, and nothing is excluded.
    return Equal(a, b, EqualityRules{CompareNamesExactly, nullptr});
}

bool DataType::DataTypesAreEqualWithNameCallback(const DataTypeDefinition* a, const DataTypeDefinition* b,
                                                 NameCompare compare) {
    return Equal(a, b, EqualityRules{compare, nullptr});
}

bool DataType::DataTypesAreEqualAndBDoesntInclude(const DataTypeDefinition* a, const DataTypeDefinition* b,
                                                  const DataTypeDefinition* excluded) {
    // Names are ignored; only the exclusion applies.
    return Equal(a, b, EqualityRules{nullptr, excluded});
}

const DataTypeDefinition* DataType::DataTypeBeginsWith(const DataTypeDefinition* type,
                                                       const DataTypeDefinition* prefix) {
    // The walk stops when either side reaches its end member; only an exhausted prefix counts as a
    // match.
    while (type->Type != EndMember && prefix->Type != EndMember) {
        if (type->Type != prefix->Type || GetMemberArrayWidth(*type) != GetMemberArrayWidth(*prefix)) {
            return nullptr;
        }
        if (type->Type == UnsupportedMemberType_Remove) {
            Warning("Switchable types no longer supported in Granny 2.7+");
        } else if (!DataTypesAreEqual(type->ReferenceType, prefix->ReferenceType)) {
            return nullptr;
        }
        ++type;
        ++prefix;
    }
    // When type equals the prefix, the result is type's own end member.
    return prefix->Type == EndMember ? type : nullptr;
}

const char* DataType::GetMemberTypeName(u32 memberType) {
    return MemberTypeInfo::Of(memberType).name;
}

const char* DataType::GetMemberCTypeName(u32 memberType) {
    return MemberTypeInfo::Of(memberType).declaration;
}

void DataType::GetTypeDefintionCName(const DataTypeDefinition& member, char* buffer, std::size_t length) {
    // With a length of 0, nothing is written, not even a terminator.
    if (length == 0) {
        return;
    }
    const char* text = GetMemberCTypeName(member.Type);
    // An inline member is shown by its member name, and a reference as a plain struct pointer. All
    // other kinds use their declaration from MemberTypeInfo.
    if (member.Type == InlineMember) {
        text = member.Name != nullptr ? member.Name : "";
    } else if (member.Type == ReferenceMember) {
        text = "struct *";
    }
    // snprintf cuts the text to length - 1 characters and always terminates it.
    std::snprintf(buffer, length, "%s", text);
}

u32 DataType::GetTypeTableCount(const DataTypeDefinition* const* types) {
    u32 count = 0;
    // A null list counts 0.
    while (types != nullptr && types[count] != nullptr) {
        ++count;
    }
    return count;
}

int DataType::CompareNamesExactly(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        // Both null gives 0. Only one null gives 1, so null never matches a string.
        return a == b ? 0 : 1;
    }
    return std::strcmp(a, b);
}

int DataType::CompareNamesIgnoringCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return a == b ? 0 : 1;
    }
    // strcasecmp is the POSIX comparison from <strings.h>.
    return strcasecmp(a, b);
}
