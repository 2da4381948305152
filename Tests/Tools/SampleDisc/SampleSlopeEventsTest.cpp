#include "Tools/SampleDisc/SampleSlopeEvents.h"

#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Cutscene/CutsceneMoodAction.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingGate.h"
#include "Game/Disciplines/Skiing/SkiingRamp.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/GameElements/CourseElements.h"
#include "Game/GameElements/CrashTriggerArea.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/ISphereIntersection.h"
#include "Game/GameElements/JumpTriggerArea.h"
#include "Game/GameElements/Obstacle.h"
#include "Game/GameElements/RaceModifyBox.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudMapSettings.h"
#include "Game/Physics/Physics.h"
#include "Game/Physics/RaycastResult.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Library/File/FileSystem.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/CommonSettings.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Math.h"
#include "Library/Math/Sphere.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleCrowd.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleLongSlope.h"
#include "Tools/SampleDisc/SampleRamp.h"
#include "Tools/SampleDisc/SampleRunBend.h"
#include "Tools/SampleDisc/SampleTrees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The race's tuning as the race reads it: the section, its keys and the two magnet sets.
class RaceTuning : public Object {
public:
    void Serialize(Serializer* serializer, const char* name) override {
        serializer->Section("SkiingCourseSettings", name);
        serializer->Update("ControlType (Remote)", &controlType);
        serializer->Update("ControlType (WBC)", &controlTypeWbc);
        serializer->Update("PlayerBoundingRadius", &radius);
        serializer->Update("PlayerBoundingRadiusWALL", &wallRadius);
        for (const char* set : {"MagnetSteering", "MagnetSteeringWbc"}) {
            serializer->Section(set, "Unknown");
            serializer->Update("Magnet Enabled", set[14] == '\0' ? &magnet : &magnetWbc);
            serializer->Update("DeadZone", &deadZone);
            serializer->SectionEnd();
        }
        serializer->SectionEnd();
    }

    int controlType = -1;
    int controlTypeWbc = -1;
    float radius = 0.0f;
    float wallRadius = 0.0f;
    bool magnet = false;
    bool magnetWbc = false;
    float deadZone = 0.0f;
};

// One slope event's cast, filled from the disc as the race fills it: the members the race
// and the discipline framework make, and the elements the file creates.
struct EventCast {
    explicit EventCast(const DisciplineEvent& event)
        : name(EventLogic::GetShortName(event)),
          path(String::Create("<CP>\\Disciplines\\%s\\%s.txt", DisciplineEvent::StringFromDiscipline(event.disciplineType),
                              name.c_str())) {
        CastManager* const casts = CastManager::Instance();
        cast = casts->CreateCast(name, path, Cast::GROUP_GAMESTATE);
        cast->AddMember(&course, "Gates", false, false);
        for (int i = 0; i < 4; ++i) {
            cast->AddMember(&splines[i], SPLINE_NAMES[i], false, false);
        }
        cast->AddMember(&tuning, "EventSettings", false, false);
        cast->AddMember(&bounce, "BounceFactorMapping", false, false);
        cast->AddMember(&light, "Light", false, false);
        cast->AddMember(&preRaceCamera, "PreRaceCamera", false, false);
        cast->AddMember(&postRaceCamera, "PostRaceCamera", false, false);
        cast->AddMember(&preRace, "PreRaceCutscene", false, false);
        cast->AddMember(&postRace, "PostRaceCutscene", false, false);
        cast->AddMember(&map, "HudMapSettings", false, false);
        exists = casts->SettingsExist(path.c_str());
        casts->LoadSettings(cast, path.c_str());
        course.courseSpline = &splines[0];
        course.crashSpline = &splines[1];
        course.followSpline = &splines[2];
        course.magnetSpline = &splines[1];
        course.FixRotatedGates();
    }
    ~EventCast() { CastManager::Instance()->DestroyCast(name, true, true); }

    template <class T>
    std::vector<T*> Elements() const {
        std::vector<T*> found;
        for (unsigned int i = 0; i < cast->GetMemberCount(); ++i) {
            if (T* const element = dynamic_cast<T*>(cast->GetMember(i)->object)) {
                found.push_back(element);
            }
        }
        return found;
    }

    static constexpr const char* SPLINE_NAMES[] = {"CourseSpline", "CrashSpline", "FollowSpline", "MapSpline"};
    String name;
    String path;
    Cast* cast = nullptr;
    bool exists = false;
    SkiingCourse course;
    EditableSplineElement splines[4];
    RaceTuning tuning;
    ObstacleBounceMapping bounce;
    Light light;
    CameraElement preRaceCamera;
    CameraElement postRaceCamera;
    Cutscene preRace;
    Cutscene postRace;
    HudMapSettings map;
};

class SampleSlopeEventsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
        FileSystem::Instance()->Init();
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        FileSystem::Instance()->SetShortcut("<PP>", "wii", false);
        ASSERT_TRUE(Physics::Instance()->Init());
        SkiingCourse::Register();
        CourseElements::Register();
        events.Init();
    }
    void TearDown() override {
        Physics::Instance()->Exit();
        FileSystem::Instance()->Exit();
    }

    // Every event of the table that the race state runs.
    std::vector<const DisciplineEvent*> SlopeEvents() const {
        std::vector<const DisciplineEvent*> found;
        for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
            const DisciplineEvent* const event = const_cast<EventLogic&>(events).GetEventByIndex(i);
            if (event != nullptr && std::string(DisciplineEvent::GameStateOfCompetition(event->competitionType)) ==
                                        "SkiingState") {
                found.push_back(event);
            }
        }
        return found;
    }

    // Rides from the start through the gates' centres, the gate skipped passing beside it by
    // twice its width; the gate states reported on the way.
    static std::vector<SkiingCourse::GateState> Ride(SkiingCourse& course, int skipped) {
        std::vector<Vector3> line = {SampleLevel::StartPosition()};
        for (int i = 0; i < course.GetGateCount(); ++i) {
            Vector3 at = course.GetGatePosition(static_cast<unsigned int>(i));
            if (i == skipped) {
                at.x += 2.0f * course.GetGate(static_cast<unsigned int>(i))->size;
            }
            line.push_back(at);
        }
        line.push_back(line.back() + Vector3(0.0f, -3.0f, 10.0f));
        return RideAlong(course, line);
    }

    // Rides the line in short steps; the gate states reported on the way.
    static std::vector<SkiingCourse::GateState> RideAlong(SkiingCourse& course, const std::vector<Vector3>& line) {
        course.ResetCourse();
        const std::vector<Vector3> points = Sampled(line);
        std::vector<SkiingCourse::GateState> reported;
        for (std::size_t i = 1; i < points.size(); ++i) {
            SkiingCourse::GateState state = SkiingCourse::GS_NONE;
            course.UpdatePlayerMovement(points[i - 1], points[i], state);
            if (state != SkiingCourse::GS_NONE) {
                reported.push_back(state);
            }
        }
        return reported;
    }

    // The line's points a quarter of a metre apart or closer, from its first point to its last.
    static std::vector<Vector3> Sampled(const std::vector<Vector3>& line) {
        std::vector<Vector3> points = {line.front()};
        for (std::size_t leg = 1; leg < line.size(); ++leg) {
            const Vector3 span = line[leg] - line[leg - 1];
            const int steps = static_cast<int>(std::ceil(span.Length() / 0.25f)) + 1;
            for (int s = 1; s <= steps; ++s) {
                points.push_back(line[leg - 1] + span * (static_cast<float>(s) / static_cast<float>(steps)));
            }
        }
        return points;
    }

    // The family's collision mesh, written and read back, rayed along its run.
    void FollowsTheBend(const SampleRunBend& bend);

    FileTestDisc disc;
    EventLogic events;
};

TEST_F(SampleSlopeEventsTest, EverySlopeEventOfTheTableHasItsSettingsWithEveryCompetition) {
    std::vector<int> competitions;
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        EXPECT_TRUE(cast.exists) << cast.path.c_str();
        competitions.push_back(event->competitionType);
    }
    for (int competition : {SKIING_SLALOM, SKIING_SUPER_G, SKIING_DOWNHILL, SNOWBOARDING_SLALOM, SNOWBOARDING_SUPER_G,
                            SNOWBOARDING_DOWNHILL, SLEDDING_OBSTACLE_RACE, SLEDDING_TOBOGGAN}) {
        EXPECT_NE(std::find(competitions.begin(), competitions.end(), competition), competitions.end()) << competition;
    }
}

// A ride through the gates' middles passes every gate and finishes; passing one gate beside it
// fails that gate alone and costs its penalty.
TEST_F(SampleSlopeEventsTest, TheGatesStandDownTheSlopeFacingTheRider) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SkiingCourse& course = cast.course;
        SCOPED_TRACE(cast.name.c_str());
        ASSERT_GE(course.GetGateCount(), 6);
        ASSERT_LE(course.GetGateCount(), 16);
        const std::vector<SkiingCourse::GateState> clean = Ride(course, -1);
        EXPECT_EQ(clean, std::vector<SkiingCourse::GateState>(static_cast<std::size_t>(course.GetGateCount()),
                                                              SkiingCourse::GS_SUCCEEDED));
        EXPECT_TRUE(course.IsFinished());
        EXPECT_EQ(course.CalcPenaltyTime(), 0.0f);

        const std::vector<SkiingCourse::GateState> missed = Ride(course, 1);
        ASSERT_EQ(missed.size(), static_cast<std::size_t>(course.GetGateCount()));
        EXPECT_EQ(missed[1], SkiingCourse::GS_FAILED);
        EXPECT_EQ(std::count(missed.begin(), missed.end(), SkiingCourse::GS_SUCCEEDED), course.GetGateCount() - 1);
        EXPECT_GT(course.CalcPenaltyTime(), 0.0f);
        EXPECT_EQ(course.CalcPenaltyTime(), static_cast<float>(course.penaltyTimePerGate));
    }
}

