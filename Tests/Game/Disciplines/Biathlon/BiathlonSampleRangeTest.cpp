#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"

#include "Game/Disciplines/Biathlon/BiathlonCourse.h"
#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonTrigger.h"
#include "Game/Disciplines/Biathlon/BiathlonWheel.h"
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"
#include "Game/GameElements/CourseElements.h"
#include "Game/GameElements/Prop.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Texture.h"
#include "Library/Main/Cast.h"
#include "Library/Math/Ray.h"
#include "Tests/Game/World/WorldTestSetup.h"
#include "Tools/SampleDisc/SampleBiathlon.h"
#include "Tools/SampleDisc/SampleBiathlonLevel.h"

#include <gtest/gtest.h>

#include <set>

#include <string>

namespace {

constexpr const char* EVENT_FILE = "<CP>\\Disciplines\\Biathlon\\Biathlon01.txt";

// The sample disc's biathlon content as the game reads it: the event file's range and the
// discipline's settings, filled into the members the state makes.
class BiathlonSampleRangeTest : public WorldTestSetup {
protected:
    void SetUp() override {
        WorldTestSetup::SetUp();
        if (IsSkipped()) {
            return;
        }
        CourseElements::Register();
        BiathlonShootingArea::Register();
        std::string error;
        ASSERT_TRUE(SampleBiathlon::Write(disc.Root(), error)) << error;
    }
    // A fresh cast for the file, which the state would make.
    static Cast* Load(const char* name, const char* file) {
        CastManager* const casts = CastManager::Instance();
        Cast* const cast = casts->CreateCast(name, file, Cast::GROUP_GAMESTATE);
        return cast;
    }
    template <typename T>
    static T* Member(Cast* cast, const char* name) {
        CastMember* const member = cast->FindMember(name, 0);
        return member != nullptr ? dynamic_cast<T*>(member->object) : nullptr;
    }
};

TEST_F(BiathlonSampleRangeTest, TheEventFileSetsUpARangeWhoseTargetsTheRayFromTheStandHits) {
    Cast* const cast = Load("Biathlon01", EVENT_FILE);
    ASSERT_NE(cast, nullptr);
    CastManager::Instance()->LoadSettings(cast, EVENT_FILE);
    auto* const area = Member<BiathlonShootingArea>(cast, SampleBiathlon::AREA_NAME);
    ASSERT_NE(area, nullptr);
    EXPECT_NE(area->texture, nullptr);
    EXPECT_NE(area->wheel->GetModel(), nullptr);
    auto* const frame = Member<Prop>(cast, SampleBiathlon::FRAME_NAME);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->GetModel(), nullptr);
    // The range stands beside the course, where the level's writer places it.
    const Matrix4 placed = SampleBiathlonLevel::RangePlacement();
    const Vector3 stand = area->GetPosition() + Vector3(0.0f, SampleBiathlon::TARGET_HEIGHT, 0.0f);
    for (int i = 0; i < BiathlonShootingArea::TARGET_COUNT; ++i) {
        EXPECT_NE(area->shootingClap[i]->GetModel(), nullptr) << i;
        const Vector3 target = placed * SampleBiathlon::TargetPosition(i);
        EXPECT_NEAR((area->targets[i].position - target).Length(), 0.0f, 1e-4f) << i;
        EXPECT_TRUE(area->ShootRay(Ray(stand, target - stand, 100.0f, true))) << i;
    }
    // Between two targets the shot lands on the backstop.
    const Vector3 between =
        placed * (SampleBiathlon::TargetPosition(0) + Vector3(0.5f * SampleBiathlon::TARGET_SPACING, 0.0f, 0.0f));
    EXPECT_FALSE(area->ShootRay(Ray(stand, between - stand, 100.0f, true)));
    EXPECT_TRUE(area->decals[0].active);
    EXPECT_EQ(area->GetTargetHits(), 5);
    CastManager::Instance()->DestroyCast("Biathlon01", false, false);
}

