/*
 * Tests CharacterShadow and CrashStarFx, partly as plain geometry and state and partly by drawing
 * on the headless device with GX calls recorded. Record runs one draw callback and reduces each
 * recorded Begin to its vertex count and the alpha of the first Color4u8 after it. That lets tests
 * count draws and read how faded they are. The shadow tests cover blob placement, distance fade,
 * arm blobs and a missing texture. The star tests cover the colour table, orbit motion, rendering,
 * blend codes, written defaults and the star cap. Tests that draw return early when the device did
 * not start.
 */
#include "Game/VisualFx/CharacterShadow.h"
#include "Game/VisualFx/CrashStarFx.h"

#include "HeadlessRendererTest.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Math.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"
#include "Tests/Library/ParticleSystem/NestingSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
    // One tolerance of 1e-4 on the length of the whole difference, not per component.
    if ((actual - expected).Length() <= 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The immediate draws of one call, each as its vertex count and its first vertex's alpha.
struct Draw {
    int64_t vertices;
    // -1 when no colour call follows the Begin.
    int64_t alpha;
};

template <class F>
std::vector<Draw> Record(F&& draw) {
    // Cleared before and after, so only calls made by draw are seen and nothing leaks into the
    // next recording.
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    draw();
    GXRecorder::SetOn(false);
    std::vector<Draw> draws;
    for (const size_t begin : RecordedCalls::Of(GXCall::Begin)) {
        const size_t colour = RecordedCalls::First(GXCall::Color4u8, begin);
        // A found position at or past Count means no colour call follows this Begin.
        const int64_t alpha = colour < GXRecorder::Count() ? GXRecorder::ArgsAt(colour)[3].Int() : -1;
        // Argument 2 of Begin is taken as the vertex count.
        draws.push_back({GXRecorder::ArgsAt(begin)[2].Int(), alpha});
    }
    GXRecorder::Clear();
    return draws;
}

class ShadowTest : public HeadlessRendererTest {
protected:
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        HeadlessRendererTest::TearDown();
    }

    // The blob's texture: the manager's stand-in for a missing file is texture enough.
    void GiveTextures() {
        for (CharacterShadow::ShadowBlob* blob : {&shadow.mainBlob, &shadow.leftBlob, &shadow.rightBlob}) {
            // The path names no real file; the drawing tests only need each blob to hold a
            // texture.
            blob->texture = TextureManager::Instance()->Load("<CP>/none.tga", 1, false, true);
        }
    }

    CharacterShadow shadow;
};

TEST_F(ShadowTest, TheBlobLiesAroundTheGroundPointAcrossAndAlongTheDirection) {
    // The character is 1 above the ground point (5, 0, 5), facing +z with +y up.
    shadow.SetParameters(Vector3(5.0f, 1.0f, 5.0f), Vector3(5.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 1.0f),
                         Vector3(0.0f, 1.0f, 0.0f));
    // Across: +z × +y = −x; along: −x × +y = −z; half sizes 0.6 and 1.2.
    EXPECT_TRUE(Near(shadow.mainBlob.quad[0], Vector3(4.4f, 0.0f, 3.8f)));
    // Every corner keeps x within 5 ± 0.6 and z within 5 ± 1.2, the blob's half sizes across and
    // along.
    EXPECT_TRUE(Near(shadow.mainBlob.quad[1], Vector3(5.6f, 0.0f, 3.8f)));
    EXPECT_TRUE(Near(shadow.mainBlob.quad[2], Vector3(5.6f, 0.0f, 6.2f)));
    EXPECT_TRUE(Near(shadow.mainBlob.quad[3], Vector3(4.4f, 0.0f, 6.2f)));
}

TEST_F(ShadowTest, TheShadowFadesWithTheDistanceFromItsOrigin) {
    const struct {
        float height;
        bool fade;
        float alpha;
    } cases[] = {{0.0f, true, 1.0f}, {5.0f, true, 0.5f},  {10.0f, true, 0.0f},
                 {12.0f, true, 0.0f}, {2.5f, true, 0.75f}, {12.0f, false, 1.0f}};
    // Alpha falls linearly from 1 on the ground to 0 at height 10 and stays 0 beyond; 2.5 gives
    // 0.75, and with fadeOnDistance off a height of 12 still gives 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // Set on every case, so only the last case turns fading off.
        shadow.fadeOnDistance = c.fade;
        shadow.SetParameters(Vector3(0.0f, c.height, 0.0f), Vector3::ZERO, Vector3::Z_AXIS, Vector3::Y_AXIS);
        EXPECT_FLOAT_EQ(shadow.currentAlpha, c.alpha);
    }
}