// A rider who runs down the middle of the run, turning with it, passes beside every gate but
// the finish; one who rides the racing line (the crash spline, which a fallen rider is set back
// on) passes them all.
TEST_F(SampleSlopeEventsTest, ARiderWhoDoesNotSteerMissesEveryGateButTheFinish) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SkiingCourse& course = cast.course;
        SCOPED_TRACE(cast.name.c_str());
        const float start = SampleLevel::StartPosition().z;
        const float below = course.GetGatePosition(static_cast<unsigned int>(course.GetGateCount() - 1)).z + 10.0f;
        const SampleRunBend& bend = SampleSlopeEvents::BendOf(*event);
        const std::vector<SkiingCourse::GateState> straight = RideAlong(course, bend.CentreLine(start, below, 5.0f));
        std::vector<SkiingCourse::GateState> missed(static_cast<std::size_t>(course.GetGateCount()), SkiingCourse::GS_FAILED);
        missed.back() = SkiingCourse::GS_SUCCEEDED;
        EXPECT_EQ(straight, missed);

        const EditableSpline& line = *cast.splines[1].GetSpline();
        std::vector<Vector3> nodes;
        for (unsigned int i = 0; i < line.GetPointCount(); ++i) {
            nodes.push_back(line.GetPoint(i));
        }
        EXPECT_EQ(RideAlong(course, nodes), std::vector<SkiingCourse::GateState>(missed.size(), SkiingCourse::GS_SUCCEEDED));
    }
}

// The crates on the run's centre line stop a rider who runs down the middle, and stand clear of
// the racing line; the skiers' and boarders' crates throw them, the sleds' bounce them off. The
// downhill and super-G courses have crates, the sled races one in every turn.
TEST_F(SampleSlopeEventsTest, TheCentreLinesCratesStandInARiderWhoDoesNotSteerAndClearOfTheRacingLine) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SCOPED_TRACE(cast.name.c_str());
        const CompetitionType competition = event->competitionType;
        const SampleRunBend& bend = SampleSlopeEvents::BendOf(*event);
        const std::vector<Vector3> crates = SampleSlopeEvents::CentreLineCrates(SampleSlopeEvents::LayoutOf(*event));
        const bool slalom = competition == SKIING_SLALOM || competition == SNOWBOARDING_SLALOM;
        const bool sled = competition == SLEDDING_OBSTACLE_RACE || competition == SLEDDING_TOBOGGAN;
        EXPECT_EQ(crates.empty(), slalom);
        if (sled) {
            EXPECT_EQ(crates.size(), static_cast<std::size_t>(cast.course.GetGateCount() - 2));
        }
        std::vector<Obstacle*> onTheLine;
        for (Obstacle* obstacle : cast.Elements<Obstacle>()) {
            const Vector3 at = obstacle->GetPosition();
            if (std::fabs(at.x - bend.X(at.z)) < 0.01f) {
                onTheLine.push_back(obstacle);
            }
        }
        ASSERT_EQ(onTheLine.size(), crates.size());

        const EditableSpline& racing = *cast.splines[1].GetSpline();
        std::vector<Vector3> nodes;
        for (unsigned int i = 0; i < racing.GetPointCount(); ++i) {
            nodes.push_back(racing.GetPoint(i));
        }
        const std::vector<Vector3> racingLine = Sampled(nodes);
        for (const Obstacle* crate : onTheLine) {
            EXPECT_EQ(crate->isBouncyObstacle, sled);
            const float z = crate->GetPosition().z;
            int hits = 0;
            for (float dz = -3.0f; dz <= 3.0f; dz += 0.05f) {
                std::vector<IntersectionInfo> contacts;
                hits += crate->GetSphereIntersection(Sphere(bend.OnRun(0.0f, z + dz), cast.tuning.radius), contacts);
            }
            EXPECT_GT(hits, 0) << z;
            for (const Vector3& at : racingLine) {
                std::vector<IntersectionInfo> contacts;
                ASSERT_FALSE(crate->GetSphereIntersection(Sphere(at, cast.tuning.radius), contacts)) << z << " " << at.z;
            }
        }
    }
}

TEST_F(SampleSlopeEventsTest, TheCourseSplinesRunFromTheStartDownPastTheLastGate) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SCOPED_TRACE(cast.name.c_str());
        EXPECT_TRUE(cast.course.HasCourseSpline());
        EXPECT_TRUE(cast.course.HasCrashSpline());
        EXPECT_TRUE(cast.course.HasFollowSpline());
        // The map shows its own spline only with more than two points.
        EXPECT_GT(cast.splines[3].GetSpline()->GetPointCount(), 2u);
        const Vector3 lastGate = cast.course.GetGatePosition(static_cast<unsigned int>(cast.course.GetGateCount() - 1));
        for (const EditableSplineElement& element : cast.splines) {
            const EditableSpline& spline = *element.GetSpline();
            EXPECT_LT(spline.GetPoint(0).z, cast.course.GetGatePosition(0).z);
            EXPECT_NEAR(spline.GetPoint(0).z, SampleLevel::StartPosition().z, 1.0f);
            EXPECT_GT(spline.GetPoint(spline.GetPointCount() - 1).z, lastGate.z);
        }
        // The course runs down the slope: its direction at the start is down the fall line.
        const Vector3 down = SkiingCourse::CalcDirection(SampleLevel::StartPosition(), &cast.splines[0]);
        EXPECT_GT(down.z, 0.9f);
    }
}

