/*
 * Tests how Align2d maps layouts written for a 1024 x 576 reference screen onto the real frame
 * buffer and display. It covers scales, pixel-ratio correction, edge alignments, safe area,
 * anchors, pointer mapping and Specifier serialisation. Align2d keeps this state in static members
 * that SetReferenceScreen and CalcSafeArea fill, so each test calls Use or SetReferenceScreen
 * first, and every conversion reads what that last call left. A device fixture checks that the
 * graphics manager's Init and Resize feed the same state. KeyLog records the keys a Specifier
 * reads and writes.
 */
#include "Library/Graphics/2d/Align2d.h"

#include "Console/sc/SC.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Library/Serialization/Serializer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr float EPS = 1e-3f;

// The screens the game meets: frame buffer, window (the display in pixels) and aspect setting.
struct Screen {
    const char* name;
    Vector2 framebuffer;
    Vector2 window;
    bool wide;
};

// The frame buffer equals the window, so the ratio correction is 1 on both axes.
const Screen SQUARE_640_448{"square 640x448", Vector2(640, 448), Vector2(640, 448), false};
// NTSC interlaced at 4:3: 670 x 456 display pixels at a pixel ratio of 0.9.
const Screen NTSC_4_3{"NTSC 4:3", Vector2(640, 456), Vector2(603, 456), false};
// NTSC interlaced at 16:9: 686 x 456 at 1.2.
const Screen NTSC_16_9{"NTSC 16:9", Vector2(640, 456), Vector2(823, 456), true};
// PAL interlaced at 16:9: 682 x 542 at 1.45.
const Screen PAL_16_9{"PAL 16:9", Vector2(640, 456), Vector2(989, 542), true};

// Both calls overwrite Align2d's statics; the current screen size passed is the frame buffer.
void Use(const Screen& screen) {
    Align2d::SetReferenceScreen(1024, 576, screen.framebuffer.x, screen.framebuffer.y, screen.framebuffer,
                                screen.window);
    Align2d::CalcSafeArea(screen.framebuffer, screen.wide);
}

void ExpectRect(const FRect& expected, const FRect& actual, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(expected.x, actual.x, EPS);
    EXPECT_NEAR(expected.y, actual.y, EPS);
    EXPECT_NEAR(expected.width, actual.width, EPS);
    EXPECT_NEAR(expected.height, actual.height, EPS);
}

void ExpectPoint(const Vector2& expected, const Vector2& actual, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(expected.x, actual.x, EPS);
    EXPECT_NEAR(expected.y, actual.y, EPS);
}

// The scale is 640/1024 = 0.625 and 448/576 = 0.7778, and the uniform scale takes the smaller,
// 0.625.
TEST(Align2d, ReferenceScreenScalesAndNoCorrectionOnSquarePixels) {
    Use(SQUARE_640_448);
    ExpectPoint(Vector2(0.625f, 448.0f / 576.0f), Align2d::referenceToCurrentScale, "scale");
    ExpectPoint(Vector2(0.625f, 0.625f), Align2d::referenceToCurrentScaleUniform, "uniform");
    ExpectPoint(Vector2(1, 1), Align2d::correctionRatio, "ratio");
    ExpectPoint(Vector2(320, 224), Align2d::halfFramebuffer, "half");
    ExpectRect(FRect(0, 0, 640, 448), Align2d::fullscreenRect, "fullscreen");
}

// 1280/1024 = 1.25 against 576/576 = 1 gives 1; 512/1024 = 0.5 against 1 gives 0.5.
TEST(Align2d, UniformScaleIsTheSmallerAxis) {
    // A target wider than the reference shape: the height decides.
    Align2d::SetReferenceScreen(1024, 576, 1280, 576, Vector2(1280, 576), Vector2(1280, 576));
    ExpectPoint(Vector2(1, 1), Align2d::referenceToCurrentScaleUniform, "wide target");
    Align2d::SetReferenceScreen(1024, 576, 512, 576, Vector2(512, 576), Vector2(512, 576));
    ExpectPoint(Vector2(0.5f, 0.5f), Align2d::referenceToCurrentScaleUniform, "narrow target");
}

// Per axis, frame buffer over window: NTSC 4:3 has 456 on both, so its y ratio is 1.
TEST(Align2d, CorrectionRatioIsFramebufferOverWindow) {
    Use(PAL_16_9);
    ExpectPoint(Vector2(640.0f / 989.0f, 456.0f / 542.0f), Align2d::correctionRatio, "PAL 16:9");
    Use(NTSC_4_3);
    ExpectPoint(Vector2(640.0f / 603.0f, 1.0f), Align2d::correctionRatio, "NTSC 4:3");
}

