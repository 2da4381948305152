/*
 * Tests Spectators crowd groups on the CrowdTestSetup fixture. The tests cover the neighbour
 * search by distance, animation and texture choices that avoid repeats among neighbours, the fixed
 * order in which Create draws random numbers, animation changes as play time runs out, and reading
 * positions from level text with a capped count. They also cover the shadow triangle built from
 * raycast hits and the recorded drawing of meshes, pictures and shadows. Random::Seed before each
 * Create makes the choices repeatable, so a seed sweep checks a rule across many draws.
 */
#include "CrowdTestSetup.h"

#include "Console/gx/GXRecorder.h"
#include "Game/GameElements/SpectatorLevelSettings.h"
#include "Game/Physics/RaycastResult.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <set>

namespace {

using SpectatorsTest = CrowdTestSetup;

// Reads the group's positions as a level file would.
void ReadPositions(Spectators& group, const std::string& keys) {
    // The group's keys sit in a Spectators section nested inside the outer "Crowd" section that
    // Serialize is given.
    const std::string text = "[Spectators] \"Crowd\"\n{\n[Spectators] \"Spectators\"\n{\n" + keys + "}\n}\n";
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    group.Serialize(&reader, "Crowd");
}

// Five positions one unit apart along X at Z = 10, so a later read can be checked to have left
// them in place.
std::vector<Vector3> InFive() {
    std::vector<Vector3> positions;
    for (int i = 0; i < 5; ++i) {
        positions.emplace_back(static_cast<float>(i), 0.0f, 10.0f);
    }
    return positions;
}

// Spectators stand 10, 15 and 15 apart along X.
TEST_F(SpectatorsTest, NeighboursStandCloserThanTheDistance) {
    Spectators group;
    Place(group, {Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), Vector3(25.0f, 0.0f, 0.0f),
                  Vector3(40.0f, 0.0f, 0.0f)});
    group.FindNeighbours();
    // 10 apart: neighbours both ways; exactly 15 apart: not.
    EXPECT_EQ(group.spectators[0].neighbours, std::vector<unsigned>({1}));
    EXPECT_EQ(group.spectators[1].neighbours, std::vector<unsigned>({0}));
    EXPECT_TRUE(group.spectators[2].neighbours.empty());
    EXPECT_TRUE(group.spectators[3].neighbours.empty());
    // At 16, the pairs 15 apart become neighbours too, so spectator 1 gains spectator 2.
    // Neighbours are listed in index order.
    settings->maxNeighbourDistance = 16.0f;
    group.FindNeighbours();
    EXPECT_EQ(group.spectators[1].neighbours, std::vector<unsigned>({0, 2}));
}

TEST_F(SpectatorsTest, NeighboursGetDifferentAnimationsInListOrder) {
    Read(MODEL_KEY, Lists({10}, 2, 1));
    Spectators group;
    Place(group, {Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)});
    // Twenty seeds, so a pair that merely happened to differ under one seed cannot pass every
    // time.
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        group.Create();
        ASSERT_TRUE(group.spectators[0].isRandomized);
        ASSERT_TRUE(group.spectators[1].isRandomized);
        EXPECT_NE(group.spectators[0].animationIdx, group.spectators[1].animationIdx);
    }
}

TEST_F(SpectatorsTest, TexturesDifferWhileThereAreEnoughAndRepeatOnlyWhenTheyRunOut) {
    Spectators group;
    Place(group, {Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)});
    // All three spectators are within each other's reach. With three textures every texture must
    // show; with two, both must still show even though one repeats.
    for (const size_t textures : {3u, 2u}) {
        SCOPED_TRACE(textures);
        Read(MODEL_KEY, Lists({10}, 1, textures));
        for (int seed = 1; seed <= 20; ++seed) {
            Random::Seed(seed);
            group.Create();
            std::set<unsigned> shown;
            for (const Spectators::Spectator& spectator : group.spectators) {
                ASSERT_TRUE(spectator.isRandomized);
                ASSERT_LT(spectator.textureIdx, textures);
                shown.insert(spectator.textureIdx);
            }
            // The third of three mutual neighbours with two textures has to repeat one.
            EXPECT_EQ(shown.size(), textures);
        }
    }
}

