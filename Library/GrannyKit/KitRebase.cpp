/*
 * Walks a memory image from its root object, guided by type tables, and turns each 64-bit offset
 * slot into an address once its target is shown to lie inside the image. RebaseObject steps
 * through a type's members and hands each slot to RebaseMember, which picks the slot layout for
 * the member kind and recurses. Three sets persist across one walk: converted slots, (object,
 * type) pairs already walked, which also ends cycles, and type tables already walked.
 */
#include "Library/GrannyKit/KitRebase.h"

#include "Library/Gr2Reader/MemberTypeInfo.h"

#include <cstddef>
#include <cstring>

namespace {

// Deeper nesting than any model file uses means a cycle of inline types.
constexpr int MAX_DEPTH = 64;
// A type longer than this is not a type but damage.
constexpr int MAX_TYPE_MEMBERS = 4096;

// A member with ArrayWidth 0 or less counts as one element.
u64 Width(const DataTypeDefinition& member) { return member.ArrayWidth > 0 ? static_cast<u64>(member.ArrayWidth) : 1; }

}  // namespace

bool KitRebase::Inside(const void* p, u64 bytes) const {
    const u8* const at = static_cast<const u8*>(p);
    // With a 100-byte image, p at offset 96 passes for 4 bytes and fails for 8; a pointer at the
    // very end passes only for 0 bytes.
    return at >= image && at <= image + imageSize && bytes <= static_cast<u64>(image + imageSize - at);
}

bool KitRebase::RebaseRoot(const DataTypeDefinition* rootType) {
    return rootType != nullptr && RebaseObject(rootType, image, 0);
}

bool KitRebase::RebasePointer(u8* slot, u64 bytes, u8*& target) {
    if (!Inside(slot, sizeof(u64))) {
        return false;
    }
    // A slot reached again already holds an address, so it is read back instead of taken as an
    // offset.
    if (convertedSlots.count(slot) != 0) {
        std::memcpy(&target, slot, sizeof target);
        return true;
    }
    u64 offset = 0;
    std::memcpy(&offset, slot, sizeof offset);
    target = nullptr;
    if (offset != 0) {
        // Bounds the offset before adding it to base, so no address past the image's end is
        // formed.
        if (offset > imageSize + static_cast<u64>(image - base)) {
            return false;
        }
        target = const_cast<u8*>(base) + offset;
        if (!Inside(target, bytes)) {
            return false;
        }
    }
    std::memcpy(slot, &target, sizeof target);
    convertedSlots.insert(slot);
    return true;
}

bool KitRebase::RebaseString(u8* slot) {
    u8* text = nullptr;
    if (!RebasePointer(slot, 0, text)) {
        return false;
    }
    // A text must end with a zero byte before the image ends.
    return text == nullptr || std::memchr(text, 0, static_cast<std::size_t>(image + imageSize - text)) != nullptr;
}

bool KitRebase::RebaseType(u8* slot, const DataTypeDefinition*& type, int depth) {
    u8* records = nullptr;
    if (depth > MAX_DEPTH || !RebasePointer(slot, sizeof(DataTypeDefinition), records)) {
        return false;
    }
    type = reinterpret_cast<const DataTypeDefinition*>(records);
    // A null table or one already walked needs no more work; this also stops a table that refers
    // to itself.
    if (records == nullptr || !typesWalked.insert(records).second) {
        return true;
    }
    // Converts each record's name and nested type, up to and including the EndMember record; a
    // table with no end within MAX_TYPE_MEMBERS records is refused.
    for (int i = 0; i < MAX_TYPE_MEMBERS; ++i) {
        u8* const record = records + i * sizeof(DataTypeDefinition);
        if (!Inside(record, sizeof(DataTypeDefinition))) {
            return false;
        }
        u32 kind = 0;
        std::memcpy(&kind, record, sizeof kind);
        if (!MemberTypeInfo::IsKnown(kind)) {
            return false;
        }
        const DataTypeDefinition* reference = nullptr;
        if (!RebaseString(record + offsetof(DataTypeDefinition, Name)) ||
            !RebaseType(record + offsetof(DataTypeDefinition, ReferenceType), reference, depth + 1)) {
            return false;
        }
        if (kind == EndMember) {
            return true;
        }
    }
    return false;
}

