/*
 * Converts objects from one type layout to another by matching members by name, ignoring case.
 * ConvertTree runs the same walk twice: a measuring converter sums the bytes GetSpace hands out,
 * then a writing converter fills one zeroed block of that size, so both runs must request space in
 * the same order and amounts. ConvertData first copies or converts data and texts, then
 * ConvertPointers follows references, entering each source object per destination type in
 * pointerMap so shared objects and cycles convert once. RemapPointers then redirects pointers
 * copied unchanged, and curve formats are set at once or queued in deferred.
 */
#include "Library/Gr2Reader/TreeConverter.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Format.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/Real16.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

using Gr2Bytes::Load;
using Gr2Bytes::Store;

namespace {

// Longest text kept when a string is copied or converted; ToText's buffer holds this many
// characters plus the terminator.
constexpr std::size_t MAX_TEXT = 256;

// A member's data inside an object that exists only while writing; null in the measuring run.
u8* At(u8* base, u64 offset) { return base == nullptr ? nullptr : base + offset; }

struct Match {
    const DataTypeDefinition* member = nullptr;
    const u8* data = nullptr;
};

// offset sums the sizes of the members before the match, giving the match's place in the object; a
// null type matches nothing and a null object gives a null place.
Match FindMember(const DataTypeDefinition* type, const u8* object, const char* name) {
    u32 offset = 0;
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember; ++m) {
        if (DataType::CompareNamesIgnoringCase(m->Name, name) == 0) {
            return {m, object == nullptr ? nullptr : object + offset};
        }
        offset += DataType::GetMemberTypeSize(*m);
    }
    return {};
}

// The members from here on are those of Curve2Type: the destination is a curve.
bool RestIsCurve(const DataTypeDefinition* members) {
    return DataType::DataTypesAreEqualWithNames(members, Gr2TypeTree::Curve2Type);
}

// NaN is the only value unequal to itself and gives 0; others are clamped to the s32 range before
// the cast, so 3e9 gives 2147483647.
s32 SaturatingInt(double value) {
    if (!(value == value)) {
        return 0;
    }
    return static_cast<s32>(std::clamp(value, -2147483648.0, 2147483647.0));
}

s32 ToInt32(u32 type, const u8* data) {
    switch (type) {
        case StringMember: {
            const char* text = Load<const char*>(data);
            // The text is read as decimal by strtol; no leading digits give 0.
            return text == nullptr ? 0 : static_cast<s32>(std::strtol(text, nullptr, 10));
        }
        case Real32Member:
            // Adds 0.5 and truncates toward zero: 2.5 gives 3 and 2.4 gives 2.
            return SaturatingInt(std::trunc(static_cast<double>(Load<f32>(data)) + 0.5));
        case Real16Member:
            return SaturatingInt(std::trunc(static_cast<double>(Real16::ToReal32(Load<u16>(data))) + 0.5));
        case Int8Member:
            return Load<s8>(data);
        case Int16Member:
            return Load<s16>(data);
        case UInt8Member:
            return Load<u8>(data);
        case UInt16Member:
            return Load<u16>(data);
        case Int32Member:
        case UInt32Member:
            return Load<s32>(data);
        case BinormalInt8Member: {
            const s8 v = Load<s8>(data);
            // Normalized kinds become -1, 0 or 1 by whether they pass half their range: int8 64
            // gives 1, 63 gives 0.
            return v > 63 ? 1 : (v < -63 ? -1 : 0);
        }
        case NormalUInt8Member:
            return Load<u8>(data) > 127 ? 1 : 0;
        case BinormalInt16Member: {
            const s16 v = Load<s16>(data);
            return v > 16383 ? 1 : (v < -16383 ? -1 : 0);
        }
        case NormalUInt16Member:
            return Load<u16>(data) > 32767 ? 1 : 0;
        default:
            return 0;
    }
}