// One rectangle (100, 50, 200, 100) of the reference screen through every alignment on a 640 x
// 448 target (scale 0.625 x 0.7778, uniform 0.625, no ratio correction).
struct EdgeCase {
    Align2d::CoordAlign coord;
    Align2d::SizeAlign size;
    float x, width;   // converted along x
    float y, height;  // converted along y
};

// Worked numbers: the right edge sits 1024 - 100 - 200 = 724 from the far side, so fixed
// bottom-right x is 640 - 724 - 200 = -284. The bottom edge sits 576 - 50 - 100 = 426 from the
// bottom. Centre ignores the position: 320 minus half of 125. Ratio sizes take 0.625 for both
// dimensions, and the inverse form takes 0.7778.
TEST(Align2d, EveryEdgeAlignmentOnA640By448Target) {
    Use(SQUARE_640_448);
    const float sy = 448.0f / 576.0f;
    const EdgeCase cases[] = {
        {Align2d::COORD_ALIGN_TOPLEFT_FIXED, Align2d::SIZE_FIXED, 100, 200, 50, 100},
        {Align2d::COORD_ALIGN_TOPLEFT_SCALE, Align2d::SIZE_SCALE_UNIFORM, 62.5f, 125, 31.25f, 62.5f},
        // The top-left scaled coordinate takes the uniform scale on y too.
        {Align2d::COORD_ALIGN_TOPLEFT_SCALE, Align2d::SIZE_SCALE, 62.5f, 125, 31.25f, 100 * sy},
        // The far edge keeps its distance to the far side: 724 units right, 426 below.
        {Align2d::COORD_ALIGN_BOTTOMRIGHT_FIXED, Align2d::SIZE_FIXED, 640 - 724 - 200, 200, 448 - 426 - 100, 100},
        // ... scaled per axis.
        {Align2d::COORD_ALIGN_BOTTOMRIGHT_SCALE, Align2d::SIZE_SCALE, 640 - 724 * 0.625f - 125, 125,
         448 - 426 * sy - 100 * sy, 100 * sy},
        {Align2d::COORD_ALIGN_CENTER, Align2d::SIZE_SCALE_UNIFORM, 320 - 62.5f, 125, 224 - 31.25f, 62.5f},
        {Align2d::COORD_ALIGN_FULLSCREEN, Align2d::SIZE_ALIGN_FULLSCREEN, 0, 640, 0, 448},
        // Both ratio forms take one axis's scale for either dimension.
        {Align2d::COORD_ALIGN_TOPLEFT_FIXED, Align2d::SIZE_FIXED_WITH_RATIO, 100, 125, 50, 62.5f},
        {Align2d::COORD_ALIGN_TOPLEFT_FIXED, Align2d::SIZE_FIXED_WITH_RATIO_INVERSE, 100, 200 * sy, 50, 100 * sy},
        // Values outside the tables change nothing.
        {Align2d::CoordAlign(17), Align2d::SizeAlign(-3), 100, 200, 50, 100},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "coord " << int(c.coord) << " size " << int(c.size));
        // The arguments are the alignments for x, y, width and height, in that order.
        const FRect r = Align2d::ConvertRect(FRect(100, 50, 200, 100), c.coord, c.coord, c.size, c.size);
        ExpectRect(FRect(c.x, c.y, c.width, c.height), r, "rect");
    }
}

// The television screens share the 640 x 456 frame buffer (scale 0.625 x 0.7917, uniform
// 0.625) and differ in the display: only the full-screen alignment sees the pixel ratio.
struct ScreenEdgeCase {
    const Screen* screen;
    EdgeCase edge;
};

