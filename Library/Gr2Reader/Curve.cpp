/*
 * Reads animation curves whose data object is one of several stored encodings, named by a format
 * byte at the object's start. The encodings are float keyframes, float knots with controls,
 * constants, an identity, and packed ones whose knot times and control values share one array
 * (KnotsControls). Each query reads that byte and dispatches to helpers that know where the
 * encoding keeps its arrays, how many knots it has and how to turn stored units back into floats.
 * CurveInitializeFormat writes the byte from the type definition; every other query relies on it.
 * Knot search goes through KnotSearch, with packed times compared as integer keys.
 */
#include "Library/Gr2Reader/Curve.h"

#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/KnotSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Gr2Bytes::Load;

// Where the fields of the curve data objects lie (this host's layout of the curve types).
constexpr int OFFSET_FORMAT = 0;
// Offsets from the object's start: byte 0 is the format, byte 1 the degree, a 16-bit field sits at
// 2, and arrays or floats follow from 4.
constexpr int OFFSET_DEGREE = 1;
constexpr int OFFSET_SHORT = 2;  // Dimension, Padding, OneOverKnotScaleTrunc or ScaleOffsetTableEntries
constexpr int OFFSET_FIRST_ARRAY = 4;
constexpr int OFFSET_SECOND_ARRAY = 16;
constexpr int OFFSET_QUATERNION_SCALE = 4;
constexpr int OFFSET_QUATERNION_KNOTS = 8;
constexpr int OFFSET_SCALES = 4;
constexpr int OFFSET_OFFSETS = 16;
constexpr int OFFSET_THREE_SCALE_KNOTS = 28;
constexpr int OFFSET_ONE_SCALE = 4;
constexpr int OFFSET_ONE_OFFSET = 8;
constexpr int OFFSET_ONE_SCALE_KNOTS = 12;

constexpr f32 S = 1.4142135f;
// {scale, offset} by a 4-bit selector.
constexpr f32 QUATERNION_SCALE_OFFSETS[16][2] = {
    {S, -S / 2},        {S / 2, -S / 4},   {S / 4, -3 * S / 8}, {S / 4, -S / 8},
    {S / 4, S / 8},     {S / 8, -S / 8},   {S / 8, -S / 16},    {S / 8, 0.0f},
    {-S, S / 2},        {-S / 2, S / 4},   {-S / 4, 3 * S / 8}, {-S / 4, S / 8},
    {-S / 4, -S / 8},   {-S / 8, S / 8},   {-S / 8, S / 16},    {-S / 8, 0.0f},
};

// A stored array: its count and first element.
struct Array {
    int count = 0;
    const u8* items = nullptr;
};

// A stored array is a signed 32-bit count at offset followed by a pointer at offset + 4; a
// negative count reads as empty so loops and divisions stay non-negative.
Array ArrayAt(const u8* data, int offset) {
    const s32 count = Load<s32>(data + offset);
    return {count > 0 ? count : 0, Load<const u8*>(data + offset + 4)};
}

const u8* Data(const Gr2Curve2& curve) { return static_cast<const u8*>(curve.CurveData.Object); }

// A curve with no data object reads as UNKNOWN_FORMAT.
int FormatOf(const u8* data) { return data == nullptr ? Curve::UNKNOWN_FORMAT : data[OFFSET_FORMAT]; }

// The two quaternion encodings store three of the four components per knot and rebuild the fourth.
bool IsQuaternion(int format) { return format == Curve::D4nK16uC15u || format == Curve::D4nK8uC7u; }

// The bytes of one entry of the KnotsControls array; 0 for the encodings without one.
int EntryBytes(int format) {
    switch (format) {
        case Curve::DaK16uC16u:
        case Curve::D4nK16uC15u:
        case Curve::D3K16uC16u:
        case Curve::D9I1K16uC16u:
        case Curve::D9I3K16uC16u:
        case Curve::D3I1K16uC16u:
            return 2;
        case Curve::DaK8uC8u:
        case Curve::D4nK8uC7u:
        case Curve::D3K8uC8u:
        case Curve::D9I1K8uC8u:
        case Curve::D9I3K8uC8u:
        case Curve::D3I1K8uC8u:
            return 1;
        case Curve::D3I1K32fC32f:
            return 4;
        default:
            return 0;
    }
}