f32 ToReal32(u32 type, const u8* data) {
    switch (type) {
        case StringMember: {
            const char* text = Load<const char*>(data);
            return text == nullptr ? 0.0f : std::strtof(text, nullptr);
        }
        case Real32Member:
            return Load<f32>(data);
        case Int8Member:
            return Load<s8>(data);
        case Int16Member:
            return Load<s16>(data);
        case Int32Member:
            return static_cast<f32>(Load<s32>(data));
        case UInt8Member:
            return Load<u8>(data);
        case UInt16Member:
            return Load<u16>(data);
        case UInt32Member:
            return static_cast<f32>(Load<u32>(data));
        // Normalized kinds divide by their largest value, so int8 -127 gives -1.0 and uint8 255
        // gives 1.0.
        case BinormalInt8Member:
            return Load<s8>(data) / 127.0f;
        case NormalUInt8Member:
            return Load<u8>(data) / 255.0f;
        case BinormalInt16Member:
            return Load<s16>(data) / 32767.0f;
        case NormalUInt16Member:
            return Load<u16>(data) / 65535.0f;
        case Real16Member:
            return Real16::ToReal32(Load<u16>(data));
        default:
            return 0.0f;
    }
}

std::string ToText(u32 type, const u8* data) {
    // Zeroed, with room for MAX_TEXT characters and the terminator, so snprintf output is cut to
    // the same length as stored texts.
    char text[MAX_TEXT + 1] = {};
    switch (type) {
        case StringMember: {
            const char* stored = Load<const char*>(data);
            return stored == nullptr ? std::string() : std::string(stored).substr(0, MAX_TEXT);
        }
        case Real32Member:
        case Real16Member:
        case BinormalInt8Member:
        case NormalUInt8Member:
        case BinormalInt16Member:
        case NormalUInt16Member:
            // Printed as reals with six decimals, so NormalUInt8 255 becomes 1.000000.
            std::snprintf(text, sizeof text, "%f", static_cast<double>(ToReal32(type, data)));
            break;
        case UInt32Member:
            std::snprintf(text, sizeof text, "%u", Load<u32>(data));
            break;
        default:
            std::snprintf(text, sizeof text, "%d", ToInt32(type, data));
            break;
    }
    return text;
}

// The low bits of a real number scaled and rounded, as the scaled kinds store it.
s64 Scaled(f32 value, double scale) {
    // NaN and magnitudes from 9e18 up give 0, keeping the s64 cast defined; 0.5 scaled by 255
    // gives trunc(128.0), so 128.
    const double scaled = std::trunc(static_cast<double>(value) * scale + 0.5);
    if (!(std::fabs(scaled) < 9.0e18)) {
        return 0;
    }
    return static_cast<s64>(scaled);
}

void StoreScalar(u32 type, u32 fromType, const u8* from, u8* to) {
    switch (type) {
        case Real32Member:
            Store<f32>(to, ToReal32(fromType, from));
            return;
        case Int8Member:
        case UInt8Member:
            // Integer kinds keep the low bits of ToInt32, so an Int32 of 300 stored as Int8 gives
            // 44.
            Store<u8>(to, static_cast<u8>(ToInt32(fromType, from)));
            return;
        case Int16Member:
        case UInt16Member:
            Store<u16>(to, static_cast<u16>(ToInt32(fromType, from)));
            return;
        case Int32Member:
        case UInt32Member:
            Store<s32>(to, ToInt32(fromType, from));
            return;
        case BinormalInt8Member:
            // The s64 is cut to its low byte: 1.0 scaled by 127 gives 127, and a negative result
            // keeps its two's-complement low byte.
            Store<u8>(to, static_cast<u8>(Scaled(ToReal32(fromType, from), 127.0)));
            return;
        case NormalUInt8Member:
            Store<u8>(to, static_cast<u8>(Scaled(ToReal32(fromType, from), 255.0)));
            return;
        case BinormalInt16Member:
            Store<u16>(to, static_cast<u16>(Scaled(ToReal32(fromType, from), 32767.0)));
            return;
        case NormalUInt16Member:
            Store<u16>(to, static_cast<u16>(Scaled(ToReal32(fromType, from), 65535.0)));
            return;
        case Real16Member:
            // A half copied into a half keeps its exact bits, NaN payloads included, instead of
            // passing through FromReal32.
            Store<u16>(to, fromType == Real16Member ? Load<u16>(from) : Real16::FromReal32(ToReal32(fromType, from)));
            return;
        default:
            return;
    }
}