TEST(Align2d, EdgeAlignmentsOnTelevisionScreens) {
    const float sy = 456.0f / 576.0f;
    const float narrow = 640.0f / 603.0f;  // 4:3: frame-buffer pixels narrower than the display's
    const float wide = 640.0f / 823.0f;    // 16:9: wider
    const ScreenEdgeCase cases[] = {
        {&NTSC_4_3, {Align2d::COORD_ALIGN_TOPLEFT_SCALE, Align2d::SIZE_SCALE_UNIFORM, 62.5f, 125, 31.25f, 62.5f}},
        {&NTSC_4_3, {Align2d::COORD_ALIGN_BOTTOMRIGHT_SCALE, Align2d::SIZE_SCALE, 640 - 724 * 0.625f - 125, 125,
                     456 - 426 * sy - 100 * sy, 100 * sy}},
        {&NTSC_4_3, {Align2d::COORD_ALIGN_CENTER, Align2d::SIZE_SCALE_UNIFORM, 257.5f, 125, 228 - 31.25f, 62.5f}},
        {&NTSC_4_3, {Align2d::COORD_ALIGN_FULLSCREEN, Align2d::SIZE_ALIGN_FULLSCREEN, 320 - 320 / narrow, 603, 0, 456}},
        {&NTSC_16_9, {Align2d::COORD_ALIGN_TOPLEFT_SCALE, Align2d::SIZE_SCALE_UNIFORM, 62.5f, 125, 31.25f, 62.5f}},
        {&NTSC_16_9, {Align2d::COORD_ALIGN_BOTTOMRIGHT_FIXED, Align2d::SIZE_FIXED, -284, 200, 456 - 426 - 100, 100}},
        {&NTSC_16_9, {Align2d::COORD_ALIGN_CENTER, Align2d::SIZE_SCALE_UNIFORM, 257.5f, 125, 228 - 31.25f, 62.5f}},
        // Full screen spans the display, not the frame buffer: 823 units, starting left of 0.
        {&NTSC_16_9, {Align2d::COORD_ALIGN_FULLSCREEN, Align2d::SIZE_ALIGN_FULLSCREEN, 320 - 320 / wide, 823, 0, 456}},
        {&PAL_16_9, {Align2d::COORD_ALIGN_FULLSCREEN, Align2d::SIZE_ALIGN_FULLSCREEN, 320 - 320 * 989.0f / 640.0f,
                     989, 228 - 228 * 542.0f / 456.0f, 542}},
    };
    for (const ScreenEdgeCase& c : cases) {
        Use(*c.screen);
        SCOPED_TRACE(testing::Message() << c.screen->name << ", coord " << int(c.edge.coord) << " size "
                                        << int(c.edge.size));
        const FRect r = Align2d::ConvertRect(FRect(100, 50, 200, 100), c.edge.coord, c.edge.coord, c.edge.size,
                                             c.edge.size);
        ExpectRect(FRect(c.edge.x, c.edge.y, c.edge.width, c.edge.height), r, "rect");
        // The correction scales about the frame buffer's centre, so the display-wide rectangle
        // shrinks back to 0..640 by 0..456.
        if (c.edge.coord == Align2d::COORD_ALIGN_FULLSCREEN) {
            // Corrected back, full screen is exactly the frame buffer.
            ExpectRect(FRect(0, 0, 640, 456), Align2d::CorrectRatio(r), "corrected");
        }
    }
}

TEST(Align2d, CentredReferencePictureFitsTheSmallerScale) {
    Use(NTSC_16_9);
    // Uniform scale 0.625 (the x scale is the smaller): the reference picture fits the width
    // and is centred vertically.
    const FRect centred = Align2d::ConvertRect(FRect(0, 0, 1024, 576), Align2d::COORD_ALIGN_CENTER,
                                               Align2d::COORD_ALIGN_CENTER, Align2d::SIZE_SCALE_UNIFORM,
                                               Align2d::SIZE_SCALE_UNIFORM);
    ExpectRect(FRect(0, 228 - 180, 640, 360), centred, "centred picture");
}

// Scale 1.25, and right is the rectangle's far edge: 1280 - (1024 - 300) = 556 for the right edge,
// minus the fixed width 200, gives 356.
TEST(Align2d, BottomRightFixedKeepsTheFarEdgeDistance) {
    Align2d::SetReferenceScreen(1024, 576, 1280, 720, Vector2(1280, 720), Vector2(1280, 720));
    float right = 300;
    Align2d::SizeAlign fixed = Align2d::SIZE_FIXED;
    EXPECT_FLOAT_EQ(356.0f,
                    Align2d::ConvertCoord(100, Align2d::DIM_LEFT_WIDTH, Align2d::COORD_ALIGN_BOTTOMRIGHT_FIXED,
                                          &right, &fixed));
}

