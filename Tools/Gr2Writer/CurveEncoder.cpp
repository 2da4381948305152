/*
 * Turns knot and control arrays into writer objects for each curve data encoding, and wraps
 * finished curve data in a Curve2 object. Each builder starts from Data, which makes the format's
 * data object with a referenced header that carries the format and degree, then fills the members
 * that format stores. The quantised builders share two steps. KnotScale turns the knots into
 * integers up to the format's largest stored value and yields the truncated scale. Quantise maps
 * each dimension's controls into the same integer range and yields the scale and offset that map
 * them back. In every builder that fills KnotsControls, the stored knots come before the controls.
 */
#include "Tools/Gr2Writer/CurveEncoder.h"

#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Floats = CurveEncoder::Floats;

// Picks 65535 rather than 255 as the largest stored value for the 16-bit-knot encodings listed;
// every other format passed in gets 255.
bool Wide(int format) {
    switch (format) {
        case Curve::DaK16uC16u:
        case Curve::D4nK16uC15u:
        case Curve::D3K16uC16u:
        case Curve::D9I1K16uC16u:
        case Curve::D9I3K16uC16u:
        case Curve::D3I1K16uC16u:
            return true;
        default:
            return false;
    }
}

// The header is reached through a member named "CurveDataHeader_" plus the format's entry in
// CurveFormatNames. The name has to match a member of CurveDataTypes[format], because
// Gr2FileWriter looks members up by name and never writes an entry whose name matches none.
Gr2ObjectPtr Data(int format, int degree) {
    Gr2ObjectPtr data = Gr2Object::Make(Gr2TypeTree::CurveDataTypes[format]);
    Gr2ObjectPtr header = Gr2Object::Make(Gr2TypeTree::CurveDataHeaderType);
    header->Number("Format", format).Number("Degree", degree);
    data->Reference(std::string("CurveDataHeader_") + Gr2TypeTree::CurveFormatNames[format], header);
    return data;
}

// The writer's Numbers members take doubles, and widening a float to double is exact.
std::vector<double> Doubles(const Floats& values) { return {values.begin(), values.end()}; }

// The truncated knot scale: the float (upper 16 bits kept) that maps the last knot onto the
// largest stored value, and the stored knots.
std::uint16_t KnotScale(const Floats& knots, double largest, std::vector<double>& stored) {
    // An empty knot list, or a last knot of zero or below, keeps the scale at 1, so there is no
    // division by zero and no negative scale.
    const float last = knots.empty() ? 0.0f : knots.back();
    const float wanted = last > 0.0f ? static_cast<float>(largest / last) : 1.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &wanted, 4);
    // Keeping only the upper 16 bits of the float drops its low mantissa bits. The knots are then
    // scaled by the value KnotScaleFromTrunc rebuilds from those bits, not by wanted, so the
    // stored knots use the same scale the reader library derives.
    const std::uint16_t trunc = static_cast<std::uint16_t>(bits >> 16);
    const float scale = Curve::KnotScaleFromTrunc(trunc);
    for (float knot : knots) {
        // Rounds to nearest and caps at largest in case the rebuilt scale carries the last knot
        // slightly past it. For example, if the rebuilt scale is 255, knots 0, 0.5 and 1 store 0,
        // 128 and 255.
        stored.push_back(std::min(largest, std::floor(static_cast<double>(knot) * scale + 0.5)));
    }
    return trunc;
}

// How a stored integer q maps back: value = q x scale + offset.
struct Range {
    float scale;
    float offset;
};

