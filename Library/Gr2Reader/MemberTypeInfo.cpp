/*
 * Answers the fixed per-kind facts (sizes, byte-reversal unit, names) from one table indexed by
 * the member-kind value.
 */
#include "Library/Gr2Reader/MemberTypeInfo.h"

namespace {

// Rows are indexed by kind value, so their order must follow the kinds. Pointer kinds grow by 4
// bytes with 64-bit pointers, or by 8 for the two variant kinds, which hold a type pointer as
// well. HoldsPointer relies on that difference.
constexpr MemberTypeInfo TABLE[OnePastLastMemberType] = {
    {"EndMember", 0, 0, 0, ""},
    {"InlineMember", 0, 0, 0, ""},
    {"ReferenceMember", 4, 8, 0, "void *"},
    {"ReferenceToArrayMember", 8, 12, 4, "void *"},
    {"ArrayOfReferencesMember", 8, 12, 4, "void **"},
    {"VariantReferenceMember", 8, 16, 0, "void *"},
    {"__REMOVED", 0, 0, 0, "unsupported"},
    {"ReferenceToVariantArrayMember", 12, 20, 4, "void *"},
    {"StringMember", 4, 8, 4, "char *"},
    {"TransformMember", 68, 68, 4, "granny_transform"},
    {"Real32Member", 4, 4, 4, "granny_real32"},
    {"Int8Member", 1, 1, 1, "granny_int8"},
    {"UInt8Member", 1, 1, 1, "granny_uint8"},
    {"BinormalInt8Member", 1, 1, 1, "granny_int8"},
    {"NormalUInt8Member", 1, 1, 1, "granny_uint8"},
    {"Int16Member", 2, 2, 2, "granny_int16"},
    {"UInt16Member", 2, 2, 2, "granny_uint16"},
    {"BinormalInt16Member", 2, 2, 2, "granny_int16"},
    {"NormalUInt16Member", 2, 2, 2, "granny_uint16"},
    {"Int32Member", 4, 4, 4, "granny_int32"},
    {"UInt32Member", 4, 4, 4, "granny_uint32"},
    {"Real16Member", 2, 2, 2, "granny_real16"},
    {"EmptyReferenceMember", 4, 8, 0, "void *"},
};

}  // namespace

// Unknown kinds fall back to row 0, whose sizes are 0.
const MemberTypeInfo& MemberTypeInfo::Of(u32 memberType) {
    return TABLE[IsKnown(memberType) ? memberType : 0];
}