// When the source kind differs, CopyMember writes nothing into a destination of these kinds.
bool IsReferenceKind(u32 type) {
    switch (type) {
        case ReferenceMember:
        case ReferenceToArrayMember:
        case ArrayOfReferencesMember:
        case VariantReferenceMember:
        case ReferenceToVariantArrayMember:
        case TransformMember:
        case EmptyReferenceMember:
        case InlineMember:
            return true;
        default:
            return false;
    }
}

// Nothing under the reference is converted when the referenced types pass
// DataTypesAreEqualAndBDoesntInclude with Curve2Type.
bool Shared(const DataTypeDefinition* from, const DataTypeDefinition* to) {
    return DataType::DataTypesAreEqualAndBDoesntInclude(from, to, Gr2TypeTree::Curve2Type);
}

}  // namespace

// Bump allocation from block: with writing off it returns null yet still advances used, so used
// ends as the size the writing run needs.
u8* TreeConverter::GetSpace(u64 bytes) {
    u8* space = writing ? block + used : nullptr;
    used += bytes;
    return space;
}

bool TreeConverter::InBlock(const void* p) const {
    const std::less<const void*> before;
    return p != nullptr && !before(p, block) && before(p, block + used);
}

void* TreeConverter::ConvertTree(const DataTypeDefinition* sourceType, const void* source,
                                 const DataTypeDefinition* destinationType, FormatWrites* deferred, u64 sizeCap) {
    // Sizes over sizeCap are reported and refused before anything is allocated.
    const u64 size = GetConvertedTreeSize(sourceType, source, destinationType, sizeCap);
    if (size > sizeCap) {
        Error("%s(%d): The converted object tree would take more than %llu bytes; the file is damaged", __FILE__,
              __LINE__, static_cast<unsigned long long>(sizeCap));
        return nullptr;
    }
    // calloc zeroes the block; asking at least one byte means a null return signals only failure.
    void* block = std::calloc(std::max<u64>(size, 1), 1);
    if (block == nullptr) {
        return nullptr;
    }
    return ConvertTreeInPlace(sourceType, source, destinationType, block, deferred);
}

u64 TreeConverter::GetConvertedTreeSize(const DataTypeDefinition* sourceType, const void* source,
                                        const DataTypeDefinition* destinationType, u64 sizeCap) {
    // Given no block, this walk only sums its space requests in used, which becomes the tree's
    // size.
    TreeConverter measure(true, false, nullptr);
    measure.cap = sizeCap;
    measure.ConvertObjectInTree(sourceType, static_cast<const u8*>(source), destinationType, nullptr);
    return measure.used;
}

void* TreeConverter::ConvertTreeInPlace(const DataTypeDefinition* sourceType, const void* source,
                                        const DataTypeDefinition* destinationType, void* block,
                                        FormatWrites* deferred) {
    TreeConverter build(true, true, static_cast<u8*>(block));
    build.deferred = deferred;
    void* root = build.ConvertObjectInTree(sourceType, static_cast<const u8*>(source), destinationType, nullptr);
    // Redirecting waits until the whole tree exists, when pointerMap holds every converted object.
    build.RemapPointers(destinationType, static_cast<u8*>(root));
    return root;
}

void TreeConverter::ConvertSingleObject(const DataTypeDefinition* sourceType, const void* source,
                                        const DataTypeDefinition* destinationType, void* destination) {
    TreeConverter single(true, true, nullptr);
    single.ConvertData(sourceType, static_cast<const u8*>(source), destinationType, static_cast<u8*>(destination));
}

void TreeConverter::MergeSingleObject(const DataTypeDefinition* sourceType, const void* source,
                                      const DataTypeDefinition* destinationType, void* destination) {
    // Differs from ConvertSingleObject only in the first constructor flag; ConvertData resets
    // destination members before filling them only when zeroFill is set.
    TreeConverter single(false, true, nullptr);
    single.ConvertData(sourceType, static_cast<const u8*>(source), destinationType, static_cast<u8*>(destination));
}

bool TreeConverter::FindMatchingMember(const DataTypeDefinition* type, const void* object, const char* name,
                                       Variant& member) {
    // Both fields are null and the result false when no member has the name.
    const Match match = FindMember(type, static_cast<const u8*>(object), name);
    member.Type = match.member;
    member.Object = const_cast<u8*>(match.data);
    return match.member != nullptr;
}

