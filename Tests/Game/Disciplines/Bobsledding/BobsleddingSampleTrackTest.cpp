#include "Game/GameElements/CourseMarker.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Main/Cast.h"
#include "Library/Math/Ray.h"
#include "Tests/Game/World/WorldTestSetup.h"
#include "Tools/SampleDisc/SampleBobsled.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sample disc's bobsled content as the game finds it: the level by its event's name, the
// track and ideal line from the event's file; each event (the parameter, a track) on its own.
class BobsleddingSampleTrackTest : public WorldTestSetup, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        WorldTestSetup::SetUp();
        if (IsSkipped()) {
            return;
        }
        // As the game registers them at start-up.
        Sector::Register();
        SectorGeometry::Register();
        std::string error;
        ASSERT_TRUE(SampleBobsled::Write(disc.Root(), error)) << error;
        const std::string level = SampleBobsled::LEVELS[GetParam()];
        SetLevelFolders(("common/Levels/" + level + "/Level/").c_str(), ("wii/Levels/" + level + "/Level").c_str());
    }
    void TearDown() override {
        if (!IsSkipped()) {
            SetLevelFolders("common/Levels/Test/", "wii/Levels/Test");
        }
        WorldTestSetup::TearDown();
    }

    // A shortcut that is set keeps its folder until it is removed.
    static void SetLevelFolders(const char* common, const char* platform) {
        FileSystem* const files = FileSystem::Instance();
        files->RemoveShortcut("<LP>");
        files->SetShortcut("<LP>", common, false);
        files->RemoveShortcut("<PLP>");
        files->SetShortcut("<PLP>", platform, false);
    }
};

// The level starts at the top of its own track and has ice under the whole of it: a ray down
// from every node of the track's centre line meets the channel's bottom a radius below.
TEST_P(BobsleddingSampleTrackTest, TheLevelLoadsTheIceOfItsOwnTrackAndStartsAtItsTop) {
    world->Init();
    world->LoadLevel(SampleBobsled::LEVELS[GetParam()]);
    ASSERT_NE(world->activeLevel, nullptr);
    ASSERT_NE(world->activeLevel->GetCollisionMesh(), nullptr);
    const std::vector<Vector3> centre = SampleBobsled::CentreLine(GetParam());
    const Vector3 start = world->activeLevel->GetLevelStartPosition();
    EXPECT_EQ(start, centre.front());
    for (const Vector3& node : centre) {
        std::vector<Level::IntersectionResult> hits;
        ASSERT_TRUE(world->activeLevel->Intersect(Ray(node, Vector3(0.0f, -1.0f, 0.0f), 12.0f, true), hits, true))
            << node.x << ", " << node.z;
        EXPECT_NEAR(hits.front().position.y, node.y - SampleBobsled::CHANNEL_RADIUS, 0.05f) << node.x << ", " << node.z;
    }
    std::vector<Level::IntersectionResult> hits;
    ASSERT_TRUE(world->activeLevel->Intersect(Ray(start, Vector3(0.0f, -1.0f, 0.0f), 12.0f, true), hits, true));
    EXPECT_NEAR(hits.front().position.y, start.y - SampleBobsled::CHANNEL_RADIUS, 1e-2f);
    // The one sector draws the ice and owns its collision.
    ASSERT_EQ(world->activeLevel->GetSectors().size(), 1u);
    Sector* const sector = world->activeLevel->GetSectors().front();
    EXPECT_EQ(hits.front().sector, sector);
    EXPECT_TRUE(sector->IsLoaded());
    EXPECT_TRUE(sector->IsDataReady());
}

// The file of the track's bobsled event, named by the event, as the race reads it.
TEST_P(BobsleddingSampleTrackTest, TheEventFileLaysTheTrackAndTheIdealLine) {
    const std::string file = "<CP>\\Disciplines\\Bobsledding\\Bobsledding0" + std::to_string(GetParam() + 1) + ".txt";
    Cast* const cast = CastManager::Instance()->CreateCast("BobsledEvent", file.c_str(), Cast::GROUP_GAMESTATE);
    ASSERT_NE(cast, nullptr);
    // The state's own members, which the cast only fills.
    EditableSplineElement raceTrack;
    CourseMarker idealLine;
    EditableSplineElement* const track = &raceTrack;
    CourseMarker* const ideal = &idealLine;
    cast->AddMember(track, "RaceTrack", false, false);
    cast->AddMember(ideal, "IdealLine", false, false);
    CastManager::Instance()->LoadSettings(cast, file.c_str());
    CastManager::Instance()->DestroyCast("BobsledEvent", false, false);
    const std::vector<Vector3> centre = SampleBobsled::CentreLine(GetParam());
    const std::vector<Vector3> line = SampleBobsled::IdealLine(GetParam());
    ASSERT_EQ(track->GetSpline()->GetNodeCount(), centre.size());
    ASSERT_EQ(ideal->GetSpline()->GetNodeCount(), line.size());
    // Every node, to the micrometre the file writes.
    for (unsigned int i = 0; i < centre.size(); ++i) {
        EXPECT_LT((track->GetSpline()->GetPoint(i) - centre[i]).Length(), 1e-5f) << i;
        EXPECT_LT((ideal->GetSpline()->GetPoint(i) - line[i]).Length(), 1e-5f) << i;
    }
    EXPECT_TRUE(ideal->bobSledMode);
    // Long enough for a run of about a minute near the top speed.
    EXPECT_GT(track->GetSpline()->GetTotalArcLength(), 2500.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, BobsleddingSampleTrackTest, testing::Range(0, SampleBobsled::TRACKS));

}  // namespace
