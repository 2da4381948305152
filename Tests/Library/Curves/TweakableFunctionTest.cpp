/*
 * Checks how TweakableFunction turns an input into a value. CurveSettingsWriter either fills a
 * function directly or writes its settings as text and binary files that the serializers load into
 * a Cast member. The settings are key points, an interpolation mode, input and output clamping,
 * and an averaging window. EvaluateInternal gives one clamped, interpolated result; Evaluate adds
 * that result to the averaged history and records the last input and value.
 */
#include "Library/Curves/TweakableFunction.h"

#include "Library/Debug/Debug.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Library/Serialization/BinarySerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/Settings/CurveSettingsWriter.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Allowed difference for EXPECT_NEAR, since results such as 0.1 and 0.9 from linear segments are
// not exact in float.
constexpr float TOLERANCE = 1e-5f;

// Builds a writer with only the key points set, so every other setting keeps its default and each
// test changes just the one it is about.
CurveSettingsWriter Points(std::vector<Vector2> keypoints) {
    CurveSettingsWriter settings;
    settings.keypoints = std::move(keypoints);
    return settings;
}

struct EvaluationCase {
    float input;
    float value;
};

// Goes through EvaluateInternal, which leaves the averaged history alone: in the hand-written
// test, Evaluate(0.5) after four such checks still returns its own 0.3125.
void ExpectValues(TweakableFunction& function, std::initializer_list<EvaluationCase> cases) {
    for (const EvaluationCase& c : cases) {
        EXPECT_NEAR(function.EvaluateInternal(c.input), c.value, TOLERANCE) << "at " << c.input;
    }
}

TEST(TweakableFunctionTest, WithoutKeyPointsTheInputComesBackClamped) {
    TweakableFunction function;
    EXPECT_FLOAT_EQ(function.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(function.Evaluate(3.0f), 1.0f);
    // The last value pairs the raw input with the returned value: 3 went in, 1 came out.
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

    // With input clamping off, inputs beyond the ends still read the end heights: 2 gives 0.5, -3
    // gives 0.
    CurveSettingsWriter unclamped = Points({{0.0f, 0.0f}, {1.0f, 0.5f}});
    unclamped.clampInput = false;
    TweakableFunction open;
    unclamped.Fill(&open);
    ExpectValues(open, {{2.0f, 0.5f}, {-3.0f, 0.0f}});
}

TEST(TweakableFunctionTest, KeyPointsAreSortedWithEqualXInFileOrder) {
    // Sorted, the points are (0,0), (1,0.2), (1,0.8), (2,1). At 1 the first x = 1 point gives 0.2,
    // and 1.5 lies midway between (1,0.8) and (2,1), giving 0.9.
    CurveSettingsWriter settings = Points({{2.0f, 1.0f}, {1.0f, 0.2f}, {1.0f, 0.8f}, {0.0f, 0.0f}});
    settings.maxInput = 2.0f;
    TweakableFunction function;
    settings.Fill(&function);
    ExpectValues(function, {{0.5f, 0.1f}, {1.0f, 0.2f}, {1.5f, 0.9f}});
}

TEST(TweakableFunctionTest, SplineSegmentsFollowCatmullRomThroughTheHeights) {
    CurveSettingsWriter settings = Points({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}});
    settings.interpolation = TweakableFunction::INTERPOLATION_SPLINE;
    settings.maxInput = 2.0f;
    TweakableFunction function;
    // At t = 0.5 the terms are 0.5·(p2 − p0)·0.5 + 0.5·(2p0 − 5p1 + 4p2 − p3)·0.25 + 0.5·(−p0 +
    // 3p1 − 3p2 + p3)·0.125 = 0.25 + 0.5 − 0.1875 = 0.5625, and the mirrored points give the same
    // at 1.5.
    settings.Fill(&function);
    // p0 = p1 = 0 (the clamped index repeats the first point), p2 = 1, p3 = 0.
    ExpectValues(function, {{0.5f, 0.5625f}, {1.0f, 1.0f}, {1.5f, 0.5625f}, {2.0f, 0.0f}});
}

TEST(TweakableFunctionTest, AnUnknownInterpolationGivesTheInput) {
    CurveSettingsWriter settings = Points({{0.0f, 0.0f}, {1.0f, 0.2f}});
    // 7 matches no interpolation mode, so 0.5 comes back as 0.5 rather than the segment's 0.1.
    settings.interpolation = 7;
    TweakableFunction function;
    settings.Fill(&function);
    ExpectValues(function, {{0.5f, 0.5f}});
}

TEST(TweakableFunctionTest, TheOutputIsClamped) {
    CurveSettingsWriter settings = Points({{0.0f, 0.0f}, {1.0f, 5.0f}});
    TweakableFunction function;
    settings.Fill(&function);
    // 0.5 lies on the segment at 2.5 and is clamped to 1, while 0.1 gives 0.5, inside the range.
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
    // The window averages only the results it holds, at most three: 0, (0+3)/2, (0+3+6)/3, then
    // (3+6+9)/3 once the first has dropped out.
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
    // The written text shows the counts Fill used: a negative point count becomes 0, and a step
    // count below 1 becomes 1.
    const std::string text = settings.GetText("Curve");
    EXPECT_NE(text.find("\"keypointCount\" 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"SmoothSteps\" 1\n"), std::string::npos) << text;

    settings.smoothSteps = 0;
    EXPECT_NE(settings.GetText("Curve").find("\"SmoothSteps\" 1\n"), std::string::npos);
}

