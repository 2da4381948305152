#pragma once
#include "Console/os/OSTypes.h"

// The member kinds of a type definition; the values are stored in files.
enum MemberType : u32 {
    EndMember = 0,
    InlineMember = 1,
    ReferenceMember = 2,
    ReferenceToArrayMember = 3,
    ArrayOfReferencesMember = 4,
    VariantReferenceMember = 5,
    UnsupportedMemberType_Remove = 6,  // a removed kind
    ReferenceToVariantArrayMember = 7,
    StringMember = 8,
    TransformMember = 9,
    Real32Member = 10,
    Int8Member = 11,
    UInt8Member = 12,
    BinormalInt8Member = 13,
    NormalUInt8Member = 14,
    Int16Member = 15,
    UInt16Member = 16,
    BinormalInt16Member = 17,
    NormalUInt16Member = 18,
    Int32Member = 19,
    UInt32Member = 20,
    Real16Member = 21,
    EmptyReferenceMember = 22,
    OnePastLastMemberType = 23,
    Bool32Member = Int32Member,
};

// One member of a type; a type is an array of these ended by an EndMember record. The record
// lies in memory exactly as a file with this host's 64-bit pointers stores it (44 bytes,
// packed), so that the definitions of a loaded file are used where they lie, next to the
// run-time tables of the same form.
#pragma pack(push, 1)
struct DataTypeDefinition {
    u32 Type = EndMember;
    const char* Name = nullptr;
    const DataTypeDefinition* ReferenceType = nullptr;
    s32 ArrayWidth = 0;  // 0 means 1
    s32 Extra[3] = {0, 0, 0};
    u64 Ignored = 0;
};

// A typed pointer: {Type, Object}, 16 bytes in the file and in memory.
struct Variant {
    const DataTypeDefinition* Type = nullptr;
    void* Object = nullptr;
};
#pragma pack(pop)

static_assert(sizeof(DataTypeDefinition) == 44, "a definition record is 44 bytes with 64-bit pointers");
static_assert(sizeof(Variant) == 16);
