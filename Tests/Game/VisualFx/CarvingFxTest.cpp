/*
 * Tests CarvingFx in two ways. The first fixture drives Update, UpdateFxData, UpdateBoostFxData,
 * Reset and Extent directly and checks the fields they change. The second fixture renders the
 * effect through ShaderPictureTest and checks pixel colours and recorded GX calls. Random is
 * reseeded to 1 after each logic test, so later tests start from a known sequence.
 */
#include "Game/VisualFx/CarvingFx.h"

#include "ShaderPictureTest.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Math/Random.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class CarvingFxTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Seed(1); }
    CarvingFx carving;
};

TEST_F(CarvingFxTest, TheColumnAlwaysChangesToAnotherOne) {
    // A fixed seed makes the set of columns seen and the number of changes repeatable.
    Random::Seed(5);
    std::set<unsigned int> seen;
    int changes = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Both quads' indices are copied before Update so that a change can be counted per quad.
        const unsigned int before[2] = {carving.currentIndex[0], carving.currentIndex[1]};
        carving.Update(0.02f);
        for (int q = 0; q < 2; ++q) {
            EXPECT_LT(carving.currentIndex[q], 4u);
            if (carving.currentIndex[q] != before[q]) {
                ++changes;
                seen.insert(carving.currentIndex[q]);
            }
        }
        EXPECT_GE(carving.randomWidthFactor, -1.0f);
        EXPECT_LE(carving.randomWidthFactor, 1.0f);
    }
    // Over 400 frames, every column from 0 to 3 must have been reached.
    EXPECT_EQ(seen.size(), 4u);
    // One frame arms the timer, the next two run it down (0.025 s at 0.02 s frames): every
    // third frame both quads change.
    EXPECT_EQ(changes, 2 * 133);
}

TEST_F(CarvingFxTest, ADrawOfTheOldColumnTakesTheNextOne) {
    // Find a seed whose first column draw repeats column 3, which then wraps to 0.
    for (int seed = 1; seed < 200; ++seed) {
        Random::Seed(seed);
        // This first draw only probes the seed. Reseeding below makes Update draw the same value.
        if (Random::Int() % 4 != 3) {
            continue;
        }
        Random::Seed(seed);
        carving.currentIndex[0] = 3;
        // The timer is shorter than the 0.02 s step, so this Update runs it out and draws a new
        // column.
        carving.indexChangeTimer = 0.01f;
        carving.Update(0.02f);
        EXPECT_EQ(carving.currentIndex[0], 0u);
        return;
    }
    FAIL() << "no seed draws a 3 first";
}

TEST_F(CarvingFxTest, AlphaIsHeldInNormalModeAndFullInBoostMode) {
    const struct {
        float given;
        float kept;
    } cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        carving.UpdateFxData(Vector3::ZERO, Vector3::X_AXIS, Vector3::Z_AXIS, c.given);
        EXPECT_EQ(carving.baseAlpha, c.kept);
        EXPECT_FALSE(carving.boostMode);
    }
    carving.UpdateBoostFxData(Vector3::ZERO, Vector3::X_AXIS, Vector3::ZERO, Vector3::X_AXIS, Vector3::Z_AXIS,
                              Vector3::Z_AXIS);
    EXPECT_EQ(carving.baseAlpha, 1.0f);
    EXPECT_TRUE(carving.boostMode);
    // Reset after boost mode must bring the second pivot back to the origin.
    carving.Reset();
    EXPECT_EQ(carving.pivotPoints[1], Vector3::ZERO);
}

TEST_F(CarvingFxTest, TheExtentIsHalfThePivotsDistanceFlickeringByTheWidth) {
    // With a width scale of 0 the flicker factor has no effect: half of the distance 4 is 2.
    carving.widthScale = 0.0f;
    carving.randomWidthFactor = 0.7f;
    EXPECT_EQ(carving.Extent(Vector3::ZERO, Vector3(4.0f, 0.0f, 0.0f)), 2.0f);
    // With a nonzero scale and a factor of -1, the expected extent drops from 2 to 1.
    carving.widthScale = 0.5f;
    carving.randomWidthFactor = -1.0f;
    EXPECT_EQ(carving.Extent(Vector3::ZERO, Vector3(4.0f, 0.0f, 0.0f)), 1.0f);
}

// Drawn over black on the orthographic picture camera: a quad on the bottom edge reaching
// up to the middle, its texture opaque in its upper half and half transparent below.
class CarvingPictureTest : public ShaderPictureTest {
protected:
    void SetUp() override {
        ShaderPictureTest::SetUp();
        // If graphics did not start, setup is skipped and carving stays null.
        if (!started) {
            return;
        }
        // Texel rows above 4 get the first value and the rest get the second.
        Texture* const texture = MakeTexture([](int, int y) { return y < 4 ? 0xFFFFFFFFu : 0x80FFFFFFu; });
        texture->AddReference();
        carving = std::make_unique<CarvingFx>();
        carving->texture = texture;
        // A width scale of 0 fixes the quad's extent, so pixel positions don't depend on the
        // random factor.
        carving->widthScale = 0.0f;
        carving->maxAlpha = 1.0f;
        carving->normalBaseColor = Color::RED;
        carving->normalBorderColor = Color::GREEN;
        carving->boostBaseColor = Color::BLUE;
        carving->boostBorderColor = Color::GREEN;
    }
    void TearDown() override {
        // The effect is destroyed before the base TearDown shuts graphics down.
        carving.reset();
        ShaderPictureTest::TearDown();
    }

    std::unique_ptr<CarvingFx> carving;
};

TEST_F(CarvingPictureTest, TheTextureAlphaPicksTheBaseOverTheBorderColour) {
    // Both pivots lie near the bottom edge, and the up vector points along +y.
    carving->UpdateFxData(Vector3(-0.8f, -0.8f, 0.5f), Vector3(0.8f, -0.8f, 0.5f), Vector3(0.0f, 1.0f, 0.0f), 1.0f);
    BeginFrame(0x000000);
    carving->Render();
    // Opaque texels: the base colour at full alpha.
    EXPECT_TRUE(NearColour(ColourAt(0.0f, -0.1f), 0xFF0000));
    // Half-transparent texels: half base, half border, at half alpha over black.
    EXPECT_TRUE(NearColour(ColourAt(0.0f, -0.7f), 0x404000, 4));
    // Above the quad's reach, the black background shows.
    EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.3f), 0x000000));
    EndFrame();
}

TEST_F(CarvingPictureTest, BoostModeDrawsBothQuadsInTheBoostColours) {
    carving->UpdateBoostFxData(Vector3(-0.8f, -0.8f, 0.5f), Vector3(-0.1f, -0.8f, 0.5f), Vector3(0.1f, -0.8f, 0.5f),
                               Vector3(0.8f, -0.8f, 0.5f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    BeginFrame(0x000000);
    // Recording is cleared and switched on only around Render, so the count covers this draw
    // alone.
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    carving->Render();
    GXRecorder::SetOn(false);
    // Boost mode issues one Begin for each of its two quads.
    EXPECT_EQ(RecordedCalls::Count(GXCall::Begin), 2u);
    EXPECT_TRUE(NearColour(ColourAt(-0.45f, -0.6f), 0x0000FF));
    EXPECT_TRUE(NearColour(ColourAt(0.45f, -0.6f), 0x0000FF));
    EndFrame();
    // Recordings are cleared again so they don't carry into later tests.
    GXRecorder::Clear();
}

}  // namespace