// The elements the race sorts out of the cast, the ramp's collision in the collision world.
TEST_F(SampleSlopeEventsTest, TheCourseHasItsRampJumpPickupCrashZoneIceWallsAndObstacle) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SCOPED_TRACE(cast.name.c_str());
        const std::vector<SkiingRamp*> ramps = cast.Elements<SkiingRamp>();
        ASSERT_EQ(ramps.size(), 1u);
        ASSERT_NE(ramps[0]->GetCollision(), nullptr);
        EXPECT_GT(ramps[0]->GetCollision()->GetTriangleCount(), 0u);
        const std::vector<JumpTriggerArea*> jumps = cast.Elements<JumpTriggerArea>();
        ASSERT_EQ(jumps.size(), 1u);
        // The trigger lies over the ramp's running surface.
        EXPECT_TRUE(jumps[0]->IsInside(ramps[0]->GetPosition() + Vector3(0.0f, 0.5f, 1.0f)));
        EXPECT_EQ(cast.Elements<CrashTriggerArea>().size(), 1u);
        EXPECT_EQ(cast.Elements<BoostPickup>().size(), 1u);
        const SampleSlopeEvents::Layout layout = SampleSlopeEvents::LayoutOf(*event);
        EXPECT_EQ(cast.Elements<Obstacle>().size(), 1u + SampleSlopeEvents::CentreLineCrates(layout).size());
        const std::vector<RaceModifyBox*> boxes = cast.Elements<RaceModifyBox>();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->type, RaceModifyBox::TYPE_ICE);
        EXPECT_FALSE(boxes[0]->faces.empty());
        EXPECT_TRUE(boxes[0]->IsInside(boxes[0]->GetPosition() + Vector3(0.0f, -1.0f, 0.0f)));
        // Walls on both sides of the start (the tube race's go on along the whole run).
        const std::vector<InvisibleWall*> walls = cast.Elements<InvisibleWall>();
        ASSERT_GE(walls.size(), 2u);
        EXPECT_LT(walls[0]->wayPoints[0].x * walls[1]->wayPoints[0].x, 0.0f);
        EXPECT_EQ(cast.bounce.GetBounceFactor(SampleCourse::CRATE_MODEL), 1.5f);
        EXPECT_TRUE(cast.light.enabled);
    }
}

// The tube race's run is walled along its whole bend, down past the finish, on both sides: a
// rider's wall sphere at either edge of the run touches a wall wherever it is, one on the
// centre line none. The other races' runs are walled along their straight top alone: their
// riders only push out of a wall, which would hold one against it at a crawl.
TEST_F(SampleSlopeEventsTest, OnlyTheTubeRaceIsWalledAlongItsBend) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SCOPED_TRACE(cast.name.c_str());
        const SampleRunBend& bend = SampleSlopeEvents::BendOf(*event);
        const std::vector<InvisibleWall*> walls = cast.Elements<InvisibleWall>();
        const auto touched = [&](float across, float z) {
            std::vector<IntersectionInfo> contacts;
            const Sphere sphere(bend.OnRun(across, z, 1.0f), cast.tuning.wallRadius);
            return std::any_of(walls.begin(), walls.end(),
                               [&](const InvisibleWall* wall) { return wall->GetSphereIntersection(sphere, contacts); });
        };
        const bool tube = event->competitionType == SLEDDING_TOBOGGAN;
        const float edge = SampleSlopeEvents::WALL_HALF_WIDTH - 0.5f * cast.tuning.wallRadius;
        for (float z = SampleRunBend::TOP_Z; z < SampleSlopeEvents::FINISH_Z + 20.0f; z += 5.0f) {
            ASSERT_EQ(touched(-edge, z), tube) << z;
            ASSERT_EQ(touched(edge, z), tube) << z;
            ASSERT_FALSE(touched(0.0f, z)) << z;
        }
    }
}

// The skiers' and the boarders' runs both start straight down the fall line; what a rider meets
// first tells them apart. On the skiers' run the ramp stands on the centre line, where a rider
// who runs straight from the start goes over it; on the boarders' run, as on the sleds', it
// stands beside the line, clear of that rider, on the side of the first gate.
TEST_F(SampleSlopeEventsTest, OnlyTheSkiersRunHasItsRampOnTheLineTheOthersBesideItOnTheFirstGatesSide) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SCOPED_TRACE(cast.name.c_str());
        const std::vector<SkiingRamp*> ramps = cast.Elements<SkiingRamp>();
        ASSERT_EQ(ramps.size(), 1u);
        const SampleRunBend& bend = SampleSlopeEvents::BendOf(*event);
        const Vector3 ramp = ramps[0]->GetPosition();
        const float off = ramp.x - bend.X(ramp.z);
        const bool skiersRun = &bend == &SampleRunBend::Of(SampleRunBend::Family::SKIS);
        EXPECT_EQ(std::fabs(off) < SampleRamp::WIDTH / 2.0f, skiersRun) << off;
        if (!skiersRun) {
            const SampleSlopeEvents::Layout layout = SampleSlopeEvents::LayoutOf(*event);
            const Vector3 gate = SampleSlopeEvents::GateCentre(layout, 0);
            EXPECT_GT(off * (gate.x - bend.X(gate.z)), 0.0f) << off;
        }
    }
}

