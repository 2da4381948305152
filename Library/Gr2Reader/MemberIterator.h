#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"

// A cursor over the members of one object or the elements of an array, with the locations of
// the current position's referenced type, count and pointers, so that a walker can read or
// rewrite them in place. Trusts the tree it walks (a checked one).
class MemberIterator {
public:
    enum Kind { ArrayOfReferences = 0, Members = 1, ArrayOfObjects = 2 };

    static MemberIterator IterateOverMembers(const DataTypeDefinition* type, void* object);
    static MemberIterator IterateOverArray(Kind kind, const DataTypeDefinition* elementType, s32 count, void* data);

    bool IsValid() const;
    void Advance();
    // A cursor into the current member: an inline object, a referenced object.
    MemberIterator IterateOverSubMembers() const;
    // A cursor over the current member's array.
    MemberIterator IterateOverSubArray() const;
    // A members cursor over the current element of an array.
    MemberIterator IterateOverElement() const;

    Kind GetKind() const { return kind; }
    const DataTypeDefinition* GetType() const { return type; }
    u32 GetMemberType() const { return memberType; }
    u8* GetData() const { return data; }
    s32 GetRemaining() const { return count; }
    u32 GetSize() const { return size; }
    // The current position's referenced type, its count (times the array width), the object it
    // points at and the array it points at (null when the member has none).
    const DataTypeDefinition* GetReferenceType() const;
    s32 GetCount() const;
    void* GetObjectPointer() const;
    void* GetArrayPointer() const;

private:
    MemberIterator(Kind kind, const DataTypeDefinition* type, void* data, s32 count);
    void Prepare();
    static MemberIterator Invalid();

    Kind kind;
    const DataTypeDefinition* type;
    u8* data;
    s32 count;
    u32 memberType = EndMember;
    u32 size = 0;
    u32 elementSize = 0;
};