// A shadow distance of 0 used to divide zero by zero for a shadow right at its origin and
// draw it with a NaN alpha: it is a step, the shadow full on the ground and gone above it.
TEST_F(ShadowTest, AShadowDistanceOfNothingShowsTheShadowOnlyOnTheGround) {
    shadow.maxShadowDistance = 0.0f;
    const struct {
        float height;
        float alpha;
    } cases[] = {{0.0f, 1.0f}, {0.001f, 0.0f}, {3.0f, 0.0f}};
    for (const auto& c : cases) {
        shadow.SetParameters(Vector3(0.0f, c.height, 0.0f), Vector3::ZERO, Vector3::Z_AXIS, Vector3::Y_AXIS);
        // EXPECT_EQ rather than FLOAT_EQ, so a NaN alpha fails too, since NaN equals nothing.
        EXPECT_EQ(shadow.currentAlpha, c.alpha) << c.height;
    }
}

TEST_F(ShadowTest, AnArmBlobPlacedLastDecidesTheFadeAndIsDrawnOnlyWhenEnabled) {
    if (!started) {
        return;
    }
    GiveTextures();
    // On its own the main blob, 5 up, would give alpha 0.5.
    shadow.SetParameters(Vector3(0.0f, 5.0f, 0.0f), Vector3::ZERO, Vector3::Z_AXIS, Vector3::Y_AXIS);
    // The arm's point is 2 above its ground point (1, 0, 0), a distance of sqrt(5); placed last,
    // it sets the alpha to 1 - sqrt(5)/10 in place of the main blob's 0.5.
    shadow.SetLeftBlobParams(false, Vector3(0.0f, 2.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3::Z_AXIS,
                             Vector3::Y_AXIS);
    // The arm blob's first corner: 1 - 0.6 = 0.4 across and 0 - 1.2 = -1.2 along.
    EXPECT_TRUE(Near(shadow.leftBlob.quad[0], Vector3(0.4f, 0.0f, -1.2f)));
    EXPECT_FLOAT_EQ(shadow.currentAlpha, 1.0f - std::sqrt(5.0f) / 10.0f);
    // Placing the main blob again restores its alpha of 0.5 before drawing.
    shadow.SetParameters(Vector3(0.0f, 5.0f, 0.0f), Vector3::ZERO, Vector3::Z_AXIS, Vector3::Y_AXIS);
    // Half way up: 0.5 of the base alpha 0.7, truncated to bytes.
    const std::vector<Draw> mainOnly = Record([&] { shadow.Render(); });
    ASSERT_EQ(mainOnly.size(), 1u);
    // 255 * 0.35 = 89.25, truncated to 89.
    EXPECT_EQ(mainOnly[0].alpha, static_cast<int64_t>(255.0f * 0.35f));
    // Enabling the right blob adds a second draw; the left blob, passed false, never draws.
    shadow.SetRightBlobParams(true, Vector3(0.0f, 5.0f, 0.0f), Vector3::ZERO, Vector3::Z_AXIS, Vector3::Y_AXIS);
    EXPECT_EQ(Record([&] { shadow.Render(); }).size(), 2u);
}

TEST_F(ShadowTest, WithoutItsMainTextureTheShadowDrawsNothing) {
    if (!started) {
        return;
    }
    shadow.leftBlobEnabled = true;
    // No textures are given, so even with an arm blob enabled the shadow draws nothing.
    EXPECT_TRUE(Record([&] { shadow.Render(); }).empty());
}

// Stars with constant emitters: life, half size and bobbing frequency.
class CrashStarTest : public HeadlessRendererTest {
protected:
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        HeadlessRendererTest::TearDown();
    }

    void Emit(float life, float size, float frequency) {
        // Constant emitters give every star the same life, half size and frequency, so results can
        // be computed exactly.
        stars.lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(life));
        stars.sizeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(size));
        stars.frequencyEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(frequency));
    }

    void Make(int count, const String& texture = String()) {
        stars.numParticles = count;
        // Create reads numParticles, so the count is set before it.
        stars.Create(texture, colours, 0.25f, 0.25f);
    }

    Color colours[4] = {Color(1.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f),
                        Color(0.0f, 0.0f, 0.0f, 0.0f)};
    CrashStarFx stars;
};

