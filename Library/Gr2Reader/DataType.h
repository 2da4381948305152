#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"

#include <cstddef>

// Queries over type definitions: sizes, pointers, byte-reversal units, empty objects, equality
// and names. They walk a definition array up to its end member and trust it: the definitions
// of a file are checked (TypeCheck) before anything here walks them.
//
// Sizes are this host's: 64-bit pointers. A file type and a run-time type lay objects out
// alike exactly when they are equal member for member.
class DataType {
public:
    static constexpr u32 THIS_POINTER_SIZE = 64;
    static constexpr u32 TRANSFORM_SIZE = 68;

    // The unit size of a member's kind with this host's pointers.
    static u32 GetMemberUnitSize(const DataTypeDefinition& member);
    // The unit size for 32 or 64-bit pointers; 0 for any other pointer size.
    static u32 GetMemberUnitSizePlatform(u32 memberType, u32 pointerSize);
    // ArrayWidth, 1 when it is 0.
    static u32 GetMemberArrayWidth(const DataTypeDefinition& member);
    // An inline member: its type's total size; else unit size x array width.
    static u32 GetMemberTypeSize(const DataTypeDefinition& member);
    // The sum of the members' sizes; 0 for a null type.
    static u32 GetTotalObjectSize(const DataTypeDefinition* type);
    // Bytes of the definition array, the end member included; 0 for a null type.
    static u32 GetTotalTypeSize(const DataTypeDefinition* type);
    // Members before the end member.
    static u32 GetMemberCount(const DataTypeDefinition* type);

    static bool MemberHasPointers(const DataTypeDefinition& member);
    static bool TypeHasPointers(const DataTypeDefinition* type);

    // The reversal unit of a member (an inline member: the OR over its type), of an object (the
    // OR over its members); mixed when more than one unit is set.
    static u32 GetMemberMarshalling(const DataTypeDefinition& member);
    static u32 GetObjectMarshalling(const DataTypeDefinition* type);
    static bool IsMixedMarshalling(u32 marshalling);
    // Reverses count consecutive objects of a mixed type member by member, as a file of the
    // other byte order stores them. References are left: the fix-ups write them.
    static void ReverseTypeArray(const DataTypeDefinition* type, u32 count, void* data);

    // A zero value (the identity for a transform, an empty object for an inline member);
    // answer the bytes written.
    static u32 MakeEmptyDataTypeMember(const DataTypeDefinition& member, void* memory);
    static u32 MakeEmptyDataTypeObject(const DataTypeDefinition* type, void* memory);

    // 0 when the two names are equal.
    using NameCompare = int (*)(const char* a, const char* b);
    static bool DataTypesAreEqual(const DataTypeDefinition* a, const DataTypeDefinition* b);
    static bool DataTypesAreEqualWithNames(const DataTypeDefinition* a, const DataTypeDefinition* b);
    static bool DataTypesAreEqualWithNameCallback(const DataTypeDefinition* a, const DataTypeDefinition* b,
                                                  NameCompare compare);
    // Different as soon as b, or any type b reaches, is the excluded type.
    static bool DataTypesAreEqualAndBDoesntInclude(const DataTypeDefinition* a, const DataTypeDefinition* b,
                                                   const DataTypeDefinition* excluded);
    // The member of type after the prefix, or null when type does not begin with it.
    static const DataTypeDefinition* DataTypeBeginsWith(const DataTypeDefinition* type,
                                                        const DataTypeDefinition* prefix);

    static const char* GetMemberTypeName(u32 memberType);
    static const char* GetMemberCTypeName(u32 memberType);
    // The declaration text of a member into buffer (cut to length, terminated).
    static void GetTypeDefintionCName(const DataTypeDefinition& member, char* buffer, std::size_t length);
    // Entries of a null-terminated list of types.
    static u32 GetTypeTableCount(const DataTypeDefinition* const* types);

    // Exact text comparison, null equal only to null.
    static int CompareNamesExactly(const char* a, const char* b);
    // Comparison without regard to ASCII case, null equal only to null.
    static int CompareNamesIgnoringCase(const char* a, const char* b);
};