// Quantises values[i * stride + d] of one dimension into [0, largest].
Range Quantise(const Floats& values, int stride, int d, double largest, std::vector<double>& stored) {
    // low and high take the first sample of dimension d (the i == d case), so their zero starting
    // values never enter the min and max; with no samples both stay 0.
    float low = 0.0f;
    float high = 0.0f;
    for (std::size_t i = d; i < values.size(); i += stride) {
        low = i == static_cast<std::size_t>(d) ? values[i] : std::min(low, values[i]);
        high = i == static_cast<std::size_t>(d) ? values[i] : std::max(high, values[i]);
    }
    // A flat or empty dimension gets scale 1 so the division below stays defined, and all its
    // samples store 0. For example, samples 2, 3, 4 with largest 255 give scale 2/255 and offset
    // 2, and sample 3 stores floor(127.5 + 0.5) = 128.
    const Range range{high > low ? static_cast<float>((high - low) / largest) : 1.0f, low};
    for (std::size_t i = d; i < values.size(); i += stride) {
        // The clamp keeps rounding error in the float scale from pushing a sample outside
        // 0..largest.
        stored.push_back(std::clamp(std::floor((values[i] - low) / range.scale + 0.5), 0.0, largest));
    }
    return range;
}

}  // namespace

// A null data pointer gives a Curve2 whose CurveData variant is left unset.
Gr2ObjectPtr CurveEncoder::Curve(const Gr2ObjectPtr& data) {
    Gr2ObjectPtr curve = Gr2Object::Make(Gr2TypeTree::Curve2Type);
    if (data != nullptr) {
        curve->VariantOf("CurveData", data);
    }
    return curve;
}

// Keyframe data carries no knots: only the dimension and the flat control list, with degree 0 in
// the header.
Gr2ObjectPtr CurveEncoder::DaKeyframes32f(int dimension, const Floats& controls) {
    Gr2ObjectPtr data = Data(Curve::DaKeyframes32f, 0);
    data->Number("Dimension", dimension).Numbers("Controls", Doubles(controls));
    return data;
}

Gr2ObjectPtr CurveEncoder::DaK32fC32f(int degree, const Floats& knots, const Floats& controls) {
    Gr2ObjectPtr data = Data(Curve::DaK32fC32f, degree);
    data->Numbers("Knots", Doubles(knots)).Numbers("Controls", Doubles(controls));
    return data;
}

// Identity data holds only its dimension and no controls.
Gr2ObjectPtr CurveEncoder::DaIdentity(int dimension) {
    Gr2ObjectPtr data = Data(Curve::DaIdentity, 0);
    data->Number("Dimension", dimension);
    return data;
}

Gr2ObjectPtr CurveEncoder::DaConstant32f(const Floats& controls) {
    Gr2ObjectPtr data = Data(Curve::DaConstant32f, 0);
    data->Numbers("Controls", Doubles(controls));
    return data;
}

Gr2ObjectPtr CurveEncoder::D3Constant32f(const Floats& controls) {
    Gr2ObjectPtr data = Data(Curve::D3Constant32f, 0);
    data->Numbers("Controls", Doubles(controls));
    return data;
}

Gr2ObjectPtr CurveEncoder::D4Constant32f(const Floats& controls) {
    Gr2ObjectPtr data = Data(Curve::D4Constant32f, 0);
    data->Numbers("Controls", Doubles(controls));
    return data;
}

// controls must hold dimension values per knot, knot by knot; perDimension[d][k] is read for every
// knot k.
Gr2ObjectPtr CurveEncoder::DaQuantised(int format, int degree, int dimension, const Floats& knots,
                                       const Floats& controls) {
    const double largest = Wide(format) ? 65535.0 : 255.0;
    Gr2ObjectPtr data = Data(format, degree);
    std::vector<double> entries;
    // KnotScale fills entries with the stored knots first, so the controls appended below follow
    // them.
    data->Number("OneOverKnotScaleTrunc", KnotScale(knots, largest, entries));
    std::vector<std::vector<double>> perDimension(dimension);
    std::vector<double> scales(dimension);
    std::vector<double> offsets(dimension);
    for (int d = 0; d < dimension; ++d) {
        const Range range = Quantise(controls, dimension, d, largest, perDimension[d]);
        scales[d] = range.scale;
        offsets[d] = range.offset;
    }
    // Interleaves the per-dimension columns back into knot order: knot 0's values for dimensions
    // 0..D-1, then knot 1's, and so on.
    for (std::size_t k = 0; k < knots.size(); ++k) {
        for (int d = 0; d < dimension; ++d) {
            entries.push_back(perDimension[d][k]);
        }
    }
    // ControlScaleOffsets holds all the scales and then all the offsets; for dimension 3 that is
    // s0, s1, s2, o0, o1, o2.
    scales.insert(scales.end(), offsets.begin(), offsets.end());
    data->Numbers("ControlScaleOffsets", scales).Numbers("KnotsControls", entries);
    return data;
}

