/*
 * Checks a loaded object tree recursively: CheckRoot hands the root to CheckObject, which with
 * CheckArray tests that the bytes lie in loaded memory and then walks members through CheckMembers
 * and CheckMember, back into CheckObject and CheckArray for what they refer to. Members are walked
 * only when the type holds pointers and the pair of address and type is new to visited.
 * HasPointers answers and curve format lookups are cached per type, and depth bounds the nesting
 * of CheckMembers.
 */
#include "Library/Gr2Reader/TreeCheck.h"

#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Format.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/MemberTypeInfo.h"

using Gr2Bytes::Load;

// A null type fails here although CheckObject accepts one; the root type must also pass TypeCheck.
bool TreeCheck::CheckRoot(const DataTypeDefinition* type, const void* object) {
    return type != nullptr && types.IsValid(type) && CheckObject(type, static_cast<const u8*>(object));
}

// Whether an object of the type holds anything to check: a pointer or a count, even one of a
// member without a referenced type (which walkers read all the same).
bool TreeCheck::HasPointers(const DataTypeDefinition* type) {
    // Cached per type, since each object and array of the type asks again.
    const auto found = pointers.find(type);
    if (found != pointers.end()) {
        return found->second;
    }
    bool has = false;
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember && !has; ++m) {
        has = m->Type == InlineMember ? m->ReferenceType != nullptr && HasPointers(m->ReferenceType)
                                      : MemberTypeInfo::HoldsPointer(m->Type);
    }
    pointers.emplace(type, has);
    return has;
}

bool TreeCheck::CheckObject(const DataTypeDefinition* type, const u8* object) {
    if (object == nullptr) {
        return true;
    }
    // The range is tested before the visited lookup, so every reference to a shared object is
    // still bounds-checked for this type's size.
    if (!memory.Contains(object, DataType::GetTotalObjectSize(type))) {
        return false;
    }
    // Visited pairs address with type, so the same bytes read as another type are walked again,
    // while a repeated pair ends cycles.
    if (type == nullptr || !HasPointers(type) || !visited.emplace(object, type).second) {
        return true;
    }
    return CheckMembers(type, object);
}

bool TreeCheck::CheckMembers(const DataTypeDefinition* type, const u8* data) {
    // Bounds recursion through inline members, references and arrays at Gr2Format::MAX_NESTING
    // levels; deeper trees fail.
    if (depth >= Gr2Format::MAX_NESTING) {
        return false;
    }
    // The guard raises depth on entry and lowers it on every return, the early failures included.
    struct Level {
        int& depth;
        explicit Level(int& depth) : depth(++depth) {}
        ~Level() { --depth; }
    } level(depth);
    for (const DataTypeDefinition* m = type; m->Type != EndMember; ++m) {
        if (!CheckMember(*m, data)) {
            return false;
        }
        data += DataType::GetMemberTypeSize(*m);
    }
    // data has moved past every member, so stepping back the type's total size gives the object's
    // start, which CheckCurve reads as the curve's variant.
    if (type == Gr2TypeTree::Curve2Type) {
        return CheckCurve(data - DataType::GetTotalObjectSize(type));
    }
    return true;
}

bool TreeCheck::CheckArray(const DataTypeDefinition* type, s32 count, const u8* items) {
    if (count < 0) {
        return false;
    }
    if (count == 0) {
        return true;
    }
    const u64 size = DataType::GetTotalObjectSize(type);
    // Elements of no size would make any count look stored; walkers would loop over them.
    if (size == 0 || !memory.Contains(items, size * static_cast<u64>(count))) {
        return false;
    }
    // Only the first walk of this array under this type checks its elements; the elements are not
    // entered in visited themselves.
    if (type == nullptr || !HasPointers(type) || !visited.emplace(items, type).second) {
        return true;
    }
    for (s32 i = 0; i < count; ++i) {
        // Elements lie back to back at the type's total size; the offset is computed in 64 bits.
        if (!CheckMembers(type, items + size * static_cast<u64>(i))) {
            return false;
        }
    }
    return true;
}

bool TreeCheck::CheckMember(const DataTypeDefinition& member, const u8* data) {
    // Each of the width copies is checked in turn; inline members step by their nested type's
    // size.
    const u32 width = DataType::GetMemberArrayWidth(member);
    const u32 unit = member.Type == InlineMember ? DataType::GetTotalObjectSize(member.ReferenceType)
                                                 : DataType::GetMemberUnitSize(member);
    if (unit == 0) {
        return true;  // nothing stored, however wide
    }
    for (u32 i = 0; i < width; ++i, data += unit) {
        switch (member.Type) {
            case InlineMember:
                if (!CheckMembers(member.ReferenceType, data)) {
                    return false;
                }
                break;
            case ReferenceMember:
            case EmptyReferenceMember:
                if (!CheckObject(member.ReferenceType, Load<const u8*>(data))) {
                    return false;
                }
                break;
            case ReferenceToArrayMember:
                // Count as s32 at offset 0, item pointer at offset 4, with no padding between.
                if (!CheckArray(member.ReferenceType, Load<s32>(data), Load<const u8*>(data + 4))) {
                    return false;
                }
                break;
            case ArrayOfReferencesMember: {
                const s32 count = Load<s32>(data);
                const u8* items = Load<const u8*>(data + 4);
                // The table holds 8-byte pointers; its whole extent must be loaded before any
                // entry is read.
                if (count < 0 || (count > 0 && !memory.Contains(items, 8ull * static_cast<u64>(count)))) {
                    return false;
                }
                for (s32 k = 0; k < count; ++k) {
                    if (!CheckObject(member.ReferenceType, Load<const u8*>(items + 8 * k))) {
                        return false;
                    }
                }
                break;
            }
            case VariantReferenceMember: {
                // The variant's type pointer is at 0 and its object pointer at 8; the type must
                // pass TypeCheck before it is used to walk the object.
                const auto* type = Load<const DataTypeDefinition*>(data);
                if (!types.IsValid(type) || !CheckObject(type, Load<const u8*>(data + 8))) {
                    return false;
                }
                break;
            }
            case ReferenceToVariantArrayMember: {
                const auto* type = Load<const DataTypeDefinition*>(data);
                // Type pointer at 0, count at 8, item pointer at 12.
                if (!types.IsValid(type) || !CheckArray(type, Load<s32>(data + 8), Load<const u8*>(data + 12))) {
                    return false;
                }
                break;
            }
            case StringMember: {
                const char* text = Load<const char*>(data);
                if (text != nullptr && !memory.ContainsString(text)) {
                    return false;
                }
                break;
            }
            default:
                break;
        }
    }
    return true;
}

bool TreeCheck::CheckCurve(const u8* variant) {
    // Type pointer at 0, data pointer at 8; with no data there is no Format byte to check.
    const auto* type = Load<const DataTypeDefinition*>(variant);
    const u8* data = Load<const u8*>(variant + 8);
    if (data == nullptr) {
        return true;
    }
    // Data of a type of no size was checked for no bytes: its Format byte must be there too.
    if (!memory.Contains(data, 1)) {
        return false;
    }
    auto found = curveFormats.find(type);
    if (found == curveFormats.end()) {
        found = curveFormats.emplace(type, Curve::CurveFindFormatFromDefinition(type)).first;
    }
    // An unknown curve type must say so (255); a known one must name its own row, or the
    // decoders would read another encoding's layout.
    return found->second < 0 ? data[0] >= Curve::FORMAT_COUNT : data[0] == found->second;
}
