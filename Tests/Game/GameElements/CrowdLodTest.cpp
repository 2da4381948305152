#include "CrowdTestSetup.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Platform/MemoryLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using CrowdLodTest = CrowdTestSetup;

// How many spectators got each detail level (the picture value included).
std::map<unsigned, int> LevelCounts(const Spectators& group) {
    std::map<unsigned, int> counts;
    for (const Spectators::Spectator& spectator : group.spectators) {
        ++counts[spectator.lodIndex];
    }
    return counts;
}

std::vector<Vector3> InALine(int count) {
    std::vector<Vector3> positions;
    for (int i = 0; i < count; ++i) {
        positions.emplace_back(0.0f, 0.0f, 1.0f + static_cast<float>(i));
    }
    return positions;
}

TEST_F(CrowdLodTest, LevelsGoToTheNearestUntilEachLimitIsUsed) {
    constexpr unsigned PICTURE = SpectatorSettings::BILLBOARD_LOD;
    struct Case {
        std::vector<unsigned> limits;
        std::map<unsigned, int> expected;
    };
    const Case cases[] = {
        {{10, 20, 30}, {{0, 10}, {1, 20}, {2, 30}, {PICTURE, 40}}},
        // A full level still lets one spectator into the next, even one of limit 0.
        {{10, 0, 5}, {{0, 10}, {1, 1}, {2, 5}, {PICTURE, 84}}},
        {{}, {{PICTURE, 100}}},
    };
    Spectators group;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limits.size());
        Read("", Lists(c.limits, 0, 0));
        Place(group, InALine(100));
        settings->Update(0.0f);
        EXPECT_EQ(LevelCounts(group), c.expected);
    }
    // In order of distance: the nearest ten have level 0.
    Read("", Lists({10, 20, 30}, 0, 0));
    settings->Update(0.0f);
    for (size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(group.spectators[i].lodIndex, i < 10 ? 0u : i < 30 ? 1u : i < 60 ? 2u : PICTURE) << i;
    }
}

TEST_F(CrowdLodTest, LimitsScaleByTheDetailFactorTruncated) {
    Read("", Lists({50, 3}, 0, 0));
    EXPECT_EQ(settings->lodLimits[1].localMaxNum, 3u);
    struct Case {
        float factor;
        unsigned first, second;
    };
    for (const Case& c : {Case{2.0f, 100, 6}, Case{0.5f, 25, 1}, Case{-1.0f, 0, 0}, Case{1.0f, 50, 3}}) {
        SCOPED_TRACE(c.factor);
        settings->SetLodSettings(c.factor);
        EXPECT_EQ(settings->lodLimits[0].localMaxNum, c.first);
        EXPECT_EQ(settings->lodLimits[1].localMaxNum, c.second);
        EXPECT_EQ(settings->lodLimits[0].maxNum, 50u);
    }
}

TEST_F(CrowdLodTest, TheViewWeightsTheDistanceAndWhatIsBehindComesLast) {
    Read("", Lists({1, 1, 1, 1}, 0, 0));
    Spectators group;
    // At the eye; just behind it (inside its own size, so not culled); far ahead; a little
    // less far but at the edge of the view, which counts a fifth farther.
    Place(group, {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -0.5f), Vector3(0.0f, 0.0f, 100.0f),
                  Vector3(90.0f, 0.0f, 0.0f)});
    settings->Update(0.0f);
    EXPECT_FALSE(group.spectators[1].isCulled);
    EXPECT_EQ(group.spectators[0].lodIndex, 0u);
    EXPECT_EQ(group.spectators[2].lodIndex, 1u);
    EXPECT_EQ(group.spectators[3].lodIndex, 2u);
    EXPECT_EQ(group.spectators[1].lodIndex, 3u);
}

// Spectators at one distance take the levels in the order they stand in their group, and a
// spectator whose position is not a number comes last; once the crowd has been ordered once,
// ordering it again every frame takes nothing from the heaps.
TEST_F(CrowdLodTest, EqualDistancesKeepTheirOrderWithoutAllocating) {
    constexpr unsigned PICTURE = SpectatorSettings::BILLBOARD_LOD;
    Read("", Lists({10, 20, 30}, 0, 0));
    Spectators group;
    std::vector<Vector3> positions(100, Vector3(0.0f, 0.0f, 5.0f));
    positions[3] = Vector3(0.0f, std::nanf(""), 5.0f);
    Place(group, positions);
    settings->Update(0.0f);
    const u64 before = GetHeapAllocationCount();
    settings->Update(0.0f);
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
    EXPECT_EQ(group.spectators[3].lodIndex, PICTURE);
    for (size_t i = 0; i < 61; ++i) {
        const size_t rank = i < 3 ? i : i + 1;
        EXPECT_EQ(group.spectators[rank].lodIndex, i < 10 ? 0u : i < 30 ? 1u : i < 60 ? 2u : PICTURE) << rank;
    }
}

TEST_F(CrowdLodTest, SpectatorsBehindTheCameraAreCulledAndKeepTheirLevel) {
    Read("", Lists({5}, 0, 0));
    Spectators group;
    Place(group, {Vector3(0.0f, 0.0f, -3.0f), Vector3(0.0f, 0.0f, 3.0f)});
    group.spectators[0].lodIndex = 7;
    settings->Update(0.0f);
    EXPECT_TRUE(group.spectators[0].isCulled);
    EXPECT_EQ(group.spectators[0].lodIndex, 7u);
    EXPECT_FALSE(group.spectators[1].isCulled);
    EXPECT_EQ(group.spectators[1].lodIndex, 0u);
}