// controls hold four values per knot. Each knot stores its three other components plus flag bits
// that name the dropped component and its sign.
Gr2ObjectPtr CurveEncoder::PackedQuaternion(int format, int degree, const Floats& knots, const Floats& controls) {
    const bool wide = format == Curve::D4nK16uC15u;
    const double largest = wide ? 65535.0 : 255.0;
    const double valueMax = wide ? 32767.0 : 127.0;
    const std::uint32_t flag = wide ? 0x8000u : 0x80u;
    Gr2ObjectPtr data = Data(format, degree);
    std::vector<double> entries;
    const std::uint16_t trunc = KnotScale(knots, largest, entries);
    // No scale-offset table entries are written. Unlike the other quantised encodings, this one
    // stores the rebuilt float scale rather than its truncated bits.
    data->Number("ScaleOffsetTableEntries", 0).Number("OneOverKnotScale", Curve::KnotScaleFromTrunc(trunc));
    const double s = std::sqrt(2.0);
    for (std::size_t k = 0; k < knots.size(); ++k) {
        const float* q = controls.data() + 4 * k;
        int missing = 0;
        // The component with the largest magnitude is dropped; on ties the lowest index wins
        // because the test is strict.
        for (int c = 1; c < 4; ++c) {
            if (std::fabs(q[c]) > std::fabs(q[missing])) {
                missing = c;
            }
        }
        std::uint32_t units[3];
        for (int i = 0; i < 3; ++i) {
            // Takes the three components after the dropped one in cyclic order and maps
            // -sqrt2/2..sqrt2/2 onto 0..valueMax.
            const double value = (q[(missing + 1 + i) % 4] + s / 2) / s * valueMax;
            units[i] = static_cast<std::uint32_t>(std::clamp(std::floor(value + 0.5), 0.0, valueMax));
        }
        // The top bit of the first unit marks a negative dropped component; the top bits of the
        // second and third units hold bits 1 and 0 of its index. For example, (0, 0, 0, 1) in the
        // narrow format drops index 3; x, y and z each store floor(63.5 + 0.5) = 64, giving units
        // 64, 192 and 192.
        if (q[missing] < 0) {
            units[0] |= flag;
        }
        if (missing & 2) {
            units[1] |= flag;
        }
        if (missing & 1) {
            units[2] |= flag;
        }
        entries.insert(entries.end(), {double(units[0]), double(units[1]), double(units[2])});
    }
    // The knots come first, then the three units of every knot.
    std::vector<double> ordered(entries.begin(), entries.begin() + knots.size());
    ordered.insert(ordered.end(), entries.begin() + knots.size(), entries.end());
    data->Numbers("KnotsControls", ordered);
    return data;
}