TEST_F(SpectatorsTest, TheChoicesAreDrawnInAFixedOrder) {
    Read(MODEL_KEY + std::string("\"Total Scale\" 2.0\n\"Min Scale Percent\" 0.5\n\"Max Scale Percent\" 1.5\n"
                                 "\"Min Grey Tint\" 0.25\n\"Max Grey Tint\" 0.75\n"),
         Lists({10}, 1, 1));
    // The level scale multiplies the spectator's size. It is reset after Create so that other
    // tests see 1.
    SpectatorLevelSettings::Instance()->scale = 3.0f;
    Spectators group;
    Place(group, {Vector3(0.0f, 0.0f, 0.0f)});
    constexpr int SEED = 112;
    // Seeding, drawing ten values, then seeding again lets r predict what Create will draw, value
    // by value.
    Random::Seed(SEED);
    std::vector<float> r;
    for (int i = 0; i < 10; ++i) {
        // Each raw integer is scaled by INV_RAND_MAX_FLOAT into the unit range.
        r.push_back(static_cast<float>(Random::Int()) * Random::INV_RAND_MAX_FLOAT);
    }
    Random::Seed(SEED);
    group.Create();
    SpectatorLevelSettings::Instance()->scale = 1.0f;
    const Spectators::Spectator& spectator = group.spectators[0];
    const float duration = settings->animations[0].tracker->GetLocalDuration();
    // Offset, size, turn; a single animation takes no draw; then the play time, the chain and
    // the texture (one uniform draw each), the tint last.
    EXPECT_FLOAT_EQ(spectator.billboardTimeOffset, r[0] * duration);
    // Level scale 3 times total scale 2 times a percentage from 0.5 to 1.5. For example, r[1] =
    // 0.5 gives 3 × 2 × 1 = 6.
    EXPECT_FLOAT_EQ(spectator.scale, 3.0f * 2.0f * (0.5f + r[1]));
    // The turn lies within plus or minus 30 degrees: r[2] = 0 gives -30 degrees, 0.5 none, and 1
    // gives +30 degrees.
    const float angle = 30.0f * 3.14159265f / 180.0f * 2.0f * (r[2] - 0.5f);
    EXPECT_NEAR(spectator.rotationDeltaSin, std::sin(angle), 1e-5f);
    // The play time lies between 2 and 4 seconds. r[4] and r[5] go to the chain and the texture
    // and are not checked.
    EXPECT_NEAR(spectator.restPlayTime, 2.0f + r[3] * 2.0f, 1e-5f);
    // The tint spans 0.25 to 0.75 by the seventh draw.
    EXPECT_FLOAT_EQ(spectator.greyTint, 0.25f + r[6] * 0.5f);
}

TEST_F(SpectatorsTest, AnimationsChangeOnceTheirPlayTimeIsOver) {
    Read(MODEL_KEY + std::string("\"Change Animations\" 1\n"), Lists({10}, 2, 1));
    Spectators group;
    Place(group, {Vector3(0.0f, 0.0f, 0.0f)});
    // With four seconds left, four one-second updates keep the first animation; the fifth switches
    // to the next one and draws a new play time of 2 to 4 seconds.
    group.spectators[0].restPlayTime = 4.0f;
    for (int update = 1; update <= 4; ++update) {
        group.Update(1.0f);
        EXPECT_EQ(group.spectators[0].animationIdx, 0u) << update;
    }
    group.Update(1.0f);
    EXPECT_EQ(group.spectators[0].animationIdx, 1u);
    EXPECT_GE(group.spectators[0].restPlayTime, 2.0f);
    EXPECT_LE(group.spectators[0].restPlayTime, 4.0f);
}