TEST_F(CrowdLodTest, APhaseSampleAndALookupInsideItShareTheirKey) {
    Read("\"Billboard Num Ani Samples\" 5\n", "");
    // With five phases: 255 × 4 / 5.
    EXPECT_EQ(settings->CalcBillboardHash(1, 2, 3, 0.9f), 0x010203CCu);
    EXPECT_EQ(settings->CalcBillboardHash(1, 2, 3, 0.85f), 0x010203CCu);
    EXPECT_EQ(settings->CalcBillboardHash(1, 2, 3, 0.1f), 0x01020300u);
    EXPECT_EQ(settings->CalcBillboardHash(1, 2, 3, 0.2f), 0x01020333u);
    // A file asking for no phase at all gets one, not a division by zero.
    Read("\"Billboard Num Ani Samples\" 0\n", "");
    EXPECT_EQ(settings->billboardNumAniSamples, 1u);
    EXPECT_EQ(settings->CalcBillboardHash(1, 2, 3, 0.9f), 0x01020300u);
}

TEST_F(CrowdLodTest, ThePicturePhaseFollowsTheTrackerAndTheSpectatorsOffset) {
    struct Case {
        float duration, left, offset, phase;
    };
    const Case cases[] = {
        {2.0f, 0.5f, 1.8f, 0.65f},
        {2.0f, 2.0f, 0.0f, 0.0f},
        {2.0f, 1.0f, 0.5f, 0.75f},
        // An animation without length has one phase, not a division by zero.
        {0.0f, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_NEAR(Spectators::BillboardPhase(c.duration, c.left, c.offset), c.phase, 1e-5f);
    }
}

TEST_F(CrowdLodTest, ResourcesComePerAnimationAndPicturesPerMeshAnimationPhaseAndTexture) {
    Read(std::string(MODEL_KEY) + "\"Billboard Res\" 16\n", Lists({10}, 2, 2));
    ASSERT_EQ(settings->animations.size(), 2u);
    for (const SpectatorSettings::SpectatorAnimation& animation : settings->animations) {
        ASSERT_NE(animation.model, nullptr);
        ASSERT_NE(animation.tracker, nullptr);
        EXPECT_EQ(animation.tracker->GetLoopCount(), 0);
    }
    // Two models of one skeleton, not one shared.
    EXPECT_NE(settings->animations[0].model, settings->animations[1].model);
    ASSERT_EQ(settings->meshes[0].meshes.size(), 2u);
    EXPECT_FALSE(settings->meshes[0].meshes[0].empty());
    EXPECT_NE(settings->textures[0].texture, nullptr);
    EXPECT_NE(settings->shadowTex, nullptr);
    settings->OnAfterGameStateInit();
    EXPECT_TRUE(settings->HasBillboards());
    // One mesh, two animations, five phases, two textures.
    EXPECT_EQ(settings->billboardTextures.GetSize(), 20u);
    for (unsigned a = 0; a < 2; ++a) {
        for (unsigned k = 0; k < 2; ++k) {
            for (const float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
                const RenderTarget* const picture = settings->GetBillboard(settings->CalcBillboardHash(0, a, k, t));
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->GetWidth(), 16);
            }
        }
    }
    settings->Update(0.1f);
    settings->Render();
    settings->OnGameStateExit();
    EXPECT_EQ(settings->billboardTextures.GetSize(), 0u);
    EXPECT_FALSE(settings->HasBillboards());
}

TEST_F(CrowdLodTest, AFullPictureTableRefusesFurtherPicturesWithAnError) {
    // One mesh, one animation and five phases in 103 textures want 515 pictures.
    Read(std::string(MODEL_KEY) + "\"Billboard Res\" 8\n", Lists({10}, 1, 103));
    const int errorsBefore = Debug::Instance()->GetErrorCount();
    settings->CreateBillboardTextures();
    EXPECT_EQ(settings->billboardTextures.GetSize(), SpectatorSettings::BILLBOARD_SLOTS);
    EXPECT_GT(Debug::Instance()->GetErrorCount(), errorsBefore);
    settings->DestroyBillboardTextures();
}

TEST_F(CrowdLodTest, WithoutTexturesOrAnimationsThereIsNoCrowdToDraw) {
    Spectators group;
    Place(group, InALine(3));
    struct Case {
        size_t animations, textures;
    };
    for (const Case& c : {Case{0, 1}, Case{0, 0}, Case{1, 0}}) {
        SCOPED_TRACE(c.animations * 10 + c.textures);
        Read(MODEL_KEY, Lists({1}, c.animations, c.textures));
        settings->OnAfterGameStateInit();
        group.Create();
        EXPECT_EQ(settings->billboardTextures.GetSize(), 0u);
        if (c.textures == 0) {
            // No texture to choose for the chain's mesh: none, and no draw taken for it.
            Random::Seed(7);
            const int firstDraw = Random::Int();
            Random::Seed(7);
            EXPECT_EQ(settings->GetRandomTexture(0), 0u);
            EXPECT_EQ(Random::Int(), firstDraw);
        }
        EXPECT_EQ(settings->GetRandomAnimation(0), 0u);
        settings->Update(0.1f);
        settings->Render();
        group.Render();
        settings->OnGameStateExit();
    }
}

}  // namespace