void* TreeConverter::ConvertObjectInTree(const DataTypeDefinition* sourceType, const u8* source,
                                         const DataTypeDefinition* destinationType, u8* destination, bool inPlace) {
    if (source == nullptr || depth >= Gr2Format::MAX_NESTING || OverCap()) {
        return nullptr;
    }
    // Keyed by source address and destination type, so an object reached again, even through a
    // cycle, returns its first copy.
    const auto found = pointerMap.find({source, destinationType});
    if (found != pointerMap.end()) {
        return found->second;
    }
    // Array elements arrive in place inside their array's space and are not entered; other objects
    // get space and are entered before their members are walked, which ends cycles.
    if (!inPlace) {
        destination = GetSpace(DataType::GetTotalObjectSize(destinationType));
        pointerMap.emplace(std::make_pair(source, destinationType), destination);
    }
    ++depth;
    // Data first: same-kind reference members are copied raw, then ConvertPointers overwrites
    // those it follows.
    ConvertData(sourceType, source, destinationType, destination);
    ConvertPointers(sourceType, source, destinationType, destination);
    --depth;
    return destination;
}

void TreeConverter::ConvertData(const DataTypeDefinition* sourceType, const u8* source,
                                const DataTypeDefinition* destinationType, u8* destination) {
    u32 offset = 0;
    for (const DataTypeDefinition* m = destinationType; m != nullptr && m->Type != EndMember; ++m) {
        u8* to = At(destination, offset);
        offset += DataType::GetMemberTypeSize(*m);
        // Each destination member is reset to its empty value first, so members the source lacks
        // stay empty.
        if (zeroFill && to != nullptr) {
            DataType::MakeEmptyDataTypeMember(*m, to);
        }
        const Match match = FindMember(sourceType, source, m->Name);
        if (match.member == nullptr) {
            // A missing member opening Curve2's members means the remaining destination is that
            // curve, which ConvertPointers builds through MakeOldCurve.
            if (RestIsCurve(m)) {
                return;  // the curve is built with the pointers
            }
            continue;
        }
        // Inline source members convert only into inline destinations, member by member; other
        // pairings leave the destination untouched.
        if (match.member->Type == InlineMember) {
            if (m->Type == InlineMember) {
                ConvertData(match.member->ReferenceType, match.data, m->ReferenceType, to);
            }
            continue;
        }
        CopyMember(*match.member, match.data, *m, to);
    }
}

void TreeConverter::CopyMember(const DataTypeDefinition& from, const u8* source, const DataTypeDefinition& to,
                               u8* destination) {
    // Same kind: raw bytes up to the smaller size, so a narrower array keeps only its first
    // elements; copied references are handled later by ConvertPointers.
    if (from.Type == to.Type) {
        if (destination != nullptr) {
            std::memcpy(destination, source, std::min(DataType::GetMemberTypeSize(from), DataType::GetMemberTypeSize(to)));
        }
        return;
    }
    if (IsReferenceKind(to.Type)) {
        return;
    }
    // A converted text takes block space rounded up to 4 bytes: 1.5 gives "1.500000", 9 bytes with
    // the terminator, so 12 are taken; the measuring run takes it too, keeping both runs in step.
    if (to.Type == StringMember) {
        const std::string text = ToText(from.Type, source);
        const u32 length = static_cast<u32>(text.size() + 1);
        u8* space = GetSpace((length + 3) & ~3u);
        if (space != nullptr && destination != nullptr) {
            std::memcpy(space, text.c_str(), length);
            Store<u8*>(destination, space);
        }
        return;
    }
    if (destination == nullptr) {
        return;
    }
    const u32 width = std::min(DataType::GetMemberArrayWidth(from), DataType::GetMemberArrayWidth(to));
    const u32 fromUnit = DataType::GetMemberUnitSize(from);
    const u32 toUnit = DataType::GetMemberUnitSize(to);
    for (u32 i = 0; i < width; ++i) {
        StoreScalar(to.Type, from.Type, source + i * fromUnit, destination + i * toUnit);
    }
}