TEST_F(SpectatorsTest, ALevelFilePlacesTheGroupAndASmallerCountLeavesItAlone) {
    Read(MODEL_KEY, Lists({10}, 1, 1));
    Spectators group;
    // Two positions about 5.2 apart: both are read, randomised and made neighbours of each other.
    ReadPositions(group, "\"Count\" 2\n\"p0\" 1 2 3\n\"p1\" 4 5 6\n");
    ASSERT_EQ(group.spectators.size(), 2u);
    EXPECT_EQ(group.spectators[1].position, Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_TRUE(group.spectators[0].isRandomized);
    EXPECT_EQ(group.spectators[0].neighbours, std::vector<unsigned>({1}));
    Place(group, InFive());
    // A count of 0 is smaller than the five placed, so the group keeps them.
    ReadPositions(group, "\"Count\" 0\n");
    ASSERT_EQ(group.spectators.size(), 5u);
    EXPECT_EQ(group.spectators[4].position, Vector3(4.0f, 0.0f, 10.0f));
    // A damaged count does not make the group search billions of neighbours.
    ReadPositions(group, "\"Count\" 2000000000\n");
    // The count is held to MAX_SPECTATOR_COUNT.
    EXPECT_EQ(group.spectators.size(), static_cast<size_t>(Spectators::MAX_SPECTATOR_COUNT));
}

// The raycast hits under a spectator, with the foot point and upward normal the shadow should use.
struct HitCase {
    const char* name;
    std::vector<RaycastResult> hits;
    Vector3 foot;
    Vector3 normal;
};

RaycastResult Hit(const Vector3& point, const Vector3& normal) {
    RaycastResult hit;
    hit.collisionPoint = point;
    hit.collisionNormal = normal;
    return hit;
}

TEST_F(SpectatorsTest, TheShadowIsATriangleAroundTheHighestHitInTheGroundsPlane) {
    const float slope = std::sqrt(0.5f);
    const HitCase cases[] = {
        {"flat", {Hit(Vector3(1.0f, 0.0f, 2.0f), Vector3(0.0f, 1.0f, 0.0f))}, Vector3(1.0f, 0.0f, 2.0f),
         Vector3(0.0f, 1.0f, 0.0f)},
        // The underside of a bridge above the ground: the higher hit, its normal turned up.
        {"bridge",
         {Hit(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)), Hit(Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, -1.0f, 0.0f))},
         Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)},
        {"slope", {Hit(Vector3(0.0f, 3.0f, 0.0f), Vector3(slope, slope, 0.0f))}, Vector3(0.0f, 3.0f, 0.0f),
         Vector3(slope, slope, 0.0f)},
    };
    constexpr float SIZE = 1.6f;
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Spectators::TriangleFace face = Spectators::ShadowFaceAt(c.hits, SIZE);
        // The triangle sits 0.01 above the chosen hit point.
        const Vector3 lifted = c.foot + Vector3(0.0f, 0.01f, 0.0f);
        for (const Vector3& corner : {face.v0, face.v1, face.v2}) {
            // Each corner lies SIZE from the lifted point, in the plane through it across the
            // normal.
            EXPECT_NEAR((corner - lifted).Length(), SIZE, 1e-4f);
            EXPECT_NEAR((corner - lifted).DotProduct(c.normal), 0.0f, 1e-4f);
        }
        // Facing up from the ground whichever way the hit's normal pointed: the corners turn
        // the same way about the upward normal.
        EXPECT_GT((face.v1 - face.v0).CrossProduct(face.v2 - face.v0).DotProduct(c.normal), 0.0f);
        // Equilateral: a third of a turn between the corners.
        const float side = SIZE * std::sqrt(3.0f);
        EXPECT_NEAR((face.v0 - face.v1).Length(), side, 1e-3f);
        EXPECT_NEAR((face.v1 - face.v2).Length(), side, 1e-3f);
        EXPECT_NEAR((face.v2 - face.v0).Length(), side, 1e-3f);
    }
    // Over a hole: every corner at the origin, a shadow of no area.
    const Spectators::TriangleFace none = Spectators::ShadowFaceAt({}, SIZE);
    EXPECT_EQ(none.v0, Vector3::ZERO);
    EXPECT_EQ(none.v1, Vector3::ZERO);
    EXPECT_EQ(none.v2, Vector3::ZERO);
}