// Each encoding keeps KnotsControls at its own offset; those not listed, such as D3K, D9I3 and
// D3I1, use offset 28, after three scales from 4 and three offsets from 16.
Array KnotsControls(const u8* data, int format) {
    switch (format) {
        case Curve::DaK16uC16u:
        case Curve::DaK8uC8u:
            return ArrayAt(data, OFFSET_SECOND_ARRAY);
        case Curve::D4nK16uC15u:
        case Curve::D4nK8uC7u:
            return ArrayAt(data, OFFSET_QUATERNION_KNOTS);
        case Curve::D9I1K16uC16u:
        case Curve::D9I1K8uC8u:
            return ArrayAt(data, OFFSET_ONE_SCALE_KNOTS);
        default:
            return ArrayAt(data, OFFSET_THREE_SCALE_KNOTS);
    }
}

// An entry of KnotsControls as an unsigned number (quantised) or a float (D3I1K32fC32f).
f32 Entry(const Array& entries, int format, int index) {
    // index counts entries, not bytes, and is widened before multiplying so a large index cannot
    // overflow int.
    const u8* p = entries.items + static_cast<long>(index) * EntryBytes(format);
    // One- and two-byte entries are unsigned units; other entries are read as stored floats.
    switch (EntryBytes(format)) {
        case 1:
            return static_cast<f32>(*p);
        case 2:
            return static_cast<f32>(Load<u16>(p));
        default:
            return Load<f32>(p);
    }
}

// The raw unit with its flag bit kept, for the quaternion encodings, whose entries are one or two
// bytes.
u32 Unit(const Array& entries, int format, int index) {
    const u8* p = entries.items + static_cast<long>(index) * EntryBytes(format);
    return EntryBytes(format) == 1 ? u32{*p} : u32{Load<u16>(p)};
}

// Dimension is stored for keyframes and identity, derived from array sizes for float knots, float
// constants and DaK, and fixed by the encoding otherwise.
int Dimension(const u8* data, int format) {
    switch (format) {
        case Curve::DaKeyframes32f:
        case Curve::DaIdentity:
            // A negative stored dimension reads as zero.
            return std::max<int>(0, Load<s16>(data + OFFSET_SHORT));
        case Curve::DaK32fC32f: {
            const Array knots = ArrayAt(data, OFFSET_FIRST_ARRAY);
            // Controls hold dimension values per knot, so 5 knots and 15 controls give dimension
            // 3; no knots give 0.
            return knots.count == 0 ? 0 : ArrayAt(data, OFFSET_SECOND_ARRAY).count / knots.count;
        }
        case Curve::DaConstant32f:
            return ArrayAt(data, OFFSET_FIRST_ARRAY).count;
        case Curve::D3Constant32f:
            return 3;
        case Curve::D4Constant32f:
        case Curve::D4nK16uC15u:
        case Curve::D4nK8uC7u:
            return 4;
        case Curve::DaK16uC16u:
        case Curve::DaK8uC8u:
            // The first array holds one scale and one offset per dimension, scales first as
            // DecodeScaled reads them, so 6 floats mean dimension 3.
            return ArrayAt(data, OFFSET_FIRST_ARRAY).count / 2;
        case Curve::D9I1K16uC16u:
        case Curve::D9I3K16uC16u:
        case Curve::D9I1K8uC8u:
        case Curve::D9I3K8uC8u:
            return 9;
        case Curve::D3K16uC16u:
        case Curve::D3K8uC8u:
        case Curve::D3I1K32fC32f:
        case Curve::D3I1K16uC16u:
        case Curve::D3I1K8uC8u:
            return 3;
        default:
            return 0;
    }
}

