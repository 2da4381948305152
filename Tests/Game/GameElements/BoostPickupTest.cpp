/*
 * Tests for the boost pickup: sizing and contents of its colour table, the touch test, timing of
 * the decal ring's flash and pause, the mapping between editor list positions and blend factors,
 * and building a pickup from level-file text. Each test makes its own pickup on ElementTestBase
 * and only reads back public state.
 */
#include "CourseElementTestSupport.h"

#include "Game/GameElements/BoostPickup.h"

#include <cstdint>

namespace {

// One flash duration and the table length it must give. For example, 0.5 s gives 64 * 0.5 = 32
// entries, and 1.5 s reaches the 96 cap.
struct TableCase {
    float animationTime;
    size_t entries;
};

// A quarter of 256 entries per second of flash, never fewer than 2 nor more than 96; flashes
// whose entries would not fit an unsigned (2^26 seconds and beyond) too.
const TableCase TABLE_CASES[] = {
    {0.5f, 32u}, {1.5f, 96u}, {4.0f, 96u}, {1.0f / 32.0f, 2u}, {0.0f, 2u}, {-1.0f, 2u}, {67108864.0f, 96u}, {3.0e38f, 96u},
};

// Four colours for CreateColorTable to blend between, each with a different channel, so a test can
// tell which one an entry comes from.
const Color RAMP[BoostPickup::COLOR_COUNT] = {Color::WHITE, Color(1.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 0.0f, 1.0f),
                                              Color(0.0f, 0.0f, 1.0f, 1.0f)};

class BoostPickupTest : public ElementTestBase {};

TEST_F(BoostPickupTest, TheColourTableGrowsWithTheFlashWithinItsBounds) {
    // One pickup serves all cases: each CreateColorTable call rebuilds the table, so its size
    // follows only the latest animation time.
    BoostPickup pickup;
    for (const TableCase& c : TABLE_CASES) {
        SCOPED_TRACE(c.animationTime);
        pickup.decalAnimationTime = c.animationTime;
        pickup.CreateColorTable(RAMP, 0.1f, 0.1f);
        EXPECT_EQ(pickup.GetColorTable().size(), c.entries);
    }
}

TEST_F(BoostPickupTest, AFlashFadesInFromTheFirstColourAndOutToTheLast) {
    BoostPickup pickup;
    pickup.decalAnimationTime = 0.5f;
    // At 0.5 s the table has 32 entries, so index 16 falls in the middle of the ramp.
    pickup.CreateColorTable(RAMP, 0.1f, 0.1f);
    const std::vector<uint32_t>& table = pickup.GetColorTable();
    ASSERT_EQ(table.size(), 32u);
    // The last entry is the flash's start, the first its end.
    EXPECT_EQ(table.back(), 0xffffffffu);
    EXPECT_EQ(table.front(), 0x0000ffffu);
    // The middle blends the second colour into the third, with no blue in it.
    const uint32_t middle = table[16];
    EXPECT_NE(middle >> 24, 0u);
    EXPECT_NE((middle >> 16) & 0xffu, 0u);
    EXPECT_EQ((middle >> 8) & 0xffu, 0u);
}

TEST_F(BoostPickupTest, ARiderExactlyTheTwoRadiiAwayDoesNotTouchThePickup) {
    BoostPickup pickup;
    pickup.SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    // The boundary is exclusive: a distance of exactly 2.0 counts as outside, and 1.99 counts as
    // inside.
    EXPECT_FALSE(pickup.IsInside(Vector3(2.0f, 2.0f, 0.0f), 0.5f));
    EXPECT_TRUE(pickup.IsInside(Vector3(1.99f, 2.0f, 0.0f), 0.5f));
    pickup.SetPicked(true);
    EXPECT_TRUE(pickup.IsPicked());
}

TEST_F(BoostPickupTest, TheRingFlashesThroughItsFramesAndPausesBetweenFlashes) {
    BoostPickup pickup;
    ReadSettings(pickup, LevelSettingsCast::Block("BoostPickup", "", "\"GlowEffectModel\" \"\"\n"));
    // The settings start the timer at 0.5. After 0.25 s the ring is on frame 2. After another 0.3
    // s (0.55 s in all) the flash has ended and a 0.5 s pause starts. After 0.5 s more, a new
    // flash begins.
    EXPECT_FLOAT_EQ(pickup.decalTimer, 0.5f);
    pickup.Update(0.25f);
    EXPECT_EQ(pickup.decalCurrentFrame, 2);
    pickup.Update(0.3f);
    EXPECT_FLOAT_EQ(pickup.decalTimer, 0.0f);
    EXPECT_FLOAT_EQ(pickup.decalDelayTimer, 0.5f);
    pickup.Update(0.5f);
    EXPECT_FLOAT_EQ(pickup.decalTimer, 0.5f);
    EXPECT_FLOAT_EQ(pickup.decalDelayTimer, 0.0f);
}

struct BlendCase {
    int position;
    RenderStates::Blend blend;
};

// The editors' list names destination colours apart; the hardware shares their numbers.
const BlendCase BLEND_CASES[] = {
    {0, RenderStates::BLEND_ZERO},          {1, RenderStates::BLEND_ONE},
    {4, RenderStates::BLEND_SOURCECOLOR},   {5, RenderStates::BLEND_INVSOURCECOLOR},
    {6, RenderStates::BLEND_SOURCEALPHA},   {9, RenderStates::BLEND_INVDESTINATIONALPHA},
    {42, RenderStates::BLEND_ONE},
};

TEST_F(BoostPickupTest, BlendFactorsAreKeptAsTheirPlaceInTheEditorsList) {
    for (const BlendCase& c : BLEND_CASES) {
        SCOPED_TRACE(c.position);
        // Position 42 is past the end of the list and falls back to BLEND_ONE.
        EXPECT_EQ(BoostPickup::PositionToBlend(c.position), c.blend);
    }
    EXPECT_EQ(BoostPickup::BlendToPosition(RenderStates::BLEND_SOURCEALPHA), 6);
    EXPECT_EQ(BoostPickup::BlendToPosition(RenderStates::BLEND_INVSOURCEALPHA), 7);
}

TEST_F(BoostPickupTest, ALevelFileCreatesPickupsByClassName) {
    // "Blend Src 0" 4 is list position 4, so it maps to source colour. An AnimationTime of 1.5 s
    // fills the table to its 96-entry cap. MarkerColors2 goes to the second marker technique,
    // which must then have a blendColor parameter.
    const std::string text = LevelSettingsCast::Block(
        "BoostPickup", "Boost1",
        "[Bounding Cylinder] \"Boost1\"\n{\n\"Radius\" 2.0\n\"Boost Value\" 0.4\n}\n\"GlowEffectModel\" \"\"\n"
        "\"Blend Src 0\" 4\n\"MarkerColors2\" 1.0 0.0 0.0 1.0\n"
        "[Decal] \"Boost1\"\n{\n\"FrameCount\" 0\n\"AnimationTime\" 1.5\n}\n");
    LevelSettingsCast level(text);
    const BoostPickup* const pickup = level.Find<BoostPickup>("Boost1");
    ASSERT_NE(pickup, nullptr);
    EXPECT_FLOAT_EQ(pickup->radius, 2.0f);
    EXPECT_FLOAT_EQ(pickup->boostValue, 0.4f);
    EXPECT_EQ(pickup->sourceBlend[0], RenderStates::BLEND_SOURCECOLOR);
    EXPECT_NE(pickup->markerTechniqueParams[1].FindParameterByName("blendColor"), -1);
    EXPECT_EQ(pickup->GetColorTable().size(), 96u);
    EXPECT_EQ(pickup->decalFrameCount, 4) << "a ring of no frames would divide by zero";
    EXPECT_TRUE(pickup->GetStatus(GameElement::STATUS_TRANSPARENT));
}

}  // namespace