// The width 200 at uniform scale is 125, so x is 320 - 62.5 wherever the rectangle starts.
TEST(Align2d, CentredCoordinateIgnoresItsOwnPosition) {
    Use(SQUARE_640_448);
    for (float x : {0.0f, 100.0f, -500.0f}) {
        float right = x + 200;
        Align2d::SizeAlign uniform = Align2d::SIZE_SCALE_UNIFORM;
        EXPECT_FLOAT_EQ(257.5f,
                        Align2d::ConvertCoord(x, Align2d::DIM_LEFT_WIDTH, Align2d::COORD_ALIGN_CENTER, &right, &uniform));
    }
}

TEST(Align2d, CoordinatesWithoutExtentTreatItAsEmpty) {
    Use(SQUARE_640_448);
    EXPECT_FLOAT_EQ(320.0f,
                    Align2d::ConvertCoord(40, Align2d::DIM_LEFT_WIDTH, Align2d::COORD_ALIGN_CENTER, nullptr, nullptr));
    EXPECT_FLOAT_EQ(25.0f, Align2d::ConvertCoord(40, Align2d::DIM_LEFT_WIDTH, Align2d::COORD_ALIGN_TOPLEFT_SCALE,
                                                 nullptr, nullptr));
}

struct SafeCase {
    const Screen* screen;
    FRect safeArea;
};

// Square screen: width 0.844 x 640 = 540.16, x = (640 - 540.16) / 2 = 49.92; height 0.808 x 448 =
// 361.984. The 16:9 setting widens it to 0.87 x 640 = 556.8.
TEST(Align2d, SafeAreaIsCentredAndFollowsTheAspectSetting) {
    const SafeCase cases[] = {
        {&SQUARE_640_448, FRect(49.92f, 43.008f, 540.16f, 361.984f)},
        {&NTSC_4_3, FRect(49.92f, 43.776f, 540.16f, 368.448f)},
        {&NTSC_16_9, FRect(41.6f, 43.776f, 556.8f, 368.448f)},
        {&PAL_16_9, FRect(41.6f, 43.776f, 556.8f, 368.448f)},
    };
    for (const SafeCase& c : cases) {
        Use(*c.screen);
        ExpectRect(c.safeArea, Align2d::safeArea, c.screen->name);
        // The uncorrected area is the one that the correction maps back onto it.
        ExpectRect(Align2d::safeArea, Align2d::CorrectRatio(Align2d::safeAreaUncorrected), c.screen->name);
    }
}

// NONE and PARENT sit at the origin. The other nine are the corners, edge midpoints and centre of
// the uncorrected safe area, which is centred at (320, 228).
TEST(Align2d, AnchorsSitOnTheUncorrectedSafeArea) {
    Use(NTSC_16_9);
    const FRect& s = Align2d::safeAreaUncorrected;
    // Undoing a horizontal squeeze of 640/823 widens the area about the centre.
    EXPECT_NEAR(556.8f * 823.0f / 640.0f, s.width, EPS);
    EXPECT_NEAR(320.0f, s.x + s.width * 0.5f, EPS);
    const struct {
        Align2d::Anchor anchor;
        Vector2 point;
    } cases[] = {
        {Align2d::ANCHOR_NONE, Vector2(0, 0)},
        {Align2d::ANCHOR_PARENT, Vector2(0, 0)},
        {Align2d::ANCHOR_TOP_LEFT, Vector2(s.x, s.y)},
        {Align2d::ANCHOR_TOP_CENTER, Vector2(320, s.y)},
        {Align2d::ANCHOR_TOP_RIGHT, Vector2(s.x + s.width, s.y)},
        {Align2d::ANCHOR_MIDDLE_LEFT, Vector2(s.x, 228)},
        {Align2d::ANCHOR_MIDDLE_CENTER, Vector2(320, 228)},
        {Align2d::ANCHOR_MIDDLE_RIGHT, Vector2(s.x + s.width, 228)},
        {Align2d::ANCHOR_BOTTOM_LEFT, Vector2(s.x, s.y + s.height)},
        {Align2d::ANCHOR_BOTTOM_CENTER, Vector2(320, s.y + s.height)},
        {Align2d::ANCHOR_BOTTOM_RIGHT, Vector2(s.x + s.width, s.y + s.height)},
    };
    for (const auto& c : cases) {
        // Indexes the position and name tables by the same enum, with the name as the trace label.
        ExpectPoint(c.point, Align2d::anchorPositions[c.anchor], Align2d::anchorNames[c.anchor]);
    }
}