// Entries of KnotsControls per knot: its time and its stored control values.
int EntriesPerKnot(const u8* data, int format) {
    // Example: D3K16uC16u with 40 entries has 4 entries per knot and so 10 knots.
    switch (format) {
        case Curve::DaK16uC16u:
        case Curve::DaK8uC8u:
            return Dimension(data, format) + 1;
        case Curve::D4nK16uC15u:
        case Curve::D4nK8uC7u:
        case Curve::D3K16uC16u:
        case Curve::D3K8uC8u:
        case Curve::D9I3K16uC16u:
        case Curve::D9I3K8uC8u:
            return 4;
        default:
            return 2;
    }
}

// KnotsControls lists all knot times first and then each knot's control entries, so the knot count
// is the entry count over entries per knot.
int KnotCount(const u8* data, int format) {
    switch (format) {
        case Curve::DaKeyframes32f: {
            const int dimension = Dimension(data, format);
            // Keyframes store only controls, dimension floats per knot, so 12 floats of dimension
            // 3 make 4 knots.
            return dimension == 0 ? 0 : ArrayAt(data, OFFSET_FIRST_ARRAY).count / dimension;
        }
        case Curve::DaK32fC32f:
            return ArrayAt(data, OFFSET_FIRST_ARRAY).count;
        case Curve::DaIdentity:
            return 0;
        case Curve::DaConstant32f:
        case Curve::D3Constant32f:
        case Curve::D4Constant32f:
            return 1;
        default:
            // An unknown format byte has no knots, and no array is read for it.
            if (format >= Curve::FORMAT_COUNT) {
                return 0;
            }
            return KnotsControls(data, format).count / EntriesPerKnot(data, format);
    }
}

// The quaternion encodings keep the knot scale as a float at 4; the others keep its top 16 bits in
// the short at 2.
f32 KnotScale(const u8* data, int format) {
    return IsQuaternion(format) ? Load<f32>(data + OFFSET_QUATERNION_SCALE)
                                : Curve::KnotScaleFromTrunc(Load<u16>(data + OFFSET_SHORT));
}

// Copied as bytes, so the stored floats need no alignment.
void CopyFloats(const u8* from, int count, f32* to) { std::memcpy(to, from, sizeof(f32) * count); }

// Each knot has three entries after all the knot times. The flag bits of the second and third name
// the missing component (b adds 2, c adds 1, so both set mean component 3), and the first entry's
// flag gives its sign. The stored three follow the missing one cyclically, so with component 2
// missing they are 3, 0 and 1. Each is rescaled by the table row its selector picks, and the
// missing one is the root of what their squares leave of 1.
void DecodeQuaternion(const u8* data, int format, const Array& entries, int knots, int knot, f32* out) {
    const u32 selectors = Load<u16>(data + OFFSET_SHORT);
    const bool wide = format == Curve::D4nK16uC15u;
    const u32 flag = wide ? 0x8000u : 0x80u;
    const f32 unitScale = wide ? 1.0f / 32767.0f : 1.0f / 127.0f;
    const int at = knots + 3 * knot;
    const u32 a = Unit(entries, format, at);
    const u32 b = Unit(entries, format, at + 1);
    const u32 c = Unit(entries, format, at + 2);
    const int missing = ((b & flag) ? 2 : 0) + ((c & flag) ? 1 : 0);
    const u32 stored[3] = {a & (flag - 1), b & (flag - 1), c & (flag - 1)};
    f32 sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const int component = (missing + 1 + k) % 4;
        // Each component has its own selector nibble in the short at 2: component 0 in bits 0-3,
        // up to component 3 in bits 12-15.
        const u32 selector = (selectors >> (4 * component)) & 0xF;
        const f32 value = static_cast<f32>(stored[k]) * QUATERNION_SCALE_OFFSETS[selector][0] * unitScale +
                          QUATERNION_SCALE_OFFSETS[selector][1];
        out[component] = value;
        sum += value * value;
    }
    // Rounding can lift the three squares above 1; a damaged curve could give far more.
    const f32 root = std::sqrt(std::max(0.0f, 1.0f - sum));
    out[missing] = (a & flag) ? -root : root;
}

