#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"

#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonWheel.h"
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"
#include "Game/GameElements/CourseElements.h"
#include "Game/GameElements/Prop.h"
#include "Library/Graphics/Texture.h"
#include "Library/Main/Cast.h"
#include "Library/Math/Ray.h"
#include "Tests/Game/World/WorldTestSetup.h"
#include "Tools/SampleDisc/SampleBiathlon.h"

#include <gtest/gtest.h>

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
    const Vector3 stand = area->GetPosition() + Vector3(0.0f, SampleBiathlon::TARGET_HEIGHT, 0.0f);
    for (int i = 0; i < BiathlonShootingArea::TARGET_COUNT; ++i) {
        EXPECT_NE(area->shootingClap[i]->GetModel(), nullptr) << i;
        const Vector3 target = SampleBiathlon::TargetPosition(i);
        EXPECT_EQ(area->targets[i].position, target);
        EXPECT_TRUE(area->ShootRay(Ray(stand, target - stand, 100.0f, true))) << i;
    }
    // Between two targets the shot lands on the backstop.
    const Vector3 between = SampleBiathlon::TargetPosition(0) + Vector3(0.5f * SampleBiathlon::TARGET_SPACING, 0.0f, 0.0f);
    EXPECT_FALSE(area->ShootRay(Ray(stand, between - stand, 100.0f, true)));
    EXPECT_TRUE(area->decals[0].active);
    EXPECT_EQ(area->GetTargetHits(), 5);
    CastManager::Instance()->DestroyCast("Biathlon01", false, false);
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