// Behind the board and the wheel a wooden wall stops the shots: it stands in the snow, rises
// above the board, behind the targets.
TEST_F(BiathlonSampleRangeTest, TheWallBehindTheTargetsStandsInTheSnowAndRisesAboveTheBoard) {
    Cast* const cast = Load("Biathlon01", EVENT_FILE);
    ASSERT_NE(cast, nullptr);
    CastManager::Instance()->LoadSettings(cast, EVENT_FILE);
    auto* const wall = Member<Prop>(cast, SampleBiathlon::BACKSTOP_NAME);
    ASSERT_NE(wall, nullptr);
    EXPECT_NE(wall->GetModel(), nullptr);
    const Matrix4 placed = SampleBiathlonLevel::RangePlacement();
    const Matrix4 range = placed.Inverse();
    const float halfHeight = 0.5f * (SampleBiathlon::BACKSTOP_TOP - SampleBiathlon::BACKSTOP_FOOT);
    const Vector3 foot = wall->GetMatrix() * Vector3(0.0f, -halfHeight, 0.0f);
    const Vector3 top = range * (wall->GetMatrix() * Vector3(0.0f, halfHeight, 0.0f));
    EXPECT_LT(foot.y, SampleBiathlonLevel::Height(foot.x, foot.z) - 0.2f);
    EXPECT_GT(top.y, SampleBiathlon::TARGET_HEIGHT + 0.5f);
    EXPECT_GT(top.z, SampleBiathlon::TARGET_DISTANCE);
    CastManager::Instance()->DestroyCast("Biathlon01", false, false);
}

// A miss anywhere on the wall that shows above the snow leaves its mark where it struck: low
// on the wall just above the snow, at its lower and upper corners, beside the board. The box
// that catches the misses once covered only the board's height, and a miss low on the wall
// left no mark though it counted as a miss.
TEST_F(BiathlonSampleRangeTest, AMissAnywhereOnTheWallLeavesAMarkWhereItStruck) {
    Cast* const cast = Load("Biathlon01", EVENT_FILE);
    ASSERT_NE(cast, nullptr);
    CastManager::Instance()->LoadSettings(cast, EVENT_FILE);
    auto* const area = Member<BiathlonShootingArea>(cast, SampleBiathlon::AREA_NAME);
    auto* const wall = Member<Prop>(cast, SampleBiathlon::BACKSTOP_NAME);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(wall, nullptr);
    const Vector3 stand = area->GetPosition() + Vector3(0.0f, SampleBiathlon::TARGET_HEIGHT, 0.0f);
    // The wall's face in its own frame, a little inside its edges.
    const float halfWidth = 0.5f * SampleBiathlon::BACKSTOP_WIDTH - 0.05f;
    const float halfHeight = 0.5f * (SampleBiathlon::BACKSTOP_TOP - SampleBiathlon::BACKSTOP_FOOT);
    const Matrix4& face = wall->GetMatrix();
    // Just above the snow where the wall stands in it.
    const auto aboveTheSnow = [&face](float across) {
        const Vector3 foot = face * Vector3(across, 0.0f, 0.0f);
        return Vector3(foot.x, SampleBiathlonLevel::Height(foot.x, foot.z) + 0.05f, foot.z);
    };
    const struct {
        const char* where;
        Vector3 point;
    } struck[] = {
        {"low in the middle", aboveTheSnow(0.0f)},
        {"low at the left corner", aboveTheSnow(-halfWidth)},
        {"low at the right corner", aboveTheSnow(halfWidth)},
        {"at the top left corner", face * Vector3(-halfWidth, halfHeight - 0.05f, 0.0f)},
        {"at the top right corner", face * Vector3(halfWidth, halfHeight - 0.05f, 0.0f)},
        {"beside the board", face * Vector3(-halfWidth, 0.0f, 0.0f)},
    };
    for (const auto& shot : struck) {
        SCOPED_TRACE(shot.where);
        ASSERT_LT(shot.point.y, (face * Vector3(0.0f, halfHeight, 0.0f)).y);
        area->ResetTargetState();
        EXPECT_FALSE(area->ShootRay(Ray(stand, shot.point - stand, 100.0f, true)));
        ASSERT_TRUE(area->decals[0].active);
        // On the line of the shot, at the wall.
        const Vector3 mark = area->decals[0].position;
        const Vector3 along = shot.point - stand;
        const float t = (mark - stand).DotProduct(along) / along.DotProduct(along);
        EXPECT_NEAR((stand + along * t - mark).Length(), 0.0f, 1e-3f);
        EXPECT_NEAR((mark - shot.point).Length(), 0.0f, 0.2f);
    }
    CastManager::Instance()->DestroyCast("Biathlon01", false, false);
}