// Nine floats with a, b and c on the diagonal and zeros elsewhere.
void DiagonalMatrix(f32 a, f32 b, f32 c, f32* out) {
    const f32 matrix[9] = {a, 0, 0, 0, b, 0, 0, 0, c};
    std::memcpy(out, matrix, sizeof matrix);
}

// The D control values of one knot of a quantised or scaled encoding.
void DecodeScaled(const u8* data, int format, const Array& entries, int knots, int knot, f32* out) {
    // Control entries start after the knot times, at entry index knots.
    const int dimension = Dimension(data, format);
    switch (format) {
        case Curve::DaK16uC16u:
        case Curve::DaK8uC8u: {
            const Array scaleOffsets = ArrayAt(data, OFFSET_FIRST_ARRAY);
            for (int d = 0; d < dimension; ++d) {
                // Example: dimension 3 and knot 2 read entries knots + 6, 7 and 8, each multiplied
                // by its scale with its offset added.
                const f32 q = Entry(entries, format, knots + knot * dimension + d);
                out[d] = q * Load<f32>(scaleOffsets.items + 4 * d) + Load<f32>(scaleOffsets.items + 4 * (dimension + d));
            }
            return;
        }
        case Curve::D3K16uC16u:
        case Curve::D3K8uC8u:
            for (int d = 0; d < 3; ++d) {
                out[d] = Entry(entries, format, knots + 3 * knot + d) * Load<f32>(data + OFFSET_SCALES + 4 * d) +
                         Load<f32>(data + OFFSET_OFFSETS + 4 * d);
            }
            return;
        case Curve::D9I1K16uC16u:
        case Curve::D9I1K8uC8u: {
            // One value per knot with one scale and offset, spread into a uniform diagonal matrix.
            const f32 v = Entry(entries, format, knots + knot) * Load<f32>(data + OFFSET_ONE_SCALE) +
                          Load<f32>(data + OFFSET_ONE_OFFSET);
            DiagonalMatrix(v, v, v, out);
            return;
        }
        case Curve::D9I3K16uC16u:
        case Curve::D9I3K8uC8u: {
            f32 v[3];
            for (int d = 0; d < 3; ++d) {
                v[d] = Entry(entries, format, knots + 3 * knot + d) * Load<f32>(data + OFFSET_SCALES + 4 * d) +
                       Load<f32>(data + OFFSET_OFFSETS + 4 * d);
            }
            DiagonalMatrix(v[0], v[1], v[2], out);
            return;
        }
        default: {  // D3I1: one value per knot, spread over three scales and offsets
            const f32 v = Entry(entries, format, knots + knot);
            for (int d = 0; d < 3; ++d) {
                out[d] = v * Load<f32>(data + OFFSET_SCALES + 4 * d) + Load<f32>(data + OFFSET_OFFSETS + 4 * d);
            }
            return;
        }
    }
}

// Times are entries 0 to knots-1 divided by the knot scale, and knot j's controls go to controls +
// j * dimension; either output may be null to skip it.
void ExtractStored(const u8* data, int format, int first, int count, f32* times, f32* controls) {
    const int dimension = Dimension(data, format);
    const int knots = KnotCount(data, format);
    const Array entries = KnotsControls(data, format);
    // D3I1K32fC32f stores its times as floats already, so they are divided by 1.
    const f32 scale = format == Curve::D3I1K32fC32f ? 1.0f : KnotScale(data, format);
    for (int j = 0; j < count; ++j) {
        const int knot = first + j;
        if (times != nullptr) {
            times[j] = Entry(entries, format, knot) / scale;
        }
        if (controls != nullptr) {
            f32* out = controls + static_cast<long>(j) * dimension;
            if (IsQuaternion(format)) {
                DecodeQuaternion(data, format, entries, knots, knot, out);
            } else {
                DecodeScaled(data, format, entries, knots, knot, out);
            }
        }
    }
}

}  // namespace