void TreeConverter::ConvertPointers(const DataTypeDefinition* sourceType, const u8* source,
                                    const DataTypeDefinition* destinationType, u8* destination) {
    u32 offset = 0;
    // Same destination walk as ConvertData; only members whose source member has the same kind
    // have references to follow.
    for (const DataTypeDefinition* m = destinationType; m != nullptr && m->Type != EndMember; ++m) {
        u8* to = At(destination, offset);
        offset += DataType::GetMemberTypeSize(*m);
        const Match match = FindMember(sourceType, source, m->Name);
        if (match.member != nullptr && match.member->Type == m->Type) {
            ConvertMatchedPointers(*match.member, match.data, *m, to);
            continue;
        }
        // The missing Curve2 members are made from the source's layout by MakeOldCurve, which ends
        // the walk.
        if (RestIsCurve(m)) {
            MakeOldCurve(sourceType, source, to);
            return;
        }
    }
    // A destination that is itself a Curve2 gets its format now, or, with a deferred list, its
    // data pointer and format row are queued, unknown definitions as UNKNOWN_FORMAT.
    if (destination != nullptr && DataType::DataTypesAreEqualWithNames(destinationType, Gr2TypeTree::Curve2Type)) {
        Gr2Curve2 curve;
        std::memcpy(&curve, destination, sizeof curve);
        if (deferred == nullptr) {
            Curve::CurveInitializeFormat(curve);
        } else if (curve.CurveData.Object != nullptr) {
            const int format = Curve::CurveFindFormatFromDefinition(curve.CurveData.Type);
            deferred->push_back({static_cast<u8*>(curve.CurveData.Object),
                                 format < 0 ? Curve::UNKNOWN_FORMAT : static_cast<u8>(format)});
        }
    }
}

void TreeConverter::ConvertMatchedPointers(const DataTypeDefinition& from, const u8* source,
                                           const DataTypeDefinition& to, u8* destination) {
    // Types accepted by Shared leave the copied pointer in place; RemapPointers may later swap in
    // a converted copy.
    if (Shared(from.ReferenceType, to.ReferenceType)) {
        return;  // the copied pointer keeps pointing at the stored object
    }
    const u32 elementSize = DataType::GetTotalObjectSize(to.ReferenceType);
    const u32 fromSize = DataType::GetTotalObjectSize(from.ReferenceType);
    switch (to.Type) {
        case ReferenceMember: {
            void* converted = ConvertObjectInTree(from.ReferenceType, Load<const u8*>(source), to.ReferenceType, nullptr);
            if (destination != nullptr) {
                Store<void*>(destination, converted);
            }
            return;
        }
        case ReferenceToArrayMember: {
            // Count as s32 at 0, item pointer at 4; an empty or null array keeps the bytes
            // CopyMember copied.
            const s32 count = Load<s32>(source);
            const u8* items = Load<const u8*>(source + 4);
            if (count <= 0 || items == nullptr) {
                return;
            }
            // The elements' space is taken before they are walked, so they sit contiguously and
            // whatever they refer to is placed after them.
            u8* array = GetSpace(u64{static_cast<u32>(count)} * DataType::GetMemberArrayWidth(to) * elementSize);
            if (destination != nullptr) {
                Store<s32>(destination, count);
                Store<u8*>(destination + 4, array);
            }
            // Source elements step by the source type's size, destination ones by the
            // destination's; the loop stops once the cap is passed.
            for (s32 i = 0; i < count && !OverCap(); ++i) {
                ConvertObjectInTree(from.ReferenceType, items + static_cast<u64>(i) * fromSize, to.ReferenceType,
                                    At(array, u64{static_cast<u32>(i)} * elementSize), true);
            }
            return;
        }
        case ArrayOfReferencesMember: {
            const s32 count = Load<s32>(source);
            const u8* items = Load<const u8*>(source + 4);
            if (count <= 0 || items == nullptr) {
                return;
            }
            u8* pointers =
                GetSpace(u64{static_cast<u32>(count)} * DataType::GetMemberArrayWidth(to) * sizeof(void*));
            if (destination != nullptr) {
                Store<s32>(destination, count);
                Store<u8*>(destination + 4, pointers);
            }
            for (s32 i = 0; i < count && !OverCap(); ++i) {
                void* converted = ConvertObjectInTree(from.ReferenceType, Load<const u8*>(items + u64{8} * i),
                                                      to.ReferenceType, nullptr);
                if (pointers != nullptr) {
                    Store<void*>(pointers + u64{8} * i, converted);
                }
            }
            return;
        }
        case InlineMember:
            ConvertPointers(from.ReferenceType, source, to.ReferenceType, destination);
            return;
        default:
            return;  // texts and variants keep pointing into the stored file
    }
}

