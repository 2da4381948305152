/*
 * Walks a data-type tree over live memory for reading or rewriting it in place. A Members cursor
 * steps through a type definition's entries, moving data past each member by its size, until the
 * EndMember entry. An array cursor steps through count elements of one type, stored inline
 * (ArrayOfObjects) or one pointer per element (ArrayOfReferences). Prepare recomputes memberType
 * and size at construction and after every Advance, so the accessors always describe the current
 * position. The Get accessors read counts and pointers at fixed offsets inside the member, and the
 * IterateOver methods turn them into child cursors for a recursive walk.
 */
#include "Library/Gr2Reader/MemberIterator.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"

#include <algorithm>
#include <cstdint>

using Gr2Bytes::Load;

MemberIterator::MemberIterator(Kind kind, const DataTypeDefinition* type, void* data, s32 count)
    : kind(kind), type(type), data(static_cast<u8*>(data)), count(count) {
    // Only array cursors need the element stride. A Members cursor takes each step's size from the
    // member itself in Prepare.
    if (kind != Members) {
        elementSize = DataType::GetTotalObjectSize(type);
    }
    Prepare();
}

// A null type makes Prepare answer EndMember with size 0, and makes IsValid false.
MemberIterator MemberIterator::Invalid() { return MemberIterator(Members, nullptr, nullptr, 0); }

MemberIterator MemberIterator::IterateOverMembers(const DataTypeDefinition* type, void* object) {
    // The count of 1 only passes IsValid's count test; a Members cursor ends on EndMember, never
    // by counting down.
    return MemberIterator(Members, type, object, 1);
}

MemberIterator MemberIterator::IterateOverArray(Kind kind, const DataTypeDefinition* elementType, s32 count,
                                                void* data) {
    return MemberIterator(kind, elementType, data, count);
}

void MemberIterator::Prepare() {
    if (type == nullptr) {
        memberType = EndMember;
        size = 0;
        return;
    }
    if (kind == Members) {
        memberType = type->Type;
        size = DataType::GetMemberTypeSize(*type);
    } else {
        // Array elements report as reference or inline members, so a walker handles them with the
        // same cases as members.
        memberType = kind == ArrayOfReferences ? u32{ReferenceMember} : u32{InlineMember};
        // A reference array steps one pointer per element; an object array steps the element's
        // total object size.
        size = kind == ArrayOfReferences ? u32{sizeof(void*)} : elementSize;
    }
}

bool MemberIterator::IsValid() const {
    // An array cursor built with a count of 0 is invalid at once, so an empty array yields no
    // elements.
    return type != nullptr && (kind != Members || memberType != EndMember) && data != nullptr && count != 0;
}

void MemberIterator::Advance() {
    if (kind == Members) {
        data += size;
        // Only a Members cursor moves along the definition; an array cursor keeps its element type
        // and counts down instead.
        ++type;
    } else {
        data += size;
        --count;
    }
    Prepare();
}

const DataTypeDefinition* MemberIterator::GetReferenceType() const {
    if (kind != Members) {
        return type;
    }
    // Both variant kinds store their own type pointer in the member's first 8 bytes, ahead of the
    // data it describes.
    if (memberType == VariantReferenceMember || memberType == ReferenceToVariantArrayMember) {
        return Load<const DataTypeDefinition*>(data);
    }
    return type->ReferenceType;
}

s32 MemberIterator::GetCount() const {
    // A plain member answers its array width, for example 3 for a three-wide Real32 member. An
    // array cursor answers 1, since its switch always takes the default case.
    const s64 width = kind == Members ? s64{DataType::GetMemberArrayWidth(*type)} : 1;
    s64 count = width;
    switch (kind == Members ? memberType : u32{EndMember}) {
        case ReferenceToArrayMember:
        case ArrayOfReferencesMember:
            // The stored count is the member's first 4 bytes; a stored 10 with width 2 gives 20.
            count = Load<s32>(data) * width;
            break;
        case ReferenceToVariantArrayMember:
            // A variant array's count follows its 8-byte type pointer: type at 0, count at 8 and
            // array pointer at 12, the 20 bytes of its table row.
            count = Load<s32>(data + 8) * width;
            break;
        default:
            break;
    }
    // A count and a width of a damaged file can multiply past what a count holds.
    return static_cast<s32>(std::clamp<s64>(count, INT32_MIN, INT32_MAX));
}

void* MemberIterator::GetObjectPointer() const {
    if (kind == ArrayOfReferences) {
        return Load<void*>(data);
    }
    if (kind != Members) {
        return data;
    }
    switch (memberType) {
        case ReferenceMember:
        case EmptyReferenceMember:
        case StringMember:
            return Load<void*>(data);
        case VariantReferenceMember:
            return Load<void*>(data + 8);
        default:
            return nullptr;
    }
}

void* MemberIterator::GetArrayPointer() const {
    if (kind != Members) {
        return nullptr;
    }
    switch (memberType) {
        case ReferenceToArrayMember:
        case ArrayOfReferencesMember:
            return Load<void*>(data + 4);
        case ReferenceToVariantArrayMember:
            return Load<void*>(data + 12);
        default:
            return nullptr;
    }
}

MemberIterator MemberIterator::IterateOverSubMembers() const {
    if (kind != Members) {
        Error("%s(%d): Illegal iterator type (%d) in IterateOverSubMembers", __FILE__, __LINE__, static_cast<int>(kind));
        return Invalid();
    }
    if (memberType == InlineMember) {
        // An inline member's fields start at the member itself, laid out by its ReferenceType.
        return IterateOverMembers(type->ReferenceType, data);
    }
    if (memberType == ReferenceMember || memberType == VariantReferenceMember || memberType == EmptyReferenceMember) {
        // GetReferenceType picks the stored type for variants and the declared type otherwise, and
        // GetObjectPointer reads the matching pointer.
        return IterateOverMembers(GetReferenceType(), GetObjectPointer());
    }
    return Invalid();
}

MemberIterator MemberIterator::IterateOverSubArray() const {
    if (kind == Members) {
        switch (memberType) {
            case ReferenceToArrayMember:
            case ReferenceToVariantArrayMember:
                // The count passed in already includes the member's array width.
                return IterateOverArray(ArrayOfObjects, GetReferenceType(), GetCount(), GetArrayPointer());
            case ArrayOfReferencesMember:
                return IterateOverArray(ArrayOfReferences, GetReferenceType(), GetCount(), GetArrayPointer());
            default:
                break;
        }
    }
    Error("%s(%d): Illegal iterator type (%d) in IterateOverSubMembers", __FILE__, __LINE__, static_cast<int>(kind));
    return Invalid();
}

MemberIterator MemberIterator::IterateOverElement() const {
    if (kind == ArrayOfObjects) {
        return IterateOverMembers(type, data);
    }
    if (kind == ArrayOfReferences) {
        // Each element of a reference array is a pointer to the object, so the members cursor
        // starts at the loaded address.
        return IterateOverMembers(type, Load<void*>(data));
    }
    return Invalid();
}