// The safe area's top right on the square screen is (590.08, 43.008). Offsets (10, 20) scale by
// 0.625 to (6.25, 12.5), and sizes scale to 62.5 x 31.25 only when the second flag is set.
TEST(Align2d, AnchoredRectanglesScaleFromTheirAnchor) {
    Use(SQUARE_640_448);
    const Vector2 topRight(49.92f + 540.16f, 43.008f);
    ExpectRect(FRect(topRight.x + 6.25f, topRight.y + 12.5f, 62.5f, 31.25f),
               Align2d::ConvertRect(FRect(10, 20, 100, 50), Align2d::ANCHOR_TOP_RIGHT, true, true), "sizes scaled");
    // The position is scaled whatever the first flag says.
    ExpectRect(FRect(topRight.x + 6.25f, topRight.y + 12.5f, 100, 50),
               Align2d::ConvertRect(FRect(10, 20, 100, 50), Align2d::ANCHOR_TOP_RIGHT, false, false), "sizes kept");
    ExpectPoint(Vector2(10, 20), Align2d::ConvertPosition(Vector2(10, 20), Align2d::ANCHOR_NONE, false), "unscaled");
    // An anchor outside the table adds nothing rather than reading past it.
    ExpectPoint(Vector2(6.25f, 12.5f), Align2d::ConvertPosition(Vector2(10, 20), Align2d::Anchor(40), true),
                "bad anchor");
}

// With no anchor set the edge alignments apply. With an anchor, the position is scaled from the
// middle centre (320, 224), and the size stays 200 x 100 because sizeScaled is false.
TEST(Align2d, SpecifierChoosesAnchorOrEdges) {
    Use(SQUARE_640_448);
    Align2d::Specifier edges;
    edges.leftAlign = Align2d::COORD_ALIGN_CENTER;
    edges.topAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
    ExpectRect(FRect(320 - 62.5f, 31.25f, 125, 62.5f), edges.Apply(FRect(100, 50, 200, 100)), "edges");

    Align2d::Specifier anchored;
    anchored.anchor = Align2d::ANCHOR_MIDDLE_CENTER;
    anchored.sizeScaled = false;
    ExpectRect(FRect(320 + 62.5f, 224 + 31.25f, 200, 100), anchored.Apply(FRect(100, 50, 200, 100)), "anchored");
}

// CorrectRatio works in place on an array of count points and scales about the frame buffer's
// centre, so (320, 228) is fixed. CorrectRatioCentered scales offsets only, with no centring.
TEST(Align2d, RatioCorrectionRoundTrips) {
    Use(PAL_16_9);
    const Vector2 p(100, 400);
    Vector2 corrected = p;
    Align2d::CorrectRatio(&corrected, 1);
    ExpectPoint(p, Align2d::InvCorrectRatio(corrected), "round trip");
    ExpectPoint(Vector2(320, 228), Align2d::InvCorrectRatio(Vector2(320, 228)), "centre stays");
    ExpectPoint(Vector2(10 * 640.0f / 989.0f, 10 * 456.0f / 542.0f), Align2d::CorrectRatioCentered(Vector2(10, 10)),
                "offsets only scale");
    Use(SQUARE_640_448);
    ExpectPoint(Vector2(17, 33), Align2d::ScreenToFramebuffer(Vector2(17, 33)), "square pixels: unchanged");
    Align2d::CorrectRatio(nullptr, 4);  // nothing to correct, nothing touched
}

// The pointer in display pixels, taken into layout space and drawn back through the ratio
// correction (as the cursor and the menus' hit test do), lands on the frame-buffer pixel the
// display shows at that place: the display's middle on the frame buffer's, its corners on its
// corners.
TEST(Align2d, PointerLandsWhereTheDisplayShowsIt) {
    Use(PAL_16_9);
    const Vector2 toFramebuffer(640.0f / 989.0f, 456.0f / 542.0f);
    const struct {
        Vector2 display;
        const char* what;
    } cases[] = {
        {Vector2(494.5f, 271), "middle"},
        {Vector2(0, 0), "top left"},
        {Vector2(989, 542), "bottom right"},
        {Vector2(100, 400), "on the left, low"},
        {Vector2(850, 30), "on the right, high"},
    };
    for (const auto& c : cases) {
        Vector2 drawn = Align2d::ScreenToFramebuffer(c.display);
        Align2d::CorrectRatio(&drawn, 1);
        ExpectPoint(c.display * toFramebuffer, drawn, c.what);
    }
}