// Compares the definition with each known curve type, names included, and returns the first
// matching index, or -1 when none match.
int Curve::CurveFindFormatFromDefinition(const DataTypeDefinition* type) {
    for (int format = 0; format < FORMAT_COUNT; ++format) {
        if (DataType::DataTypesAreEqualWithNames(Gr2TypeTree::CurveDataTypes[format], type)) {
            return format;
        }
    }
    return -1;
}

// Stores the format index in the object's first byte so later queries switch on it without
// comparing types; an unmatched type stores UNKNOWN_FORMAT, and a curve without an object is left
// unchanged.
void Curve::CurveInitializeFormat(Gr2Curve2& curve) {
    if (curve.CurveData.Object != nullptr) {
        const int format = CurveFindFormatFromDefinition(curve.CurveData.Type);
        static_cast<u8*>(curve.CurveData.Object)[OFFSET_FORMAT] = format < 0 ? UNKNOWN_FORMAT : static_cast<u8>(format);
    }
}

// True only when the stored byte is a known format and that format's type equals the curve's
// definition, so a byte that does not match its type is caught.
bool Curve::CurveFormatIsInitializedCorrectly(const Gr2Curve2& curve) {
    const int format = FormatOf(Data(curve));
    return format < FORMAT_COUNT &&
           DataType::DataTypesAreEqualWithNames(Gr2TypeTree::CurveDataTypes[format], curve.CurveData.Type);
}

int Curve::CurveGetKnotCount(const Gr2Curve2& curve) {
    const u8* data = Data(curve);
    return data == nullptr ? 0 : KnotCount(data, FormatOf(data));
}

int Curve::CurveGetDimensionUnchecked(const Gr2Curve2& curve) {
    const u8* data = Data(curve);
    return data == nullptr ? 0 : Dimension(data, FormatOf(data));
}

// A curve with no knots, such as the identity, reports dimension 0 here; the unchecked form
// returns the stored or derived one.
int Curve::CurveGetDimension(const Gr2Curve2& curve) {
    return CurveGetKnotCount(curve) == 0 ? 0 : CurveGetDimensionUnchecked(curve);
}

int Curve::CurveGetDegree(const Gr2Curve2& curve) {
    const u8* data = Data(curve);
    return data == nullptr ? 0 : data[OFFSET_DEGREE];
}

const DataTypeDefinition* Curve::CurveGetDataTypeDefinition(const Gr2Curve2& curve) { return curve.CurveData.Type; }

// A DaK32fC32f curve with no knots but some controls counts as keyframed, as DaKeyframes32f does.
bool Curve::CurveIsKeyframed(const Gr2Curve2& curve) {
    const u8* data = Data(curve);
    const int format = FormatOf(data);
    if (format == DaK32fC32f) {
        return ArrayAt(data, OFFSET_FIRST_ARRAY).count == 0 && ArrayAt(data, OFFSET_SECOND_ARRAY).count > 0;
    }
    return format == DaKeyframes32f;
}

// A DaK32fC32f curve with both arrays empty counts as the identity.
bool Curve::CurveIsIdentity(const Gr2Curve2& curve) {
    const u8* data = Data(curve);
    const int format = FormatOf(data);
    if (format == DaK32fC32f) {
        return ArrayAt(data, OFFSET_FIRST_ARRAY).count == 0 && ArrayAt(data, OFFSET_SECOND_ARRAY).count == 0;
    }
    return format == DaIdentity;
}

