/*
 * Drives TweakableFunction through settings that a CurveSettingsWriter fills in. Key points are
 * sorted by x, joined linearly or by Catmull-Rom splines, and held flat past the ends, with input
 * and output clamped unless that is turned off. EvaluateInternal gives the bare curve, while
 * Evaluate also averages the last results over SmoothSteps and records the last input with its
 * result. Unusable counts are written out as usable ones, and the written text and binary files
 * load back into a Cast member by its name.
 */
#include "Game/Disciplines/Tools/TweakableFunction.h"

#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Library/Serialization/BinarySerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/Settings/CurveSettingsWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float TOLERANCE = 1e-5f;

CurveSettingsWriter Points(std::vector<Vector2> keypoints) {
    CurveSettingsWriter settings;
    settings.keypoints = std::move(keypoints);
    return settings;
}

struct EvaluationCase {
    float input;
    float value;
};

void ExpectValues(TweakableFunction& function, std::initializer_list<EvaluationCase> cases) {
    for (const EvaluationCase& c : cases) {
        EXPECT_NEAR(function.EvaluateInternal(c.input), c.value, TOLERANCE) << "at " << c.input;
    }
}

TEST(TweakableFunctionTest, WithoutKeyPointsTheInputComesBackClamped) {
    TweakableFunction function;
    EXPECT_FLOAT_EQ(function.Evaluate(0.5f), 0.5f);
    // With no key points the input comes back clamped: 3 gives 1, and the last value keeps the raw
    // 3 beside it.
    EXPECT_FLOAT_EQ(function.Evaluate(3.0f), 1.0f);
    EXPECT_EQ(function.GetLastValue(), Vector2(3.0f, 1.0f));
}

TEST(TweakableFunctionTest, OneKeyPointIsFlat) {
    TweakableFunction function;
    Points({{0.0f, 0.25f}}).Fill(&function);
    ExpectValues(function, {{-1.0f, 0.25f}, {0.0f, 0.25f}, {0.7f, 0.25f}});
}

TEST(TweakableFunctionTest, LinearSegmentsAreFlatBeyondTheEnds) {
    TweakableFunction function;
    Points({{0.0f, 0.0f}, {1.0f, 1.0f}}).Fill(&function);
    ExpectValues(function, {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});

    CurveSettingsWriter unclamped = Points({{0.0f, 0.0f}, {1.0f, 0.5f}});
    unclamped.clampInput = false;
    TweakableFunction open;
    unclamped.Fill(&open);
    // With the input unclamped the curve is still flat past the ends: 2 gives the last height,
    // 0.5, and -3 gives the first, 0.
    ExpectValues(open, {{2.0f, 0.5f}, {-3.0f, 0.0f}});
}

TEST(TweakableFunctionTest, KeyPointsAreSortedWithEqualXInFileOrder) {
    CurveSettingsWriter settings = Points({{2.0f, 1.0f}, {1.0f, 0.2f}, {1.0f, 0.8f}, {0.0f, 0.0f}});
    settings.maxInput = 2.0f;
    TweakableFunction function;
    settings.Fill(&function);
    // Sorted, the points are (0,0), (1,0.2), (1,0.8), (2,1). So 0.5 is halfway to 0.2, 1.0 takes
    // the first of the equal-x pair, and 1.5 is halfway from 0.8 to 1, giving 0.9.
    ExpectValues(function, {{0.5f, 0.1f}, {1.0f, 0.2f}, {1.5f, 0.9f}});
}

// At t = 0.5 with heights 0, 0, 1, 0 the Catmull-Rom sum is 0.5 * (2*0 + 0.5*1 + 4*0.25 - 3*0.125)
// = 0.5625. The second segment, with heights 0, 1, 0, 0, gives 0.5 * (2 - 5*0.25 + 3*0.125), the
// same value.
TEST(TweakableFunctionTest, SplineSegmentsFollowCatmullRomThroughTheHeights) {
    CurveSettingsWriter settings = Points({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}});
    settings.interpolation = TweakableFunction::INTERPOLATION_SPLINE;
    settings.maxInput = 2.0f;
    TweakableFunction function;
    settings.Fill(&function);
    // p0 = p1 = 0 (the clamped index repeats the first point), p2 = 1, p3 = 0.
    ExpectValues(function, {{0.5f, 0.5625f}, {1.0f, 1.0f}, {1.5f, 0.5625f}, {2.0f, 0.0f}});
}