// A zero reference width and a zero window width each log one warning and leave the scale and
// ratio at 1; full screen still spans the 640 target.
TEST(Align2d, EmptyReferenceIsReportedAndLeftUnscaled) {
    const int warnings = Debug::Instance()->GetWarningCount();
    Align2d::SetReferenceScreen(0, 576, 640, 448, Vector2(640, 448), Vector2(0, 448));
    EXPECT_EQ(warnings + 2, Debug::Instance()->GetWarningCount());
    EXPECT_FLOAT_EQ(1.0f, Align2d::referenceToCurrentScale.x);
    EXPECT_FLOAT_EQ(1.0f, Align2d::correctionRatio.x);
    EXPECT_FLOAT_EQ(640.0f, Align2d::ConvertSize(0, 0, Align2d::DIM_LEFT_WIDTH, Align2d::SIZE_ALIGN_FULLSCREEN));
}

// The graphics manager started on the headless device.
using Align2dOnDevice = TextureTestSetupOn<HeadlessGXTest>;

// The graphics manager is a singleton shared with later tests, so its host settings and window
// size are restored at the end.
TEST_F(Align2dOnDevice, InitAndResizeSetTheScreenFromTheTargetAndWindow) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    // Init set the screen up for the device's frame buffer and window.
    ExpectPoint(Vector2(float(graphics->GetWindowWidth()), float(graphics->GetWindowHeight())), Align2d::windowSize,
                "window after Init");
    const int oldWidth = graphics->GetWindowWidth();
    const int oldHeight = graphics->GetWindowHeight();
    const SCHostSettings oldSettings = SCGetHostSettings();
    const RenderTarget* target = graphics->GetRenderTarget();
    ASSERT_NE(nullptr, target);
    const Vector2 size(float(target->GetWidth()), float(target->GetHeight()));

    for (u8 aspect : {SC_ASPECT_RATIO_4x3, SC_ASPECT_RATIO_16x9}) {
        SCHostSettings settings = oldSettings;
        settings.aspectRatio = aspect;
        SCSetHostSettings(settings);
        graphics->Resize(823, 456);
        ExpectPoint(Vector2(823, 456), Align2d::windowSize, "window");
        ExpectPoint(size, Align2d::framebufferSize, "frame buffer");
        // Resize keeps the render target's own size and changes only the window, so the ratio is
        // target size over 823 x 456.
        ExpectPoint(Vector2(size.x / 823.0f, size.y / 456.0f), Align2d::correctionRatio, "ratio");
        ExpectPoint(Vector2(1024, 576), Align2d::referenceSize, "reference");
        // The safe width is 0.87 of the frame buffer under 16:9 and 0.844 under 4:3; the height is
        // 0.808 under both.
        const float fraction = aspect == SC_ASPECT_RATIO_16x9 ? 0.87f : 0.844f;
        EXPECT_NEAR(fraction * size.x, Align2d::safeArea.width, EPS);
        EXPECT_NEAR(0.808f * size.y, Align2d::safeArea.height, EPS);
    }
    SCSetHostSettings(oldSettings);
    graphics->Resize(oldWidth, oldHeight);
}

// Logs the keys a Serialize walks; when reading it answers the integers and bools it was
// given.
class KeyLog : public Serializer {
public:
    explicit KeyLog(bool writing) : writing(writing) {}

    std::vector<std::string> keys;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;

    // Only the int and bool overloads record anything; the rest ignore their key.
    bool IsWriting() override { return writing; }
    void Update(const char*, Object*) override {}
    void Update(const char*, GameElementPointer&) override {}
    void Update(const char* key, int* value) override {
        keys.push_back(key);
        Exchange(ints, key, value);
    }
    void Update(const char* key, bool* value) override {
        keys.push_back(key);
        Exchange(bools, key, value);
    }
    void Update(const char*, float*) override {}
    void Update(const char*, String&) override {}
    void Update(const char*, Vector3*) override {}
    void Update(const char*, FRect*) override {}
    void Update(const char*, Vector2*) override {}
    void Update(const char*, Vector4*) override {}
    void Update(const char*, Color*) override {}
    void Update(const char*, Quaternion*) override {}
    void Update(const char*, Matrix3*) override {}
    void Update(const char*, Matrix4*) override {}
    // The section's name is dropped; only its type is logged, after "[".
    void Section(const char* type, const char*) override { keys.push_back(std::string("[") + type); }
    void SectionEnd() override { keys.push_back("]"); }

private:
    // Writing stores the value. Reading answers only keys it was given, so any other field keeps
    // its prior value.
    template <class T>
    void Exchange(std::map<std::string, T>& values, const char* key, T* value) {
        if (writing) {
            values[key] = *value;
        } else if (values.count(key) != 0) {
            *value = values[key];
        }
    }