// The boost pickup's ring flashes pale and gold and fades: wherever the flash is more than
// faint its colour is bright. The neutral colours a pickup writes (white, then opaque black)
// drew a black ring floating over the pickup.
TEST_F(SampleSlopeEventsTest, TheBoostPickupsRingFlashesBrightNeverDark) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SCOPED_TRACE(cast.name.c_str());
        for (const BoostPickup* pickup : cast.Elements<BoostPickup>()) {
            ASSERT_FALSE(pickup->GetColorTable().empty());
            for (const uint32_t entry : pickup->GetColorTable()) {
                const uint32_t brightest = std::max({entry >> 24, (entry >> 16) & 0xffu, (entry >> 8) & 0xffu});
                if ((entry & 0xffu) > 64u) {
                    EXPECT_GE(brightest, 128u) << std::hex << entry;
                }
            }
        }
    }
}

// The ramp lies along the slope and rises against it: a ray down through its back meets it at
// the snow, one through its lip a lip's height above the snow.
TEST_F(SampleSlopeEventsTest, TheRampRisesFromTheSnowToItsLipDownTheSlope) {
    EventCast cast(*SlopeEvents().front());
    const std::vector<SkiingRamp*> ramps = cast.Elements<SkiingRamp>();
    ASSERT_EQ(ramps.size(), 1u);
    const Vector3 centre = ramps[0]->GetPosition();
    const auto heightAbove = [&](float alongZ) {
        const Vector3 top(centre.x, centre.y + 20.0f, centre.z + alongZ);
        std::vector<RaycastResult> hits;
        EXPECT_TRUE(Physics::Instance()->FindAllIntersections(top, top - Vector3(0.0f, 40.0f, 0.0f), hits, true,
                                                              Physics::COLLISION_FILTER_UNSPECIFIED));
        float highest = -1e9f;
        for (const RaycastResult& hit : hits) {
            highest = std::max(highest, hit.collisionPoint.y);
        }
        return highest - SampleLevelModel::Height(centre.x, centre.z + alongZ);
    };
    EXPECT_NEAR(heightAbove(-2.3f), 0.0f, 0.15f);
    EXPECT_NEAR(heightAbove(2.3f), 0.9f, 0.15f);
}

TEST_F(SampleSlopeEventsTest, TheRaceTuningNamesTheCompetitionsControlsAndTheCutscenesArePlayable) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SCOPED_TRACE(cast.name.c_str());
        EXPECT_EQ(cast.tuning.controlType, event->competitionType);
        EXPECT_EQ(cast.tuning.controlTypeWbc, event->competitionType);
        EXPECT_GT(cast.tuning.radius, 0.0f);
        EXPECT_GT(cast.tuning.wallRadius, 0.0f);
        EXPECT_TRUE(cast.tuning.magnetWbc);
        EXPECT_GT(cast.preRace.GetActionCount(), 0u);
        EXPECT_GT(cast.postRace.GetActionCount(), 0u);
        EXPECT_GT(cast.preRaceCamera.spline.GetPointCount(), 1u);
    }
}

// After the race the finish shot frames its rider wherever the race left it: the post-race
// cutscene stands the player on the snow below the finish line, turned to face the camera, and
// from every point of the camera's glide the figure's middle lies near the middle of the view
// and near enough to fill a good part of the picture.
TEST_F(SampleSlopeEventsTest, ThePostRaceCutsceneStandsTheRiderWhereTheCameraLooksFacingIt) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SCOPED_TRACE(cast.name.c_str());
        const CutsceneMoodAction* mood = nullptr;
        for (unsigned int i = 0; i < cast.postRace.GetActionCount(); ++i) {
            if (const auto* found = dynamic_cast<const CutsceneMoodAction*>(cast.postRace.GetAction(i))) {
                mood = found;
            }
        }
        ASSERT_NE(mood, nullptr);
        ASSERT_TRUE(mood->applyPosition);
        ASSERT_TRUE(mood->applyRotation);
        const Vector3 stand = mood->position;
        EXPECT_GT(stand.z, SampleSlopeEvents::FINISH_Z);
        const Vector3 snow = SampleSlopeEvents::BendOf(*event).OnRun(0.0f, stand.z);
        EXPECT_NEAR(stand.y, snow.y, 0.05f);
        const Vector3 middle = stand + Vector3(0.0f, 1.3f, 0.0f);
        const EditableSpline& eyes = cast.postRaceCamera.spline;
        const EditableSpline& targets = cast.postRaceCamera.lookAtSpline;
        for (const float t : {0.0f, 0.5f, 1.0f}) {
            const Vector3 eye = eyes.GetPosition(t);
            Vector3 view = targets.GetPosition(t) - eye;
            Vector3 toRider = middle - eye;
            const float distance = toRider.Length();
            EXPECT_LT(distance, 14.0f) << t;
            view.Normalize();
            toRider.Normalize();
            // The vertical field is 45 degrees: within 12 of the middle is well inside it.
            EXPECT_GT(view.DotProduct(toRider), std::cos(12.0f * Math::PI / 180.0f)) << t;
            // The figure's front (+z, where its face is, turned by the rotation) faces the camera.
            Vector3 front = mood->rotation * Vector3(0.0f, 0.0f, 1.0f);
            Vector3 back = eye - stand;
            back.y = 0.0f;
            back.Normalize();
            EXPECT_GT(front.DotProduct(back), 0.9f) << t;
        }
    }
}