TEST_F(CrashStarTest, TheColourTableHasSixteenEntriesASecondOfTheLongestLifeHeldToTwoAndNinetySix) {
    const struct {
        float life;
        unsigned int entries;
    } cases[] = {{10.0f, 96u}, {0.05f, 2u}, {3.0f, 48u}, {0.0f, 2u}, {-4.0f, 2u}};
    // Sixteen entries per second of the longest life: 3 s gives 48, 10 s would give 160 but is
    // held to 96, and 0.05 s, zero or negative life are raised to 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        Emit(c.life, 0.1f, 1.0f);
        // Rebuilds only the table from the new life, without Create.
        stars.CreateColorTable(colours, 0.25f, 0.25f);
        EXPECT_EQ(stars.numColorTabEntries, c.entries);
        // Born red, dead transparent black: the last entry is birth.
        EXPECT_EQ(stars.colorTab[stars.numColorTabEntries - 1], 0xFF0000FFu);
        // Entry 0 is colours[3], transparent black, written as 0xRRGGBBAA like the birth entry.
        EXPECT_EQ(stars.colorTab[0], 0x00000000u);
    }
}

TEST_F(CrashStarTest, StarsOrbitEvenlySpacedAndBobOutOfStep) {
    // Life 5 s, half size 0.2, bobbing frequency 3.
    Emit(5.0f, 0.2f, 3.0f);
    Make(4);
    stars.pivotPoint = Vector3(1.0f, 2.0f, 3.0f);
    stars.radius = 2.0f;
    stars.yOffset = 1.0f;
    stars.yScaling = 0.5f;
    stars.rotationSpeed = 0.5f;
    // Two 0.5 s steps make 1 s, so each timer falls from 5 to 4 and each angle is 0.5 * 1 plus the
    // star's phase.
    stars.Update(0.5f);
    stars.Update(0.5f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Four stars a quarter turn apart; the same phase shifts their bobbing.
        const float phase = Math::HALF_PI * static_cast<float>(i);
        const float angle = 1.0f * 0.5f + phase;
        // x and z circle the pivot at radius 2; y is the pivot's 2 plus yOffset 1 plus 0.5 * sin(3
        // * 1 s + phase).
        const Vector3 expected(1.0f + 2.0f * std::sin(angle), 2.0f + 1.0f + 0.5f * std::sin(1.0f * 3.0f + phase),
                               3.0f + 2.0f * std::cos(angle));
        EXPECT_TRUE(Near(stars.GetStars()[i].position, expected));
        EXPECT_FLOAT_EQ(stars.GetStars()[i].timer, 4.0f);
    }
    // A disabled effect does not advance, so the timer stays at 4.
    stars.isEnabled = false;
    stars.Update(0.5f);
    EXPECT_FLOAT_EQ(stars.GetStars()[0].timer, 4.0f);
}

TEST_F(CrashStarTest, AStarWithoutLifeIsNeverDrawnAndHasNoInverseLife) {
    if (!started) {
        return;
    }
    Emit(0.0f, 0.2f, 3.0f);
    Make(3, "<CP>/Misc/Textures/star.tga");
    ASSERT_NE(stars.texture, nullptr);
    // Zero life gives an inverse life of 0 rather than a division by zero.
    EXPECT_EQ(stars.GetStars()[0].inverseLifeTime, 0.0f);
    stars.Update(0.1f);
    // A lifeless star is never moved from the origin.
    EXPECT_EQ(stars.GetStars()[0].position, Vector3::ZERO);
    EXPECT_TRUE(Record([&] { stars.Render(); }).empty());
}