// The course loops over more than four nodes back to its start; a section of every kind lies
// on it, the range's stop where the range stands.
TEST_F(BiathlonSampleRangeTest, TheEventFileLaysALoopingCourseWithSectionsOfEveryKind) {
    BiathlonTrigger::Register();
    Cast* const cast = Load("Biathlon01", EVENT_FILE);
    ASSERT_NE(cast, nullptr);
    BiathlonCourse course;
    cast->AddMember(&course, "Course", false, false);
    CastManager::Instance()->LoadSettings(cast, EVENT_FILE);
    EXPECT_TRUE(course.IsUsable());
    const EditableSpline* const line = course.GetSplineElement()->GetSpline();
    EXPECT_EQ(line->GetNodeCount(), static_cast<unsigned int>(SampleBiathlonLevel::COURSE_NODES));
    EXPECT_NEAR((line->GetPoint(0) - line->GetPoint(line->GetNodeCount() - 1)).Length(), 0.0f, 1e-3f);
    std::set<int> kinds;
    const BiathlonTrigger* stop = nullptr;
    for (unsigned int i = 0; i < cast->GetMemberCount(); ++i) {
        if (const auto* const section = dynamic_cast<BiathlonTrigger*>(cast->GetMember(i)->object)) {
            kinds.insert(section->type);
            stop = section->type == BiathlonTrigger::TYPE_SHOOTING ? section : stop;
        }
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(BiathlonTrigger::TYPE_COUNT));
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->Contains(SampleBiathlonLevel::CoursePoint(SampleBiathlonLevel::RANGE_AT)));
    cast->RemoveMember(&course);
    CastManager::Instance()->DestroyCast("Biathlon01", true, true);
}

TEST_F(BiathlonSampleRangeTest, TheDisciplineSettingsAimTheCamerasAtTheTargets) {
    const char* const file = "<CP>\\Settings\\BiathlonSettings.txt";
    Cast* const cast = Load("BiathlonSettings", file);
    ASSERT_NE(cast, nullptr);
    BiathlonInputSettings input;
    BiathlonLogic::Settings race;
    race.shootTimePenalty = 0.0f;
    BiathlonShootingCameraController aim(nullptr);
    cast->AddMember(&input, BiathlonInputSettings::MEMBER_NAME, false, false);
    cast->AddMember(&race, BiathlonLogic::SETTINGS_MEMBER, false, false);
    cast->AddMember(&aim, "CameraControllerShooting", false, false);
    CastManager::Instance()->LoadSettings(cast, file);
    CastManager::Instance()->DestroyCast("BiathlonSettings", false, false);
    EXPECT_FLOAT_EQ(race.shootTimePenalty, 2.0f);
    EXPECT_EQ(aim.lookAtOffsetAiming,
              Vector3(0.0f, SampleBiathlon::TARGET_HEIGHT, SampleBiathlon::TARGET_DISTANCE));
    EXPECT_EQ(aim.currentLookAt, aim.lookAtOffsetStart);
}

TEST_F(BiathlonSampleRangeTest, TheCrosshairFindsBothPictures) {
    ShootingCrosshair crosshair;
    ASSERT_NE(crosshair.crossHair, nullptr);
    ASSERT_NE(crosshair.crossHairLoaded, nullptr);
    EXPECT_EQ(crosshair.crossHair->GetWidth(), 64);
    EXPECT_EQ(crosshair.crossHairLoaded->GetWidth(), 64);
}

}  // namespace
