/*
 * Walks two object trees in step. A type table decides at each member whether to compare raw bytes
 * or a string, or to follow pointers into nested objects, arrays and variants. Equal starts the
 * walk at the path "root". Objects steps through a type's members, Member dispatches on the member
 * kind, and Array repeats Objects over contiguous elements. Address pairs already compared are
 * kept in seen, which ends cycles, and the walk stops at the first mismatch with a non-fatal gtest
 * failure.
 */
#pragma once
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

// Compares two loaded object trees member by member through their types: numbers byte for
// byte, texts by content, references, arrays and variants by what they reach. The first
// difference is reported with the path of member names that leads to it.
class TreeEquality {
public:
    bool Equal(const DataTypeDefinition* type, const void* a, const void* b) {
        return Objects(type, static_cast<const u8*>(a), static_cast<const u8*>(b), "root");
    }

private:
    // Records a non-fatal failure and returns false, so callers can write "match || Differ(path)"
    // and stop the walk at the first mismatch.
    bool Differ(const std::string& path) {
        ADD_FAILURE() << "the trees differ at " << path;
        return false;
    }

    bool Objects(const DataTypeDefinition* type, const u8* a, const u8* b, const std::string& path) {
        if ((a == nullptr) != (b == nullptr)) {
            return Differ(path);
        }
        // Two nulls count as equal, and so does a null type. A pair already in seen also returns
        // true, which ends cycles and skips shared subtrees; pairs stay recorded across Equal
        // calls on the same object.
        if (a == nullptr || type == nullptr || !seen.emplace(a, b).second) {
            return true;
        }
        // Members lie back to back, so each member's full size advances both cursors; the table
        // ends at its EndMember entry.
        for (const DataTypeDefinition* m = type; m->Type != EndMember; ++m) {
            const std::string at = path + "." + (m->Name != nullptr ? m->Name : "?");
            const u32 width = DataType::GetMemberArrayWidth(*m);
            // A fixed array member is compared element by element: three Real32 values with a
            // total size of 12 give a unit of 4, so elements are read at offsets 0, 4 and 8.
            const u32 unit = DataType::GetMemberTypeSize(*m) / width;
            for (u32 i = 0; i < width; ++i) {
                if (!Member(*m, a + i * unit, b + i * unit, at)) {
                    return false;
                }
            }
            a += DataType::GetMemberTypeSize(*m);
            b += DataType::GetMemberTypeSize(*m);
        }
        return true;
    }

    bool Array(const DataTypeDefinition* type, s32 count, const u8* a, const u8* b, const std::string& path) {
        // Elements lie contiguously, one full object size apart; callers check that both counts
        // are equal before calling.
        const u32 size = DataType::GetTotalObjectSize(type);
        for (s32 i = 0; i < count; ++i) {
            if (!Objects(type, a + size * i, b + size * i, path + "[" + std::to_string(i) + "]")) {
                return false;
            }
        }
        return true;
    }

    bool Types(const u8* a, const u8* b) {
        // A variant starts with a type table pointer; both tables must match, member names
        // included, before their data is compared.
        return DataType::DataTypesAreEqualWithNames(Load<const DataTypeDefinition*>(a), Load<const DataTypeDefinition*>(b));
    }

    template <typename T>
    static T Load(const u8* p) {
        return Gr2Bytes::Load<T>(p);
    }

    bool Member(const DataTypeDefinition& m, const u8* a, const u8* b, const std::string& path) {
        switch (m.Type) {
            case InlineMember:
                return Objects(m.ReferenceType, a, b, path);
            case ReferenceMember:
            case EmptyReferenceMember:
                // The field holds a pointer to the target object; Objects treats null on both
                // sides as equal and null on one side as a difference.
                return Objects(m.ReferenceType, Load<const u8*>(a), Load<const u8*>(b), path);
            case StringMember: {
                const char* x = Load<const char*>(a);
                const char* y = Load<const char*>(b);
                // Two null strings match, one null string differs, otherwise the contents are
                // compared.
                return ((x == nullptr) == (y == nullptr) && (x == nullptr || std::strcmp(x, y) == 0)) || Differ(path);
            }
            case ReferenceToArrayMember:
                // The layout is an s32 count with the element pointer at offset 4; the counts must
                // match before the elements are walked.
                return (Load<s32>(a) == Load<s32>(b) || Differ(path)) &&
                       Array(m.ReferenceType, Load<s32>(a), Load<const u8*>(a + 4), Load<const u8*>(b + 4), path);
            case ArrayOfReferencesMember: {
                if (Load<s32>(a) != Load<s32>(b)) {
                    return Differ(path);
                }
                for (s32 i = 0; i < Load<s32>(a); ++i) {
                    // The field points at a table of object pointers spaced eight bytes apart,
                    // each to one object of the member's type.
                    if (!Objects(m.ReferenceType, Load<const u8*>(Load<const u8*>(a + 4) + 8 * i),
                                 Load<const u8*>(Load<const u8*>(b + 4) + 8 * i), path + "[" + std::to_string(i) + "]")) {
                        return false;
                    }
                }
                return true;
            }
            case VariantReferenceMember:
                return (Types(a, b) || Differ(path + " (type)")) &&
                       Objects(Load<const DataTypeDefinition*>(a), Load<const u8*>(a + 8), Load<const u8*>(b + 8), path);
            case ReferenceToVariantArrayMember:
                // The layout is a type pointer, then an s32 count at offset 8 and the element
                // pointer at offset 12.
                return (Types(a, b) || Differ(path + " (type)")) && (Load<s32>(a + 8) == Load<s32>(b + 8) || Differ(path)) &&
                       Array(Load<const DataTypeDefinition*>(a), Load<s32>(a + 8), Load<const u8*>(a + 12),
                             Load<const u8*>(b + 12), path);
            default:
                // Plain values compare byte for byte over one element's size.
                return std::memcmp(a, b, DataType::GetMemberUnitSize(m)) == 0 || Differ(path);
        }
    }

    std::set<std::pair<const void*, const void*>> seen;
};