// Drawing, recorded.
class SpectatorsDrawTest : public SpectatorsTest {
protected:
    // Turning the recorder off keeps later tests from recording into it.
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        SpectatorsTest::TearDown();
    }

    // Vertex counts of the immediate draws, the last constant colour set before each, and the
    // vertex colours sent (0xRRGGBBAA).
    struct Draws {
        std::vector<int> vertices;
        std::vector<std::int64_t> colours;
        std::vector<std::int64_t> vertexColours;
        int meshDraws = 0;
    };
    static Draws Record(const std::function<void()>& draw) {
        // Zeroing and flushing the constant colour first means any other colour the draw sets must
        // reach the device and be recorded.
        StatesCache::Set(RenderStates::COMBINER_CONSTANT, Color(0.0f, 0.0f, 0.0f, 0.0f), 0);
        StatesCache::Flush();
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        draw();
        GXRecorder::SetOn(false);
        Draws draws;
        // -1 marks draws made before any constant colour was set.
        std::int64_t colour = -1;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            const auto args = GXRecorder::ArgsAt(i);
            switch (GXRecorder::CallAt(i)) {
            case GXCall::SetTevKColor:
                colour = args[1].Int();
                break;
            case GXCall::Begin:
                draws.vertices.push_back(static_cast<int>(args[2].Int()));
                draws.colours.push_back(colour);
                break;
            case GXCall::CallDisplayList:
                ++draws.meshDraws;
                break;
            case GXCall::Color4u8:
                // The four byte arguments are packed into 0xRRGGBBAA; for example, 255, 255, 255,
                // 255 gives 0xFFFFFFFF.
                draws.vertexColours.push_back(args[0].Int() << 24 | args[1].Int() << 16 | args[2].Int() << 8 |
                                              args[3].Int());
                break;
            default:
                break;
            }
        }
        // Cleared again so the next Record starts empty.
        GXRecorder::Clear();
        return draws;
    }
};

TEST_F(SpectatorsDrawTest, NearSpectatorsAreMeshesFarOnesPicturesAndEachHasAShadow) {
    // A minimum grey tint of 1 makes every picture's brightness white.
    Read(std::string(MODEL_KEY) + "\"Billboard Res\" 8\n\"Min Grey Tint\" 1\n", Lists({1}, 1, 1));
    Spectators group;
    // The spectators stand at Z = 2, 5 and 8, and one at -9 behind the camera.
    Place(group, {Vector3(0.0f, 0.0f, 2.0f), Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 8.0f),
                  Vector3(0.0f, 0.0f, -9.0f)});
    group.Create();
    // The settings' state init, update and render run before the levels and culling are read.
    settings->OnAfterGameStateInit();
    settings->Update(0.1f);
    settings->Render();
    EXPECT_EQ(group.spectators[0].lodIndex, 0u);
    EXPECT_EQ(group.spectators[1].lodIndex, SpectatorSettings::BILLBOARD_LOD);
    EXPECT_TRUE(group.spectators[3].isCulled);
    const Draws crowd = Record([&group] { group.Render(); });
    // The nearest as its mesh; the next two as pictures, two triangles each (one draw when
    // they show the same picture); the one behind not.
    EXPECT_GT(crowd.meshDraws, 0);
    // Two pictures of two triangles each make 12 vertices.
    EXPECT_EQ(std::accumulate(crowd.vertices.begin(), crowd.vertices.end(), 0), 12);
    // Each picture in its own brightness (white here), opaque, in its vertices.
    EXPECT_EQ(crowd.vertexColours, std::vector<std::int64_t>(12, 0xFFFFFFFF));

    // A blue shadow at half alpha, put back to black after recording.
    SpectatorLevelSettings::Instance()->shadowColor = Color(0.0f, 0.0f, 1.0f, 0.5f);
    const Draws shadows = Record([this] { settings->RenderShadows(); });
    SpectatorLevelSettings::Instance()->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    // One triangle for each spectator in view, in the level's shadow colour.
    ASSERT_EQ(shadows.vertices, std::vector<int>({9}));
    // The alpha byte is masked off, leaving blue 255 as 0x0000FF00.
    EXPECT_EQ(shadows.colours[0] & 0xFFFFFF00, 0x0000FF00);
    settings->OnGameStateExit();
}

}  // namespace