    bool writing;
};

// The edge form logs Anchor and all four edge keys, with enums as integers (BOTTOMRIGHT_SCALE 3,
// FIXED_WITH_RATIO 4). The anchored form logs Anchor and the two flags instead (BOTTOM_CENTER 9).
// The section type is Alignment for either form.
TEST(Align2d, SpecifierWritesOnlyTheKeysOfItsForm) {
    Align2d::Specifier edges;
    edges.leftAlign = Align2d::COORD_ALIGN_BOTTOMRIGHT_SCALE;
    edges.heightAlign = Align2d::SIZE_FIXED_WITH_RATIO;
    KeyLog edgeLog(true);
    edges.Serialize(&edgeLog, "Item");
    EXPECT_EQ((std::vector<std::string>{"[Alignment", "Anchor", "Left", "Top", "Width", "Height", "]"}), edgeLog.keys);
    EXPECT_EQ(3, edgeLog.ints["Left"]);
    EXPECT_EQ(4, edgeLog.ints["Height"]);

    Align2d::Specifier anchored;
    anchored.anchor = Align2d::ANCHOR_BOTTOM_CENTER;
    anchored.positionScaled = false;
    KeyLog anchorLog(true);
    anchored.Serialize(&anchorLog, "Item");
    EXPECT_EQ((std::vector<std::string>{"[Alignment", "Anchor", "PositionSaled", "SizeSaled", "]"}), anchorLog.keys);
    EXPECT_EQ(9, anchorLog.ints["Anchor"]);
    EXPECT_FALSE(anchorLog.bools["PositionSaled"]);
}

// Anchor 4 is ANCHOR_TOP_RIGHT. With an anchor read, Left is skipped, and the missing
// PositionSaled leaves the default true.
TEST(Align2d, SpecifierReadsItsForm) {
    KeyLog in(false);
    in.ints = {{"Anchor", 4}, {"Left", 2}};
    in.bools = {{"SizeSaled", false}};
    Align2d::Specifier s;
    s.Serialize(&in, "Item");
    EXPECT_EQ(Align2d::ANCHOR_TOP_RIGHT, s.anchor);
    EXPECT_FALSE(s.sizeScaled);
    EXPECT_TRUE(s.positionScaled);
    // The edge keys belong to the other form and are not read.
    EXPECT_EQ(Align2d::COORD_ALIGN_TOPLEFT_FIXED, s.leftAlign);
}

// The table has 11 anchors, 0 to 10, so 11 is rejected with one warning and reset to ANCHOR_NONE.
// The edge keys are then read: Width 2 sets SIZE_SCALE.
TEST(Align2d, SpecifierRejectsAnAnchorOutsideTheTable) {
    KeyLog in(false);
    in.ints = {{"Anchor", 11}, {"Width", 2}};
    const int warnings = Debug::Instance()->GetWarningCount();
    Align2d::Specifier s;
    s.anchor = Align2d::ANCHOR_TOP_LEFT;
    s.Serialize(&in, "Item");
    EXPECT_EQ(warnings + 1, Debug::Instance()->GetWarningCount());
    EXPECT_EQ(Align2d::ANCHOR_NONE, s.anchor);
    EXPECT_EQ(Align2d::SIZE_SCALE, s.widthAlign);
}

// Each name table is indexed by its own enum.
TEST(Align2d, DisplayNames) {
    EXPECT_STREQ("BottomRight Scale", Align2d::coordAlignNames[Align2d::COORD_ALIGN_BOTTOMRIGHT_SCALE]);
    EXPECT_STREQ("Fixed With Ratio Inverse", Align2d::sizeAlignNames[Align2d::SIZE_FIXED_WITH_RATIO_INVERSE]);
    EXPECT_STREQ("Middle Center", Align2d::anchorNames[Align2d::ANCHOR_MIDDLE_CENTER]);
    EXPECT_STREQ("Bottom Right", Align2d::anchorNames[Align2d::ANCHOR_BOTTOM_RIGHT]);
}

}  // namespace