// Same scheme as DaQuantised fixed at three dimensions, but the scales and offsets go into
// separate ControlScales and ControlOffsets members.
Gr2ObjectPtr CurveEncoder::D3Quantised(int format, int degree, const Floats& knots, const Floats& controls) {
    const double largest = Wide(format) ? 65535.0 : 255.0;
    Gr2ObjectPtr data = Data(format, degree);
    std::vector<double> entries;
    data->Number("OneOverKnotScaleTrunc", KnotScale(knots, largest, entries));
    std::vector<double> per[3];
    std::vector<double> scales;
    std::vector<double> offsets;
    for (int d = 0; d < 3; ++d) {
        const Range range = Quantise(controls, 3, d, largest, per[d]);
        scales.push_back(range.scale);
        offsets.push_back(range.offset);
    }
    for (std::size_t k = 0; k < knots.size(); ++k) {
        entries.insert(entries.end(), {per[0][k], per[1][k], per[2][k]});
    }
    data->Numbers("ControlScales", scales).Numbers("ControlOffsets", offsets).Numbers("KnotsControls", entries);
    return data;
}

// values hold one number per knot, quantised as a single dimension with one ControlScale and one
// ControlOffset.
Gr2ObjectPtr CurveEncoder::D9I1(int format, int degree, const Floats& knots, const Floats& values) {
    const double largest = Wide(format) ? 65535.0 : 255.0;
    Gr2ObjectPtr data = Data(format, degree);
    std::vector<double> entries;
    data->Number("OneOverKnotScaleTrunc", KnotScale(knots, largest, entries));
    std::vector<double> stored;
    const Range range = Quantise(values, 1, 0, largest, stored);
    entries.insert(entries.end(), stored.begin(), stored.end());
    data->Number("ControlScale", range.scale).Number("ControlOffset", range.offset).Numbers("KnotsControls", entries);
    return data;
}

Gr2ObjectPtr CurveEncoder::D9I3(int format, int degree, const Floats& knots, const Floats& values) {
    // The same stored fields as the D3K encodings: three scaled values per knot.
    const Gr2ObjectPtr stored =
        D3Quantised(format == Curve::D9I3K16uC16u ? Curve::D3K16uC16u : Curve::D3K8uC8u, degree, knots, values);
    // A fresh object carries the D9I3 type and a header with the D9I3 format. Only the four stored
    // members are taken from the D3 object, which is then dropped.
    Gr2ObjectPtr data = Data(format, degree);
    for (const char* name : {"OneOverKnotScaleTrunc", "ControlScales", "ControlOffsets", "KnotsControls"}) {
        data->members[name] = stored->members[name];
    }
    return data;
}

Gr2ObjectPtr CurveEncoder::D3I1(int format, int degree, const Floats& knots, const Floats& values,
                                const Floats& scales, const Floats& offsets) {
    Gr2ObjectPtr data = Data(format, degree);
    std::vector<double> entries;
    // The float encoding stores the knots and values unquantised and keeps the caller's scales and
    // offsets as given.
    if (format == Curve::D3I1K32fC32f) {
        entries = Doubles(knots);
        entries.insert(entries.end(), values.begin(), values.end());
        data->Numbers("ControlScales", Doubles(scales)).Numbers("ControlOffsets", Doubles(offsets));
    } else {
        const double largest = Wide(format) ? 65535.0 : 255.0;
        data->Number("OneOverKnotScaleTrunc", KnotScale(knots, largest, entries));
        std::vector<double> stored;
        const Range range = Quantise(values, 1, 0, largest, stored);
        entries.insert(entries.end(), stored.begin(), stored.end());
        // control = (q x range.scale + range.offset) x scale + offset, folded into one scale
        // and offset per dimension.
        std::vector<double> s;
        std::vector<double> o;
        // scales and offsets must hold at least three entries. For example, range scale 0.01 and
        // offset 2 with scales[d] 3 and offsets[d] 1 give 0.03 and 2 x 3 + 1 = 7.
        for (int d = 0; d < 3; ++d) {
            s.push_back(range.scale * scales[d]);
            o.push_back(range.offset * scales[d] + offsets[d]);
        }
        data->Numbers("ControlScales", s).Numbers("ControlOffsets", o);
    }
    data->Numbers("KnotsControls", entries);
    return data;
}
