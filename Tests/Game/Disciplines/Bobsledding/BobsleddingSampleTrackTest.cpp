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
// track and ideal line from the event's file.
class BobsleddingSampleTrackTest : public WorldTestSetup {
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
        SetLevelFolders("common/Levels/Bobsled1/Level/", "wii/Levels/Bobsled1/Level");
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

TEST_F(BobsleddingSampleTrackTest, TheLevelLoadsItsIceAndStartsAtTheTopOfTheTrack) {
    world->Init();
    world->LoadLevel("Bobsled1");
    ASSERT_NE(world->activeLevel, nullptr);
    ASSERT_NE(world->activeLevel->GetCollisionMesh(), nullptr);
    const Vector3 start = world->activeLevel->GetLevelStartPosition();
    EXPECT_EQ(start, SampleBobsled::CentreLine().front());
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

// The file of the first bobsled event, named by the event, as the race reads it.
TEST_F(BobsleddingSampleTrackTest, TheEventFileLaysTheTrackAndTheIdealLine) {
    Cast* const cast = CastManager::Instance()->CreateCast("Bobsled1", "<CP>\\Disciplines\\Bobsledding\\Bobsledding01.txt",
                                                            Cast::GROUP_GAMESTATE);
    ASSERT_NE(cast, nullptr);
    // The state's own members, which the cast only fills.
    EditableSplineElement raceTrack;
    CourseMarker idealLine;
    EditableSplineElement* const track = &raceTrack;
    CourseMarker* const ideal = &idealLine;
    cast->AddMember(track, "RaceTrack", false, false);
    cast->AddMember(ideal, "IdealLine", false, false);
    CastManager::Instance()->LoadSettings(cast, "<CP>\\Disciplines\\Bobsledding\\Bobsledding01.txt");
    CastManager::Instance()->DestroyCast("Bobsled1", false, false);
    const std::vector<Vector3> centre = SampleBobsled::CentreLine();
    const std::vector<Vector3> line = SampleBobsled::IdealLine();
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

}  // namespace
