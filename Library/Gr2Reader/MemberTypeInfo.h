#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"

// The table of member kinds: name, size of one unit with 32-bit and with 64-bit pointers, the
// unit in which a file of the other byte order reverses it (0: the fix-ups rewrite it), and the
// declaration text of the runtime's diagnostics.
struct MemberTypeInfo {
    const char* name;
    u32 size32;
    u32 size64;
    u32 reversalUnit;
    const char* declaration;

    // The row of a member kind; kinds beyond the table answer the EndMember row (size 0).
    static const MemberTypeInfo& Of(u32 memberType);
    static bool IsKnown(u32 memberType) { return memberType < OnePastLastMemberType; }
    // A kind whose stored value holds a pointer: exactly the kinds whose size depends on the
    // pointer size.
    static bool HoldsPointer(u32 memberType) { return Of(memberType).size32 != Of(memberType).size64; }
};