TEST(TweakableFunctionTest, AnUnknownInterpolationGivesTheInput) {
    CurveSettingsWriter settings = Points({{0.0f, 0.0f}, {1.0f, 0.2f}});
    settings.interpolation = 7;
    TweakableFunction function;
    settings.Fill(&function);
    // Interpolation 7 matches neither mode, so the curve is bypassed: 0.5 gives 0.5 rather than
    // the linear 0.1.
    ExpectValues(function, {{0.5f, 0.5f}});
}

TEST(TweakableFunctionTest, TheOutputIsClamped) {
    CurveSettingsWriter settings = Points({{0.0f, 0.0f}, {1.0f, 5.0f}});
    TweakableFunction function;
    settings.Fill(&function);
    // The raw heights are 2.5 at 0.5 and 0.5 at 0.1; only the first goes past 1 and is cut to it.
    ExpectValues(function, {{0.5f, 1.0f}, {0.1f, 0.5f}});
    settings.clampOutput = false;
    TweakableFunction open;
    settings.Fill(&open);
    ExpectValues(open, {{0.5f, 2.5f}});
}

TEST(TweakableFunctionTest, EvaluateAveragesTheLastResults) {
    CurveSettingsWriter settings;
    settings.smoothSteps = 3;
    settings.clampInput = false;
    settings.clampOutput = false;
    TweakableFunction function;
    settings.Fill(&function);
    // Raw results equal the inputs and are averaged over at most the last three: 0, (0+3)/2,
    // (0+3+6)/3, (3+6+9)/3.
    const float expected[] = {0.0f, 1.5f, 3.0f, 6.0f};
    const float inputs[] = {0.0f, 3.0f, 6.0f, 9.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(function.Evaluate(inputs[i]), expected[i]) << i;
    }
    EXPECT_EQ(function.GetLastValue(), Vector2(9.0f, 6.0f));
}

TEST(TweakableFunctionTest, SettingsThatCannotWorkAreClampedToUsableOnes) {
    CurveSettingsWriter settings;
    settings.keypointCount = -2;
    settings.smoothSteps = -3;
    TweakableFunction function;
    settings.Fill(&function);
    // No key points and no averaging: the input comes back.
    EXPECT_FLOAT_EQ(function.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(function.Evaluate(-0.25f), -0.25f);
    // A negative key point count is written as 0, and SmoothSteps below 1 is written as 1.
    const std::string text = settings.GetText("Curve");
    EXPECT_NE(text.find("\"keypointCount\" 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"SmoothSteps\" 1\n"), std::string::npos) << text;

    settings.smoothSteps = 0;
    EXPECT_NE(settings.GetText("Curve").find("\"SmoothSteps\" 1\n"), std::string::npos);
}

TEST(TweakableFunctionTest, TheWrittenFilesLoadBackIntoACastMember) {
    CurveSettingsWriter settings = Points({{-1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
    settings.smoothSteps = 2;
    FileTestDisc disc;
    disc.Write("settings/curve.txt", settings.GetText("Lean"));
    const std::vector<unsigned char> bytes = settings.GetBytes("Lean");
    disc.Write("settings/curve.bns", std::string(bytes.begin(), bytes.end()));

    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        TweakableFunction lean;
        Cast cast{"Test", "", Cast::GROUP_GAMESTATE};
        cast.AddMember(&lean, "Lean", false, false);
        if (binary) {
            ASSERT_TRUE(BinarySerializer::ParseFile("settings/curve.bns", &cast));
        } else {
            AsciiSerializer::ParseFile("settings/curve.txt", &cast, nullptr);
        }
        ExpectValues(lean, {{-0.5f, 0.5f}, {0.25f, 0.25f}});
        // Evaluate starts its own history here. 0.5 alone averages to 0.5, then the curve's 0 at
        // 0.0 averages with it to 0.25, so the EvaluateInternal calls above left nothing in it.
        EXPECT_FLOAT_EQ(lean.Evaluate(0.5f), 0.5f);
        EXPECT_FLOAT_EQ(lean.Evaluate(0.0f), 0.25f);
        cast.Clear(false);
    }
}

}  // namespace