bool KitRebase::SizeOf(const DataTypeDefinition* type, u64& size, int depth) const {
    size = 0;
    if (depth > MAX_DEPTH) {
        return false;
    }
    // Sums unit size times width, with inline members sized by their own type: a width-3 member of
    // 8-byte unit and a width-1 member of 4 bytes give 28. A null type has size 0.
    for (const DataTypeDefinition* member = type; member != nullptr && member->Type != EndMember; ++member) {
        u64 unit = MemberTypeInfo::Of(member->Type).size64;
        if (member->Type == InlineMember && !SizeOf(member->ReferenceType, unit, depth + 1)) {
            return false;
        }
        size += unit * Width(*member);
        // No object of a type larger than the image can lie in it; the cap also keeps the
        // products of sizes and counts below inside 64 bits.
        if (size > imageSize) {
            return false;
        }
    }
    return true;
}

bool KitRebase::RebaseArray(const DataTypeDefinition* type, s32 count, u8* items, int depth) {
    u64 size = 0;
    if (count < 0 || !SizeOf(type, size, depth)) {
        return false;
    }
    // A type of size 0 holds no slots, so its items are not walked.
    for (s32 i = 0; i < count && size != 0; ++i) {
        if (!RebaseObject(type, items + static_cast<u64>(i) * size, depth + 1)) {
            return false;
        }
    }
    return true;
}

bool KitRebase::RebaseMember(const DataTypeDefinition& member, u8* slot, int depth) {
    u8* target = nullptr;
    u64 size = 0;
    s32 count = 0;
    const DataTypeDefinition* type = member.ReferenceType;
    switch (member.Type) {
        case InlineMember:
            return RebaseObject(type, slot, depth + 1);
        case ReferenceMember:
            return SizeOf(type, size, depth) && RebasePointer(slot, size, target) &&
                   (target == nullptr || RebaseObject(type, target, depth + 1));
        case ReferenceToArrayMember:
            // A 32-bit count sits at the slot, and the offset to the items follows at slot + 4.
            std::memcpy(&count, slot, sizeof count);
            return count >= 0 && SizeOf(type, size, depth) &&
                   RebasePointer(slot + 4, size * static_cast<u64>(count), target) &&
                   (target == nullptr || RebaseArray(type, count, target, depth));
        case ArrayOfReferencesMember:
            std::memcpy(&count, slot, sizeof count);
            // The offset at slot + 4 leads to count 64-bit slots, each converted as a reference to
            // one object.
            if (count < 0 || !RebasePointer(slot + 4, sizeof(u64) * static_cast<u64>(count), target)) {
                return false;
            }
            for (s32 i = 0; target != nullptr && i < count; ++i) {
                if (!RebaseMember(DataTypeDefinition{ReferenceMember, nullptr, type}, target + i * sizeof(u64),
                                  depth)) {
                    return false;
                }
            }
            return true;
        case VariantReferenceMember:
            // The type table's offset sits at the slot and the object's at slot + 8; a null type
            // leaves the object unwalked.
            return RebaseType(slot, type, depth) && SizeOf(type, size, depth) &&
                   RebasePointer(slot + sizeof(u64), size, target) &&
                   (target == nullptr || type == nullptr || RebaseObject(type, target, depth + 1));
        case ReferenceToVariantArrayMember:
            // The type offset sits at the slot, the count at slot + 8, and the items' offset at
            // slot + 12.
            std::memcpy(&count, slot + sizeof(u64), sizeof count);
            return count >= 0 && RebaseType(slot, type, depth) && SizeOf(type, size, depth) &&
                   RebasePointer(slot + sizeof(u64) + 4, size * static_cast<u64>(count), target) &&
                   (target == nullptr || type == nullptr || RebaseArray(type, count, target, depth));
        case StringMember:
            return RebaseString(slot);
        default:
            return !MemberTypeInfo::HoldsPointer(member.Type) || RebasePointer(slot, 0, target);
    }
}

bool KitRebase::RebaseObject(const DataTypeDefinition* type, u8* object, int depth) {
    u64 size = 0;
    if (depth > MAX_DEPTH || !SizeOf(type, size, depth) || !Inside(object, size)) {
        return false;
    }
    // An object already walked as this type returns at once.
    if (!walked.insert({object, type}).second) {
        return true;
    }
    u8* slot = object;
    for (const DataTypeDefinition* member = type; member->Type != EndMember; ++member) {
        if (!MemberTypeInfo::IsKnown(member->Type)) {
            return false;
        }
        u64 unit = MemberTypeInfo::Of(member->Type).size64;
        if (member->Type == InlineMember && !SizeOf(member->ReferenceType, unit, depth + 1)) {
            return false;
        }
        // Each array element takes its own slot, advancing by the member's unit with no padding,
        // as SizeOf assumes.
        for (u64 i = 0; i < Width(*member); ++i, slot += unit) {
            if (!RebaseMember(*member, slot, depth)) {
                return false;
            }
        }
    }
    return true;
}