void TreeConverter::MakeOldCurve(const DataTypeDefinition* sourceType, const u8* source, u8* curve) {
    // Taken before the null check so the measuring run counts it as well.
    u8* data = GetSpace(Curve::DAK32FC32F_DATA_SIZE);
    if (curve == nullptr) {
        return;
    }
    u8 old[sizeof(s32) + 2 * sizeof(Gr2ArrayRef<f32>)];
    // Read through OldCurveType: degree at 0, knot count at 4 and pointer at 8, control count at
    // 16 and pointer at 20; members the source lacks read 0.
    ConvertSingleObject(sourceType, source, Gr2TypeTree::OldCurveType, old);
    const s32 degree = Load<s32>(old);
    const s32 knots = Load<s32>(old + 4);
    const s32 controls = Load<s32>(old + 16);
    Gr2Curve2 made{};
    // The dimension is controls per knot: 4 knots and 12 controls give 3, and no knots give 0.
    Curve::CurveMakeStaticDaK32fC32f(made, data, knots, degree, knots > 0 ? controls / knots : 0,
                                     Load<const f32*>(old + 8), Load<const f32*>(old + 20));
    std::memcpy(curve, &made, sizeof made);
}

void TreeConverter::RemapPointers(const DataTypeDefinition* type, u8* object, int level) {
    // Only objects inside the block whose types hold pointers are walked, each address once, no
    // deeper than MAX_NESTING.
    if (level >= Gr2Format::MAX_NESTING || !InBlock(object) || type == nullptr || !DataType::TypeHasPointers(type) || !remapped.emplace(object, true).second) {
        return;
    }
    // Swaps a pointer for its converted copy when pointerMap holds it with this type, and returns
    // what the slot then holds.
    auto remap = [this](u8* slot, const DataTypeDefinition* type) {
        const auto found = pointerMap.find({Load<const void*>(slot), type});
        if (found != pointerMap.end()) {
            Store<void*>(slot, found->second);
        }
        return Load<u8*>(slot);
    };
    u8* data = object;
    for (const DataTypeDefinition* m = type; m->Type != EndMember; data += DataType::GetMemberTypeSize(*m), ++m) {
        switch (m->Type) {
            case ReferenceMember:
            case EmptyReferenceMember:
                RemapPointers(m->ReferenceType, remap(data, m->ReferenceType), level + 1);
                break;
            case VariantReferenceMember:
            {
                const auto* type = Load<const DataTypeDefinition*>(data);
                RemapPointers(type, remap(data + 8, type), level + 1);
            }
                break;
            case ReferenceToArrayMember: {
                u8* items = Load<u8*>(data + 4);
                const u32 size = DataType::GetTotalObjectSize(m->ReferenceType);
                // Only converted arrays lie in the block; the count is reread from the member on
                // each pass.
                for (s32 i = 0; InBlock(items) && i < Load<s32>(data); ++i) {
                    u8* item = items + u64{size} * static_cast<u32>(i);
                    // remapped is keyed by address alone; dropping the mark lets the element be
                    // walked under this type even if its address was marked before.
                    remapped.erase(item);
                    RemapPointers(m->ReferenceType, item, level + 1);
                }
                break;
            }
            case ArrayOfReferencesMember: {
                u8* items = Load<u8*>(data + 4);
                for (s32 i = 0; InBlock(items) && i < Load<s32>(data); ++i) {
                    RemapPointers(m->ReferenceType, remap(items + u64{8} * static_cast<u32>(i), m->ReferenceType),
                                  level + 1);
                }
                break;
            }
            case InlineMember:
                // An inline member at offset 0 shares its parent's address, just marked; dropping
                // the mark lets the nested type be walked.
                remapped.erase(data);
                RemapPointers(m->ReferenceType, data, level + 1);
                break;
            default:
                break;
        }
    }
}