// The HUD map of every slope event, placed as the race places it (the line the race maps, at
// the event's map scale): every point of the course lies inside the map's picture, at least a
// margin clear of its edges, however the event's run bends. The picture's right edge is the
// map's; its top is the map's top.
TEST_F(SampleSlopeEventsTest, EveryEventsMapCourseLiesInsideTheMapsPicture) {
    constexpr float MARGIN = 10.0f;
    constexpr int SAMPLES = 400;
    for (const DisciplineEvent* event : SlopeEvents()) {
        EventCast cast(*event);
        SCOPED_TRACE(cast.name.c_str());
        const bool sled = event->competitionType == SLEDDING_OBSTACLE_RACE || event->competitionType == SLEDDING_TOBOGGAN;
        const EditableSpline& course = *cast.splines[sled ? 0 : 3].GetSpline();
        Matrix4 mapSpace;
        Vector3 center;
        Vector3 dimension;
        Vector3 ratio;
        ASSERT_TRUE(HudMap::BuildMapSpace(course, mapSpace, center, dimension, ratio));
        const Matrix4 toPicture = mapSpace * HudMap::MapToPicture(ratio, cast.map.scale);
        for (int i = 0; i <= SAMPLES; ++i) {
            const Vector3 p = toPicture * course.GetPosition(static_cast<float>(i) / SAMPLES);
            ASSERT_GE(p.x, -HudMap::MAP_SIZE + MARGIN) << i;
            ASSERT_LE(p.x, -MARGIN) << i;
            ASSERT_GE(p.z, MARGIN) << i;
            ASSERT_LE(p.z, HudMap::MAP_SIZE - MARGIN) << i;
        }
    }
}

// The table's levels of the slope events are their families' runs under their names: each
// level names its family's collision file, and the course of every event on it runs down the
// middle of that run. The families' runs bend each their own way.
TEST_F(SampleSlopeEventsTest, EverySlopeEventsLevelIsItsFamilysRunOnTheDisc) {
    for (const DisciplineEvent* event : SlopeEvents()) {
        SCOPED_TRACE(event->level.c_str());
        const std::filesystem::path file = disc.Root() / "common/Levels" / event->level.c_str() / "Level/Settings/level.txt";
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(HostFile::ReadAll(file, bytes, error)) << error;
        const SampleRunBend& bend = SampleSlopeEvents::BendOf(*event);
        const std::string settings(bytes.begin(), bytes.end());
        EXPECT_NE(settings.find(SampleLongSlope::CollisionSetting(bend)), std::string::npos);
        EXPECT_TRUE(FileSystem::Instance()->FileExists(SampleLongSlope::CollisionFile(bend).c_str(), true));

        EventCast cast(*event);
        const EditableSpline& course = *cast.splines[0].GetSpline();
        ASSERT_GT(course.GetPointCount(), 2u);
        for (unsigned int i = 0; i < course.GetPointCount(); ++i) {
            EXPECT_NEAR(course.GetPoint(i).x, bend.X(course.GetPoint(i).z), 0.01f) << course.GetPoint(i).z;
        }
    }
    // How far each family's run swings out to the left and to the right of the fall line: the
    // skiers' to the right, the boarders' as far to the left, the sleds' further to the right,
    // and the sleds' second events' as far to the left.
    struct Swing {
        const char* level;
        bool left;
        bool right;
    };
    std::vector<float> farthest;
    for (const Swing& swing : {Swing{"SkiSlalom", false, true}, Swing{"SnowboardSlalom", true, false},
                               Swing{"Sled1", false, true}, Swing{"Toboggan1", false, true},
                               Swing{"Sled2", true, false}, Swing{"Toboggan2", true, false}}) {
        const SampleRunBend& bend = SampleRunBend::Of(SampleRunBend::FamilyOfLevel(swing.level));
        float left = 0.0f;
        float right = 0.0f;
        for (float z = SampleLevel::StartPosition().z; z < SampleSlopeEvents::FINISH_Z; z += 1.0f) {
            left = std::max(left, -bend.X(z));
            right = std::max(right, bend.X(z));
        }
        EXPECT_EQ(left > SampleLongSlope::HALF_WIDTH, swing.left) << swing.level << " " << left;
        EXPECT_EQ(right > SampleLongSlope::HALF_WIDTH, swing.right) << swing.level << " " << right;
        EXPECT_LT(std::min(left, right), 0.01f) << swing.level;
        farthest.push_back(bend.X(bend.FarthestZ()));
    }
    EXPECT_GT(farthest[2], farthest[0] + 5.0f);
    EXPECT_FLOAT_EQ(farthest[4], -farthest[2]);
    EXPECT_FLOAT_EQ(SampleRunBend::Of(SampleRunBend::Family::BOARDS).X(SampleRunBend::Of(SampleRunBend::Family::SKIS).FarthestZ()),
                    -SampleRunBend::Of(SampleRunBend::Family::SKIS).X(SampleRunBend::Of(SampleRunBend::Family::SKIS).FarthestZ()));
}