struct CapCase {
    int keypointCount;
    int smoothSteps;
    int keptKeypoints;
    int keptSmoothSteps;
    int warnings;
};

TEST(TweakableFunctionTest, CountsTooLargeForAnyCurveAreCappedAndReported) {
    // Each count is capped at 256 on its own, and each capped count adds one warning; 256 itself
    // passes without one.
    const CapCase cases[] = {
        {256, 256, 256, 256, 0},
        {257, 2, 256, 2, 1},
        {3, 257, 3, 256, 1},
        {100000, 5000000, 256, 256, 2},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keypointCount << " points, " << c.smoothSteps << " steps");
        CurveSettingsWriter settings;
        settings.keypointCount = c.keypointCount;
        settings.smoothSteps = c.smoothSteps;
        const int warnings = Debug::Instance()->GetWarningCount();
        const std::string text = settings.GetText("Curve");
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, c.warnings);
        EXPECT_NE(text.find("\"keypointCount\" " + std::to_string(c.keptKeypoints) + "\n"), std::string::npos);
        EXPECT_NE(text.find("\"SmoothSteps\" " + std::to_string(c.keptSmoothSteps) + "\n"), std::string::npos);
        // With %02d, 256 prints as Point256: the last kept point is written and the one after it
        // is not.
        EXPECT_NE(text.find(String::Create("\"Point%02d\"", c.keptKeypoints).c_str()), std::string::npos);
        EXPECT_EQ(text.find(String::Create("\"Point%02d\"", c.keptKeypoints + 1).c_str()), std::string::npos);
    }
}

// A curve's settings text as a designer writes it, key for key; the curve's own writing is
// not used to make it, so that a renamed key shows.
constexpr const char* HAND_WRITTEN_CURVE =
    "# ------------------------------------------------ Lean\n"
    "OBJECT START\n"
    "class type: \"TweakableFunction\"\n"
    "[TweakableFunction] \"Lean\"\n"
    "{\n"
    "    [Keypoints] \"Lean\"\n"
    "    {\n"
    "        \"keypointCount\" 3\n"
    "        \"Interpolation\" 1\n"
    "        \"SmoothSteps\" 2\n"
    "        \"Point01\" 0.000000 0.000000\n"
    "        \"Point02\" 1.000000 1.000000\n"
    "        \"Point03\" 2.000000 4.000000\n"
    "    }\n"
    "\n"
    "    [Clamping] \"Lean\"\n"
    "    {\n"
    "        \"clampInput\" 1\n"
    "        \"minInput\" 0.250000\n"
    "        \"maxInput\" 1.500000\n"
    "        \"clampOutput\" 1\n"
    "        \"minOutput\" 0.125000\n"
    "        \"maxOutput\" 2.250000\n"
    "    }\n"
    "\n"
    "}\n"
    "\n";

TEST(TweakableFunctionTest, AHandWrittenSettingsFileLoadsKeyForKey) {
    FileTestDisc disc;
    disc.Write("settings/curve.txt", HAND_WRITTEN_CURVE);
    TweakableFunction lean;
    Cast cast{"Test", "", Cast::GROUP_GAMESTATE};
    // Registered under "Lean", the name the text's object carries.
    cast.AddMember(&lean, "Lean", false, false);
    AsciiSerializer::ParseFile("settings/curve.txt", &cast, nullptr);

    // Catmull-Rom, not straight: 0.5·(0.5 + 0.125).
    ExpectValues(lean, {{0.5f, 0.3125f}, {1.0f, 1.0f}});
    // The input is clamped to 0.25, and the value at 1.5 (2.5625) to 2.25.
    ExpectValues(lean, {{-1.0f, 0.1328125f}, {3.0f, 2.25f}});
    // Two results are averaged.
    EXPECT_FLOAT_EQ(lean.Evaluate(0.5f), 0.3125f);
    // (0.3125 + 1)/2: the window of two holds the result at 0.5 and this one.
    EXPECT_FLOAT_EQ(lean.Evaluate(1.0f), 0.65625f);
    // Every key was read: written back, the text is the same.
    TextSettingsWriter writer;
    writer.AddObject(&lean, false);
    EXPECT_EQ(writer.GetText(), HAND_WRITTEN_CURVE);
    // Removes the member from the cast before lean, a local, goes out of scope.
    cast.Clear(false);
}

TEST(TweakableFunctionTest, TheWrittenFilesLoadBackIntoACastMember) {
    CurveSettingsWriter settings = Points({{-1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
    settings.smoothSteps = 2;
    FileTestDisc disc;
    // Writes the same settings as text and as binary bytes, so that both loaders are held to one
    // set of expected values.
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
        // With (-1,1), (0,0), (1,1): -0.5 lies midway down the first segment, giving 0.5, and 0.25
        // a quarter up the second, giving 0.25.
        ExpectValues(lean, {{-0.5f, 0.5f}, {0.25f, 0.25f}});
        EXPECT_FLOAT_EQ(lean.Evaluate(0.5f), 0.5f);
        // The window of two survived the load: the 0 at input 0 averages with the 0.5 before it to
        // 0.25.
        EXPECT_FLOAT_EQ(lean.Evaluate(0.0f), 0.25f);
        cast.Clear(false);
    }
}

}  // namespace