TEST_F(CrashStarTest, LiveStarsDrawAsOneBatchOfCornerStandingQuadsInTheirLifeColour) {
    if (!started) {
        return;
    }
    Emit(2.0f, 0.5f, 1.0f);
    Make(3, "<CP>/Misc/Textures/star.tga");
    GraphicsManager::Instance()->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_VIEW);
    // An update of 0 places the stars without ageing them.
    stars.Update(0.0f);
    // Under the identity view the camera's right is +x and its up +y.
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    stars.Render();
    GXRecorder::SetOn(false);
    const std::vector<size_t> corners = RecordedCalls::Of(GXCall::Position3f32);
    // Three live stars of four corners each.
    ASSERT_EQ(corners.size(), 12u);
    const Vector3 centre = stars.GetStars()[0].position;
    // Each quad stands on a corner: its vertices are the centre offset by the half size 0.5 along
    // +x, +y, -x and -y in that order.
    const Vector3 offsets[4] = {Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.5f, 0.0f), Vector3(-0.5f, 0.0f, 0.0f),
                                Vector3(0.0f, -0.5f, 0.0f)};
    for (int c = 0; c < 4; ++c) {
        const auto args = GXRecorder::ArgsAt(corners[static_cast<size_t>(c)]);
        EXPECT_TRUE(Near(Vector3(args[0].Float(), args[1].Float(), args[2].Float()), centre + offsets[c])) << c;
    }
    // The same frame recorded again must come out as one draw holding all 12 vertices.
    const std::vector<Draw> born = Record([&] { stars.Render(); });
    ASSERT_EQ(born.size(), 1u);
    EXPECT_EQ(born[0].vertices, 12);
    // Just born: red, opaque.
    EXPECT_EQ(born[0].alpha, 255);
    // 1.9 s of a 2 s life: still drawn, but faded.
    stars.Update(1.9f);
    const std::vector<Draw> dying = Record([&] { stars.Render(); });
    ASSERT_EQ(dying.size(), 1u);
    EXPECT_LT(dying[0].alpha, 255);
    // The total now passes 2 s, so every star has died and nothing is drawn.
    stars.Update(0.2f);
    EXPECT_TRUE(Record([&] { stars.Render(); }).empty());
}

TEST_F(CrashStarTest, BlendCodesReadAsTheirFactorsAndUnknownCodesAsOne) {
    const struct {
        int code;
        RenderStates::Blend blend;
    } cases[] = {{4, RenderStates::BLEND_SOURCECOLOR}, {12, RenderStates::BLEND_ONE},
                 {7, RenderStates::BLEND_INVSOURCEALPHA}, {-1, RenderStates::BLEND_ONE}};
    // Codes 4 and 7 read as their factors, 12 and -1 read as BLEND_ONE, and with no "Blend Dest"
    // key the destination reads as INVSOURCEALPHA.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        NestingSerializer reader(false);
        reader.ints["Blend Src"] = c.code;
        reader.ints["NumParticles"] = 2;
        stars.Serialize(&reader, "stars");
        EXPECT_EQ(stars.blendSrc, c.blend);
        EXPECT_EQ(stars.blendDest, RenderStates::BLEND_INVSOURCEALPHA);
    }
}

TEST_F(CrashStarTest, TheColoursAndFadesAreNotKeptSoTheyAreWrittenAsTheirDefaults) {
    Make(2);
    // The writing reader keeps every key in the order written, with floats, ints and colours by
    // name.
    NestingSerializer writer(true);
    stars.Serialize(&writer, "stars");
    // What Create was given is not written: the fade factor comes out 0.1 rather than 0.25, Color
    // 1 opaque white and Color 4 opaque black.
    EXPECT_FLOAT_EQ(writer.floats["FadeInTimeFactor"], 0.1f);
    const Color first = writer.colors["Color 1"];
    const Color last = writer.colors["Color 4"];
    EXPECT_EQ(std::vector<float>({first.red, first.green, first.blue, first.alpha}),
              std::vector<float>({1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(std::vector<float>({last.red, last.green, last.blue, last.alpha}),
              std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f}));
    // The default source blend is written as code 6.
    EXPECT_EQ(writer.ints["Blend Src"], 6);
    const std::vector<std::string> head = {"[CrashStarFx", "Texture", "NumParticles", "Radius", "yOffset",
                                           "RotationSpeed", "yScaling", "Z Write", "Z Test", "Blend Src"};
    // The first ten keys, starting with the section header, must come in exactly this order.
    EXPECT_EQ(std::vector<std::string>(writer.keys.begin(), writer.keys.begin() + 10), head);
}

TEST_F(CrashStarTest, AStarCountBeyondTheLimitIsCut) {
    Emit(1.0f, 0.1f, 1.0f);
    // A hundred times the limit: Create cuts numParticles to MAX_STARS, and after one update every
    // kept star is alive.
    Make(CrashStarFx::MAX_STARS * 100);
    EXPECT_EQ(stars.numParticles, CrashStarFx::MAX_STARS);
    stars.Update(0.1f);
    EXPECT_EQ(stars.AliveCount(), CrashStarFx::MAX_STARS);
}

}  // namespace