// A DaK32fC32f curve counts with one knot, or with nothing stored; other formats count when
// numbered from DaIdentity through D4Constant32f.
bool Curve::CurveIsConstantOrIdentity(const Gr2Curve2& curve) {
    const u8* data = Data(curve);
    const int format = FormatOf(data);
    if (format == DaK32fC32f) {
        const int knots = ArrayAt(data, OFFSET_FIRST_ARRAY).count;
        return knots == 1 || (knots == 0 && ArrayAt(data, OFFSET_SECOND_ARRAY).count == 0);
    }
    return format >= DaIdentity && format <= D4Constant32f;
}

bool Curve::CurveIsConstantNotIdentity(const Gr2Curve2& curve) {
    return CurveIsConstantOrIdentity(curve) && !CurveIsIdentity(curve);
}

// The stored short is the top half of a float's bits with the low half zero: 0x3F80 gives
// 0x3F800000, which is 1.0.
f32 Curve::KnotScaleFromTrunc(u16 trunc) {
    const u32 bits = u32{trunc} << 16;
    return Load<f32>(&bits);
}

u32 Curve::QuantisedKey(f32 t, f32 scale, u32 mask) {
    // The product is rounded to a float as the keys were made: at the exact time of a stored
    // knot (its key over the scale) it comes back to the key, where the wider product often
    // falls just below it and the search would answer the previous knot.
    const f32 product = t * scale;
    // Outside the range of a 64-bit number (or not a number) the key is meaningless; it still
    // must not be undefined.
    if (!(std::fabs(product) < 9.0e18f)) {
        return 0;
    }
    // Truncates toward zero, then steps negatives down by one: 15.7 gives 15, and -0.5 gives -1,
    // which the mask 0xFFFF turns into 0xFFFF.
    s64 key = static_cast<s64>(product);
    if (product < 0.0f) {
        key -= 1;
    }
    // Only the low bits that fit the stored unit width survive the mask.
    return static_cast<u32>(static_cast<u64>(key) & mask);
}

// Float encodings search their stored times directly: DaK32fC32f its knot array, D3I1K32fC32f the
// first KnotCount entries of KnotsControls; packed encodings search integer keys made from t times
// the knot scale.
int Curve::CurveFindKnot(const Gr2Curve2& curve, f32 t) {
    const u8* data = Data(curve);
    const int format = FormatOf(data);
    switch (format) {
        case DaK32fC32f: {
            const Array knots = ArrayAt(data, OFFSET_FIRST_ARRAY);
            return KnotSearch::FindKnot(knots.count, knots.items, t);
        }
        case D3I1K32fC32f:
            return KnotSearch::FindKnot(KnotCount(data, format), KnotsControls(data, format).items, t);
        default:
            // Formats numbered below DaK16uC16u, and unknown bytes, answer knot 0.
            if (format < DaK16uC16u || format >= FORMAT_COUNT) {
                return 0;
            }
            break;
    }
    const int knots = KnotCount(data, format);
    const void* entries = KnotsControls(data, format).items;
    const f32 scale = KnotScale(data, format);
    // Two-byte entries are compared with 16-bit keys, the others with 8-bit keys.
    if (EntryBytes(format) == 2) {
        return KnotSearch::FindKnotUInt16(knots, entries, QuantisedKey(t, scale, 0xFFFF));
    }
    return KnotSearch::FindKnotUInt8(knots, entries, QuantisedKey(t, scale, 0xFF));
}

// The third argument is ignored; it searches from scratch each time.
int Curve::CurveFindCloseKnot(const Gr2Curve2& curve, f32 t, int) { return CurveFindKnot(curve, t); }

