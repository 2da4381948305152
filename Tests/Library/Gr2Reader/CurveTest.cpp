/*
 * Tests the curve decoder. The areas covered are knot search over float and integer knot arrays,
 * packed quaternion decoding, dimension and knot counts for each format, format byte setup,
 * quantised key arithmetic, and a round trip of every encoding through a written file in both byte
 * orders. Most curves are built by hand: fields are stored at fixed byte offsets in a raw buffer
 * with Store, then CurveOver sets the data type and the format byte. Expected values come from
 * small brute-force loops or from the numbers the curves were built from.
 */
#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/KnotSearch.h"
#include "Tests/Library/Gr2Reader/Gr2TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace Gr2TestFiles;
using Gr2Bytes::Store;

namespace {

// Points the curve at the type entry for format and writes format into byte 0 of data, so byte 0
// of each hand-built buffer always holds the format.
Gr2Curve2 CurveOver(int format, void* data) {
    Gr2Curve2 curve{};
    curve.CurveData.Type = Gr2TypeTree::CurveDataTypes[format];
    curve.CurveData.Object = data;
    static_cast<u8*>(data)[0] = static_cast<u8>(format);
    return curve;
}

TEST(Curve, FloatKnotSearch) {
    const f32 knots[] = {0, 1, 2};
    u8 data[Curve::DAK32FC32F_DATA_SIZE];
    const f32 controls[] = {5, 6, 7};
    Gr2Curve2 curve{};
    // Three knots at 0, 1 and 2 holding 5, 6 and 7.
    Curve::CurveMakeStaticDaK32fC32f(curve, data, 3, 1, 1, knots, controls);
    struct Case {
        f32 t;
        int knot;
    };
    // The result is the first knot strictly above t, else the last. So t = 0.5 gives 1, t = 0.0
    // gives 1 (knot 0 is not above it), t = 2.0 and t = 5.0 give 2, and t = -1 gives 0.
    for (const Case& c : {Case{0.5f, 1}, Case{2.0f, 2}, Case{5.0f, 2}, Case{-1.0f, 0}, Case{0.0f, 1}, Case{1.5f, 2}}) {
        EXPECT_EQ(Curve::CurveFindKnot(curve, c.t), +c.knot) << c.t;
    }
    // With no knots the search returns 0.
    EXPECT_EQ(KnotSearch::FindKnot(0, knots, 1.0f), 0);
    // Every count, every time: the first knot above t, else the last.
    std::vector<f32> many;
    // Knots grow by 0.5 up to 18, and t steps by 0.25 from -1. Every step and knot is exact in
    // float, so t lands exactly on knots, and every count from 1 to 37 is checked against a linear
    // scan.
    for (int i = 0; i < 37; ++i) {
        many.push_back(static_cast<f32>(i) * 0.5f);
        for (int count = 1; count <= static_cast<int>(many.size()); ++count) {
            for (f32 t = -1.0f; t < 20.0f; t += 0.25f) {
                int expected = count - 1;
                for (int k = 0; k < count; ++k) {
                    if (many[k] > t) {
                        expected = k;
                        break;
                    }
                }
                ASSERT_EQ(KnotSearch::FindKnot(count, many.data(), t), expected) << count << " " << t;
                // Converting truncates the half steps, so 0.5 becomes 0 and 1.5 becomes 1, and the
                // integer arrays hold duplicates. Every value is at most 18, so the u8 copy equals
                // the u16 copy and one expected value serves both.
                std::vector<u16> wide(many.begin(), many.begin() + count);
                std::vector<u8> narrow(many.begin(), many.begin() + count);
                // Integer keys are unsigned, so only non-negative t is checked, truncated: t =
                // 2.75 searches for key 2.
                if (t >= 0) {
                    const u32 key = static_cast<u32>(t);
                    int integer = count - 1;
                    for (int k = 0; k < count; ++k) {
                        if (wide[k] > key) {
                            integer = k;
                            break;
                        }
                    }
                    ASSERT_EQ(KnotSearch::FindKnotUInt16(count, wide.data(), key), integer);
                    ASSERT_EQ(KnotSearch::FindKnotUInt8(count, narrow.data(), key), integer);
                }
            }
        }
    }
}

TEST(Curve, PackedQuaternionDropsTheComponentWithItsSign) {
    for (const bool negative : {false, true}) {
        u8 data[20] = {};
        Store<u16>(data + 2, 0x7777);  // selector 7 for every component: scale s/8, offset 0
        Store<f32>(data + 4, 1.0f);
        // The four entries make one knot. Every stored component is 0, so the rebuilt component
        // has magnitude 1, and the test expects its sign to follow the top bit of entries[1].
        u16 entries[4] = {0, static_cast<u16>(negative ? 0x8000 : 0), 0, 0};
        Store<s32>(data + 8, 4);
        Store<u16*>(data + 12, entries);
        const Gr2Curve2 curve = CurveOver(Curve::D4nK16uC15u, data);
        ASSERT_EQ(Curve::CurveGetKnotCount(curve), 1);
        f32 q[4];
        Curve::CurveExtractKnotValues(curve, 0, 1, nullptr, q, nullptr);
        EXPECT_EQ(q[0], negative ? -1.0f : 1.0f);
        EXPECT_EQ(q[1], 0.0f);
        EXPECT_EQ(q[2], 0.0f);
        EXPECT_EQ(q[3], 0.0f);
    }
}

TEST(Curve, DamagedPackedQuaternionGivesNoNaN) {
    u8 data[20] = {};
    Store<u16>(data + 2, 0x0000);  // selector 0: stored values up to about 0.707 each
    Store<f32>(data + 4, 1.0f);
    u8 entries[4] = {0, 0x7F, 0x7F, 0x7F};  // three components of 0.707: squares sum to 1.5
    Store<s32>(data + 8, 4);
    Store<u8*>(data + 12, entries);
    const Gr2Curve2 curve = CurveOver(Curve::D4nK8uC7u, data);
    f32 q[4];
    Curve::CurveExtractKnotValues(curve, 0, 1, nullptr, q, nullptr);
    // Stored squares above 1 would leave a negative remainder; the rebuilt component is expected
    // to come out as 0.
    EXPECT_EQ(q[0], 0.0f);
    EXPECT_FALSE(std::isnan(q[0]));
}

TEST(Curve, DimensionsKnotCountsAndClassification) {
    u8 data[28] = {};
    f32 scaleOffsets[6] = {};
    u16 entries[20] = {};
    // Six scale/offset floats make dimension 3. Each knot takes one key plus 3 controls, 4 u16 in
    // all, so 20 entries give 5 knots.
    Store<s32>(data + 4, 6);
    Store<f32*>(data + 8, scaleOffsets);
    Store<s32>(data + 16, 20);
    Store<u16*>(data + 20, entries);
    const Gr2Curve2 quantised = CurveOver(Curve::DaK16uC16u, data);
    EXPECT_EQ(Curve::CurveGetDimension(quantised), 3);
    EXPECT_EQ(Curve::CurveGetKnotCount(quantised), 5);

    u8 identity[4] = {};
    // The stored dimension of an identity curve is 4, but CurveGetDimension reports 0; only the
    // unchecked read returns the stored value.
    Store<s16>(identity + 2, 4);
    const Gr2Curve2 still = CurveOver(Curve::DaIdentity, identity);
    EXPECT_EQ(Curve::CurveGetDimension(still), 0);
    EXPECT_EQ(Curve::CurveGetDimensionUnchecked(still), 4);
    EXPECT_TRUE(Curve::CurveIsIdentity(still));
    EXPECT_TRUE(Curve::CurveIsConstantOrIdentity(still));
    EXPECT_FALSE(Curve::CurveIsConstantNotIdentity(still));
    const f32 values[4] = {1, 2, 3, 4};
    f32 out[4] = {};
    // An identity curve gives time 0 and copies the supplied values into out.
    EXPECT_EQ(Curve::CurveExtractKnotValue(still, 0, out, values), 0.0f);
    EXPECT_EQ(out[3], 4.0f);

    u8 keyframes[16] = {};
    const f32 controls[6] = {1, 2, 3, 4, 5, 6};
    Store<s16>(keyframes + 2, 0);  // a damaged dimension of 0 gives no knots
    Store<s32>(keyframes + 4, 6);
    Store<const f32*>(keyframes + 8, controls);
    Gr2Curve2 keyed = CurveOver(Curve::DaKeyframes32f, keyframes);
    EXPECT_EQ(Curve::CurveGetKnotCount(keyed), 0);
    // Six controls at dimension 3 make 2 knots. The same buffer is reused, so the curve sees the
    // new dimension without being rebuilt.
    Store<s16>(keyframes + 2, 3);
    EXPECT_EQ(Curve::CurveGetKnotCount(keyed), 2);
    EXPECT_TRUE(Curve::CurveIsKeyframed(keyed));
    f32 second[3];
    Curve::CurveExtractKnotValues(keyed, 1, 5, nullptr, second, nullptr);  // only knot 1 exists
    // Knot 1's first control is controls[3].
    EXPECT_EQ(second[0], 4.0f);

    u8 empty[Curve::DAK32FC32F_DATA_SIZE];
    Gr2Curve2 none{};
    // A DaK32fC32f curve with no knots counts as identity. The contents accessor answers only for
    // that format and gives null for the keyframed curve.
    Curve::CurveMakeStaticDaK32fC32f(none, empty, 0, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(Curve::CurveIsIdentity(none));
    EXPECT_NE(Curve::CurveGetContentsOfDaK32fC32f(none), nullptr);
    EXPECT_EQ(Curve::CurveGetContentsOfDaK32fC32f(keyed), nullptr);
}

TEST(Curve, FormatFollowsTheDataType) {
    u8 data[28] = {};
    Gr2Curve2 curve{};
    curve.CurveData.Type = Gr2TypeTree::CurveDataTypes[Curve::D3K8uC8u];
    curve.CurveData.Object = data;
    Curve::CurveInitializeFormat(curve);
    EXPECT_EQ(data[0], Curve::D3K8uC8u);
    EXPECT_TRUE(Curve::CurveFormatIsInitializedCorrectly(curve));
    // A type that is not curve data writes UNKNOWN_FORMAT, fails the format check and reports no
    // knots.
    curve.CurveData.Type = Gr2TypeTree::BoneType;
    Curve::CurveInitializeFormat(curve);
    EXPECT_EQ(data[0], Curve::UNKNOWN_FORMAT);
    EXPECT_FALSE(Curve::CurveFormatIsInitializedCorrectly(curve));
    EXPECT_EQ(Curve::CurveGetKnotCount(curve), 0);
    EXPECT_EQ(Curve::CurveFindFormatFromDefinition(Gr2TypeTree::CurveDataTypes[Curve::D9I1K8uC8u]), Curve::D9I1K8uC8u);
}

TEST(Curve, QuantisedKeyWrapsAndRoundsDown) {
    // The arguments are time, scale and mask. 1.5 × 2 = 3. -0.25 × 2 = -0.5 rounds down to -1,
    // which the mask wraps to 0xFFFF. 300 × 1 masked by 0xFF is 44. A product far beyond float
    // range gives 0.
    EXPECT_EQ(Curve::QuantisedKey(1.5f, 2.0f, 0xFFFF), 3u);
    EXPECT_EQ(Curve::QuantisedKey(-0.25f, 2.0f, 0xFFFF), 0xFFFFu);
    EXPECT_EQ(Curve::QuantisedKey(300.0f, 1.0f, 0xFF), 44u);
    EXPECT_EQ(Curve::QuantisedKey(1e30f, 1e30f, 0xFF), 0u);
    // The argument is the top 16 bits of a float with the low bits zero: 0x3F80 gives 1.0.
    EXPECT_EQ(Curve::KnotScaleFromTrunc(0x3F80), 1.0f);
}

// A stored knot's time is its key over the knot scale, as a float; searched for at exactly that
// time, the key comes back whole (a wider product falls just below it for many keys).
TEST(Curve, QuantisedKeyAtTheExactTimeOfAKnot) {
    struct Case {
        u16 key;
        u16 scaleTrunc;
    };
    for (const Case& c : {Case{17, 0x41F0}, Case{7, 0x4120}, Case{5, 0x41C0}, Case{21, 0x41F0}}) {
        // The unary plus on c.key promotes the u16 to int for the comparison.
        const f32 scale = Curve::KnotScaleFromTrunc(c.scaleTrunc);
        EXPECT_EQ(Curve::QuantisedKey(static_cast<f32>(c.key) / scale, scale, 0xFFFF), +c.key) << c.key << " " << scale;
    }
}

TEST(Curve, SteppedCurveAtAKnotsTimeTakesThatKnot) {
    // DaK16uC16u of degree 0 and dimension 1, 30 knot units a second: knots 0, 17 and 34
    // holding 10, 20 and 30.
    const f32 scaleOffsets[2] = {10.0f, 10.0f};
    // Three keys, then three controls. Scale and offset are both 10, so control c decodes to 10c +
    // 10: 1 gives 20.
    const u16 knotsControls[6] = {0, 17, 34, 0, 1, 2};
    u8 data[28] = {};
    Gr2Curve2 curve = CurveOver(Curve::DaK16uC16u, data);
    // Layout by offset: 2 is the knot scale, 4 the scale/offset count (2, so dimension 1), 8 its
    // pointer, 16 the entry count and 20 its pointer. Six entries at one key plus one control each
    // make 3 knots.
    Store<u16>(data + 2, 0x41F0);
    Store<s32>(data + 4, 2);
    Store<const f32*>(data + 8, scaleOffsets);
    Store<s32>(data + 16, 6);
    Store<const u16*>(data + 20, knotsControls);
    ASSERT_EQ(Curve::CurveGetKnotCount(curve), 3);
    f32 time = 0;
    f32 control = 0;
    // Knot 1's time, 17 units at 30 a second, is searched for below.
    Curve::CurveExtractKnotValues(curve, 1, 1, &time, &control, nullptr);
    EXPECT_EQ(control, 20.0f);
    // The knot after the one in force: at knot 1's time, knot 1 is in force.
    EXPECT_EQ(Curve::CurveFindKnot(curve, time), 2);
}

// Every encoding, written by the tools' encoders into a file and read back, decodes to what it
// was made from (within the quantisation of its encoding), and finds its knots.
struct Encoded {
    const char* name;
    int dimension;
    float tolerance;
    std::function<Gr2ObjectPtr()> make;
    // Holds the expected values the decoder should return.
    std::vector<float> controls;  // expected, D per knot
};

// Shared by the encoders and by the expected knot times.
const std::vector<float> KNOTS{0.0f, 0.25f, 0.5f, 1.0f};

// Builds expected values with 4 knots each. v3 is 3 floats a knot and q is 4 unit quaternions.
// D9I1 expects s on each diagonal of a 3×3 matrix, and D9I3 expects v3's triple there. D3I1
// expects s·(2, -1, 0.5) + (1, 0, 2), the same two vectors passed to its encoder, so s = 1.5 gives
// (4, -1.5, 2.75).
std::vector<Encoded> Encodings() {
    const std::vector<float> v3{0, 1, 2, 0.5f, -1, 2.5f, 1, 0, 3, 2, 2, -2};
    const std::vector<float> q{0, 0, 0, 1, 0, 0.38268343f, 0, 0.9238795f, 0.5f, 0.5f, 0.5f, 0.5f, -0.70710677f, 0, 0, 0.70710677f};
    const std::vector<float> scalars{1, 1.5f, 2, 0.5f};
    std::vector<float> diagonal1;
    for (float s : scalars) {
        diagonal1.insert(diagonal1.end(), {s, 0, 0, 0, s, 0, 0, 0, s});
    }
    std::vector<float> diagonal3;
    for (int k = 0; k < 4; ++k) {
        diagonal3.insert(diagonal3.end(), {v3[3 * k], 0, 0, 0, v3[3 * k + 1], 0, 0, 0, v3[3 * k + 2]});
    }
    std::vector<float> line;
    for (float s : scalars) {
        line.insert(line.end(), {s * 2 + 1, s * -1 + 0, s * 0.5f + 2});
    }
    // The two 32-bit float encodings have tolerance 0, the 16-bit ones 1e-4 and the 8-bit ones up
    // to 0.02.
    return {
        {"DaKeyframes32f", 3, 0, [=] { return CurveEncoder::DaKeyframes32f(3, v3); }, v3},
        {"DaK32fC32f", 3, 0, [=] { return CurveEncoder::DaK32fC32f(2, KNOTS, v3); }, v3},
        {"DaK16uC16u", 3, 1e-4f, [=] { return CurveEncoder::DaQuantised(6, 2, 3, KNOTS, v3); }, v3},
        {"DaK8uC8u", 3, 0.02f, [=] { return CurveEncoder::DaQuantised(7, 2, 3, KNOTS, v3); }, v3},
        {"D4nK16uC15u", 4, 1e-4f, [=] { return CurveEncoder::PackedQuaternion(8, 2, KNOTS, q); }, q},
        {"D4nK8uC7u", 4, 0.02f, [=] { return CurveEncoder::PackedQuaternion(9, 2, KNOTS, q); }, q},
        {"D3K16uC16u", 3, 1e-4f, [=] { return CurveEncoder::D3Quantised(10, 2, KNOTS, v3); }, v3},
        {"D3K8uC8u", 3, 0.02f, [=] { return CurveEncoder::D3Quantised(11, 2, KNOTS, v3); }, v3},
        {"D9I1K16uC16u", 9, 1e-4f, [=] { return CurveEncoder::D9I1(12, 2, KNOTS, scalars); }, diagonal1},
        {"D9I3K16uC16u", 9, 1e-4f, [=] { return CurveEncoder::D9I3(13, 2, KNOTS, v3); }, diagonal3},
        {"D9I1K8uC8u", 9, 0.01f, [=] { return CurveEncoder::D9I1(14, 2, KNOTS, scalars); }, diagonal1},
        {"D9I3K8uC8u", 9, 0.02f, [=] { return CurveEncoder::D9I3(15, 2, KNOTS, v3); }, diagonal3},
        {"D3I1K32fC32f", 3, 1e-6f, [=] { return CurveEncoder::D3I1(16, 2, KNOTS, scalars, {2, -1, 0.5f}, {1, 0, 2}); }, line},
        {"D3I1K16uC16u", 3, 1e-4f, [=] { return CurveEncoder::D3I1(17, 2, KNOTS, scalars, {2, -1, 0.5f}, {1, 0, 2}); }, line},
        {"D3I1K8uC8u", 3, 0.02f, [=] { return CurveEncoder::D3I1(18, 2, KNOTS, scalars, {2, -1, 0.5f}, {1, 0, 2}); }, line},
    };
}

TEST(Curve, EveryEncodingRoundTripsThroughAFile) {
    const std::vector<Encoded> encodings = Encodings();
    std::vector<Gr2ObjectPtr> tracks;
    for (const Encoded& e : encodings) {
        Gr2ObjectPtr track = Gr2Object::Make(Gr2TypeTree::VectorTrackType);
        // Each encoding becomes one vector track carrying its name and dimension, so the reader
        // finds the tracks in the same order.
        track->Text("Name", e.name).Number("Dimension", e.dimension).Reference("ValueCurve", CurveEncoder::Curve(e.make()));
        tracks.push_back(track);
    }
    Gr2ObjectPtr group = Gr2Object::Make(Gr2TypeTree::TrackGroupType);
    group->Array("VectorTracks", tracks);
    Gr2ObjectPtr info = ModelBuilder::FileInfo("curves");
    info->Array("TrackGroups", {group});
    // The same tree is written and read in each byte order.
    for (const bool littleEndian : {true, false}) {
        Gr2FileWriter::Options options;
        options.littleEndian = littleEndian;
        const Bytes bytes = Write(info, options);
        std::unique_ptr<Gr2File> file = Load(bytes);
        ASSERT_NE(file, nullptr);
        Gr2FileInfo* loaded = Gr2Reader::GetFileInfo(*file);
        ASSERT_NE(loaded, nullptr);
        const Gr2TrackGroup* read = loaded->TrackGroups.Items[0];
        ASSERT_EQ(+read->VectorTracks.Count, static_cast<s32>(encodings.size()));
        for (std::size_t i = 0; i < encodings.size(); ++i) {
            const Encoded& e = encodings[i];
            SCOPED_TRACE(std::string(e.name) + (littleEndian ? " little-endian" : " big-endian"));
            const Gr2Curve2& curve = read->VectorTracks.Items[i].ValueCurve;
            EXPECT_TRUE(Curve::CurveFormatIsInitializedCorrectly(curve));
            ASSERT_EQ(Curve::CurveGetKnotCount(curve), 4);
            ASSERT_EQ(Curve::CurveGetDimension(curve), +e.dimension);
            std::vector<f32> times(4);
            std::vector<f32> controls(4 * e.dimension);
            Curve::CurveExtractKnotValues(curve, 0, 4, times.data(), controls.data(), nullptr);
            // The keyframed encoding (index 0) is built without KNOTS, so its times and knot
            // searches are not checked against them.
            for (int k = 0; k < 4 && i != 0; ++k) {
                EXPECT_NEAR(times[k], KNOTS[k], 0.01f) << k;
            }
            for (std::size_t c = 0; c < controls.size(); ++c) {
                // The extra 1e-6 lets the exact encodings pass float rounding with tolerance 0.
                EXPECT_NEAR(controls[c], e.controls[c], e.tolerance + 1e-6f) << c;
            }
            // A later knot alone decodes as it does among the others.
            std::vector<f32> last(e.dimension);
            Curve::CurveExtractKnotValues(curve, 3, 1, nullptr, last.data(), nullptr);
            // Extracting knot 3 alone must give exactly the same last component as extracting all
            // four at once.
            EXPECT_EQ(last[e.dimension - 1], controls[3 * e.dimension + e.dimension - 1]);
            if (i != 0) {
                // 0.3 lies below KNOTS[2] = 0.5, 0.1 below KNOTS[1] = 0.25, and 7.0 is past every
                // knot, so the search gives the last index, 3.
                EXPECT_EQ(Curve::CurveFindKnot(curve, 0.3f), 2);
                EXPECT_EQ(Curve::CurveFindKnot(curve, 0.1f), 1);
                EXPECT_EQ(Curve::CurveFindKnot(curve, 7.0f), 3);
            }
        }
    }
}

}  // namespace