// Every competition whose table has a second event races it on a course of its own: somewhere
// a gate of the one stands more than 20 m from the same gate of the other, and the HUD maps of
// the two, drawn from the lines their races map, are different pictures.
TEST_F(SampleSlopeEventsTest, EveryCompetitionsSecondEventHasACourseOfItsOwn) {
    int pairs = 0;
    for (const DisciplineEvent* first : SlopeEvents()) {
        const DisciplineEvent* const second =
            first->event == 1 ? events.GetEventByCompetition(first->competitionType, 1) : nullptr;
        if (second == nullptr || second == first) {
            continue;
        }
        ++pairs;
        EventCast one(*first);
        EventCast two(*second);
        SCOPED_TRACE(std::string(one.name.c_str()) + " and " + two.name.c_str());
        ASSERT_EQ(one.course.GetGateCount(), two.course.GetGateCount());
        float apart = 0.0f;
        for (unsigned int gate = 0; gate < static_cast<unsigned int>(one.course.GetGateCount()); ++gate) {
            apart = std::max(apart, (one.course.GetGatePosition(gate) - two.course.GetGatePosition(gate)).Length());
        }
        EXPECT_GT(apart, 20.0f);
        std::vector<std::vector<std::uint8_t>> maps;
        for (const DisciplineEvent* event : {first, second}) {
            char map[128];
            std::snprintf(map, sizeof(map), "common/Hud/Maps/map_%s_%d.tga",
                          DisciplineEvent::StringFromCompetition(event->competitionType), event->event);
            std::vector<std::uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(HostFile::ReadAll(disc.Root() / map, bytes, error)) << error;
            maps.push_back(bytes);
        }
        EXPECT_NE(maps[0], maps[1]);
    }
    EXPECT_EQ(pairs, 8);
}

// Each family's level collision mesh as written: at every point down the run's centre line and
// across the snow a rider may ride, a ray down from a rider's height meets the snow at the slope's
// height, so that the run's pieces join without gaps or steps as they follow the bend. At the
// groomed snow's edge, in front of the nets, and beyond them, where the ground is drawn but may
// not be ridden, the ray finds none; nor does it
// where the run has swung out furthest, under a rider who held the start's heading straight down
// the fall line.
TEST_F(SampleSlopeEventsTest, TheRunsPiecesFollowItsBendWithoutGapsOrSteps) {
    for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
        const SampleRunBend& bend = SampleRunBend::Of(family);
        SCOPED_TRACE(bend.Name());
        FollowsTheBend(bend);
    }
}

void SampleSlopeEventsTest::FollowsTheBend(const SampleRunBend& bend) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    const std::string file = SampleLongSlope::CollisionFile(bend);
    ASSERT_TRUE(HostFile::ReadAll(disc.Root() / file, bytes, error)) << error;
    StaticTriangleMesh mesh(bytes.data(), bytes.size(), file.c_str());
    ASSERT_TRUE(Physics::Instance()->AddStaticTriangleMesh(&mesh));
    const struct Removal {
        StaticTriangleMesh* mesh;
        ~Removal() { Physics::Instance()->RemoveStaticTriangleMesh(mesh); }
    } removal{&mesh};
    const auto snowUnder = [](float x, float z, float& height) {
        const Vector3 top(x, SampleLevelModel::Height(x, z) + 1.8f, z);
        std::vector<RaycastResult> hits;
        if (!Physics::Instance()->FindAllIntersections(top, top - Vector3(0.0f, 4.0f, 0.0f), hits, true,
                                                       Physics::COLLISION_FILTER_UNSPECIFIED)) {
            return false;
        }
        height = -1e9f;
        for (const RaycastResult& hit : hits) {
            height = std::max(height, hit.collisionPoint.y);
        }
        return true;
    };
    const float edge = SampleLongSlope::HALF_WIDTH - 0.5f;
    const float ridden = SampleLongSlope::RIDDEN_HALF_WIDTH - 0.1f;
    int rays = 0;
    float height = 0.0f;
    for (float z = SampleLongSlope::FIRST_Z - 5.0f; z < SampleLongSlope::END_Z - 1.0f; z += 1.3f) {
        for (const float across : {-ridden, -6.0f, 0.0f, 6.0f, ridden}) {
            const float x = bend.X(z) + across;
            ASSERT_TRUE(snowUnder(x, z, height)) << "no snow at " << across << " m across, " << z << " m down";
            ASSERT_NEAR(height, SampleLevelModel::Height(x, z), 0.15f) << across << " m across, " << z << " m down";
            ++rays;
        }
        for (const float across : {-edge, -SampleLongSlope::GROOMED_HALF_WIDTH, SampleLongSlope::GROOMED_HALF_WIDTH, edge}) {
            ASSERT_TRUE(z < SampleLongSlope::FIRST_Z || !snowUnder(bend.X(z) + across, z, height))
                << "snow at " << across << " m across, " << z << " m down";
        }
    }
    EXPECT_GT(rays, 4000);
    EXPECT_GT(std::fabs(bend.X(bend.FarthestZ())), SampleLongSlope::HALF_WIDTH + 2.0f);
    EXPECT_FALSE(snowUnder(0.0f, bend.FarthestZ(), height));
}