void Curve::CurveExtractKnotValues(const Gr2Curve2& curve, int first, int count, f32* times, f32* controls,
                                   const f32* identity) {
    const u8* data = Data(curve);
    const int format = FormatOf(data);
    // Nothing is written for a missing object, a negative first knot or a count that is not
    // positive.
    if (data == nullptr || first < 0 || count <= 0) {
        return;
    }
    const int dimension = Dimension(data, format);
    // The identity has no stored knots: asking for exactly one yields time 0 and dimension floats
    // copied from the caller's identity; any other count writes nothing.
    if (format == DaIdentity) {
        if (count == 1) {
            if (times != nullptr) {
                times[0] = 0.0f;
            }
            if (controls != nullptr && identity != nullptr) {
                std::memcpy(controls, identity, sizeof(f32) * dimension);
            }
        }
        return;
    }
    const int knots = KnotCount(data, format);
    // Clamped to the knots from first on: 10 knots, first 8 and count 5 copy 2 knots, and a first
    // at or past the end copies none.
    count = std::min(count, knots - first);
    if (count <= 0) {
        return;
    }
    switch (format) {
        case DaKeyframes32f:
            // Keyframes store no times, so times is left untouched.
            if (controls != nullptr) {
                CopyFloats(ArrayAt(data, OFFSET_FIRST_ARRAY).items + 4L * first * dimension, count * dimension, controls);
            }
            return;
        case DaK32fC32f:
            if (times != nullptr) {
                CopyFloats(ArrayAt(data, OFFSET_FIRST_ARRAY).items + 4L * first, count, times);
            }
            if (controls != nullptr) {
                CopyFloats(ArrayAt(data, OFFSET_SECOND_ARRAY).items + 4L * first * dimension, count * dimension, controls);
            }
            return;
        case DaConstant32f:
        case D3Constant32f:
        case D4Constant32f:
            // With one knot, the clamp above lets only first 0 reach here, reported at time 0.
            if (times != nullptr) {
                times[0] = 0.0f;
            }
            if (controls != nullptr) {
                // DaConstant32f keeps its values in an array; D3 and D4 constants keep them inline
                // from offset 4.
                const u8* stored = format == DaConstant32f ? ArrayAt(data, OFFSET_FIRST_ARRAY).items : data + 4;
                CopyFloats(stored, dimension, controls);
            }
            return;
        default:
            ExtractStored(data, format, first, count, times, controls);
            return;
    }
}

// An out-of-range knot leaves the time at 0 and controls untouched.
f32 Curve::CurveExtractKnotValue(const Gr2Curve2& curve, int knot, f32* controls, const f32* identity) {
    f32 time = 0.0f;
    CurveExtractKnotValues(curve, knot, 1, &time, controls, identity);
    return time;
}

bool Curve::CurveIsTypeDaK32fC32f(const Gr2Curve2& curve) { return FormatOf(Data(curve)) == DaK32fC32f; }

// Null for any other format, so the cast is made only on data of that encoding.
Gr2CurveDataDaK32fC32f* Curve::CurveGetContentsOfDaK32fC32f(const Gr2Curve2& curve) {
    return CurveIsTypeDaK32fC32f(curve) ? static_cast<Gr2CurveDataDaK32fC32f*>(curve.CurveData.Object) : nullptr;
}

// Builds a DaK32fC32f curve in the caller's buffer data, which must hold a Gr2CurveDataDaK32fC32f;
// the knot and control arrays are only pointed at, not copied, so they must outlive the curve.
void Curve::CurveMakeStaticDaK32fC32f(Gr2Curve2& curve, void* data, int knotCount, int degree, int dimension,
                                      const f32* knots, const f32* controls) {
    Gr2CurveDataDaK32fC32f contents{};
    contents.Format = DaK32fC32f;
    contents.Degree = static_cast<u8>(degree);
    using Element = Gr2Unaligned<f32>;
    contents.Knots = {knotCount, reinterpret_cast<Element*>(const_cast<f32*>(knots))};
    contents.Controls = {knotCount * dimension, reinterpret_cast<Element*>(const_cast<f32*>(controls))};
    std::memcpy(data, &contents, sizeof contents);
    curve.CurveData.Type = Gr2TypeTree::CurveDataTypes[DaK32fC32f];
    curve.CurveData.Object = data;
}