// Trees line the run on both sides from the start down to its end, every one on the snow
// between the fences and the ground's edge; the crowd stands on the snow behind the fences at
// the races' finish, a kilometre down.
void LinedByTreesAndCrowd(const SampleRunBend& bend);

TEST(SampleLongSlopeScenery, TreesLineTheWholeRunAndTheCrowdStandsAtTheStartAndTheFinish) {
    for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
        SCOPED_TRACE(SampleRunBend::Of(family).Name());
        LinedByTreesAndCrowd(SampleRunBend::Of(family));
    }
}

void LinedByTreesAndCrowd(const SampleRunBend& bend) {
    constexpr float STRETCH = 30.0f;
    const std::vector<Vector3> trees = SampleLongSlope::TreePlaces(bend);
    for (float z = SampleLevel::StartPosition().z; z + STRETCH < SampleLongSlope::END_Z; z += STRETCH) {
        for (const float side : {-1.0f, 1.0f}) {
            const bool lined = std::any_of(trees.begin(), trees.end(), [&](const Vector3& tree) {
                return (tree.x - bend.X(tree.z)) * side > 0.0f && tree.z >= z && tree.z < z + STRETCH;
            });
            EXPECT_TRUE(lined) << "no tree " << (side < 0.0f ? "left" : "right") << " of the run from " << z << " m";
        }
    }
    for (const Vector3& tree : trees) {
        if (tree.z < SampleLongSlope::FIRST_Z) {
            continue;  // the sample slope's own forest
        }
        const float across = std::fabs(tree.x - bend.X(tree.z));
        EXPECT_GT(across, SampleLongSlope::FENCE_X + SampleTrees::CROWN_RADIUS) << tree.z;
        EXPECT_LT(across, SampleLongSlope::HALF_WIDTH - SampleTrees::CROWN_RADIUS) << tree.z;
        EXPECT_FLOAT_EQ(tree.y, SampleLevelModel::Height(tree.x, tree.z)) << tree.z;
    }
    for (const bool left : {true, false}) {
        const std::vector<Vector3> crowd = SampleCrowd::Places(left, SampleLongSlope::CROWD_DOWN);
        ASSERT_FALSE(crowd.empty());
        for (const Vector3& spectator : crowd) {
            EXPECT_NEAR(spectator.z, SampleSlopeEvents::FINISH_Z, 25.0f);
            EXPECT_GT(std::fabs(spectator.x - bend.X(spectator.z)), SampleLongSlope::FENCE_X);
            EXPECT_FLOAT_EQ(spectator.y, SampleLevelModel::Height(spectator.x, spectator.z));
        }
        // More of the crowd watches the start, beside the run below the start line.
        const float start = SampleLevel::StartPosition().z;
        const std::vector<Vector3> atStart = SampleCrowd::StartPlaces(left, start);
        ASSERT_FALSE(atStart.empty());
        for (const Vector3& spectator : atStart) {
            EXPECT_GT(spectator.z, start);
            EXPECT_LT(spectator.z, start + 30.0f);
            EXPECT_GT(std::fabs(spectator.x - bend.X(spectator.z)), SampleLongSlope::FENCE_X + 1.0f);
            EXPECT_LT((spectator.x - bend.X(spectator.z)) * (left ? 1.0f : -1.0f), 0.0f);
            EXPECT_FLOAT_EQ(spectator.y, SampleLevelModel::Height(spectator.x, spectator.z));
        }
    }
    const std::string level = SampleLongSlope::Settings(bend);
    for (const char* group : {SampleCrowd::START_LEFT_GROUP, SampleCrowd::START_RIGHT_GROUP}) {
        EXPECT_NE(level.find(std::string("[Spectators] \"") + group + "\""), std::string::npos) << group;
    }
}

// The race's texts in every language of the database: the gate call, the tube's calls and the
// final score's three lines, each taking minutes, seconds and hundredths in that order.
TEST_F(SampleSlopeEventsTest, TheRacesTextsAreInEveryLanguageAndTakeTheTimeInOrder) {
    TextManager* const texts = TextManager::Instance();
    for (int language = CommonSettings::LANGUAGE_ENGLISH; language <= CommonSettings::LANGUAGE_ITALIAN; ++language) {
        texts->Exit();
        ASSERT_TRUE(texts->Init(static_cast<CommonSettings::Language>(language)));
        for (int id : {30002, 31100, 31101}) {
            const std::string text = texts->GetText(id, 0);
            EXPECT_FALSE(text.empty()) << language << " " << id;
            EXPECT_EQ(text.find('%'), std::string::npos) << language << " " << id;
            EXPECT_NE(text, "(#" + std::to_string(id) + ")") << language;
        }
        for (int id : {30004, 30005, 30011}) {
            char line[128];
            std::snprintf(line, sizeof(line), texts->GetText(id, 0), 1, 2, 3);
            EXPECT_NE(std::string(line).find("1:02.03"), std::string::npos) << language << " " << id << ": " << line;
        }
    }
    texts->Exit();
}

}  // namespace
