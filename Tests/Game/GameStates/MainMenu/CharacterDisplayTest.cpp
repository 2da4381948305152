#include "Game/GameStates/MainMenu/CharacterDisplay.h"

#include "Console/gx/GXRecorder.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Main/CastManager.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"
#include "Tests/Support/PassCounter.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleMainMenus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

using TM = TechniqueManager;

// Counts how many passes the character's techniques drew.
Technique* BuildCounters(TM::TechniqueType type) {
    return type == TM::TT_NONE ? nullptr : new PassCounter();
}

// Holds the plus or the minus button while told to; answers nothing else.
class HeldButtons : public InputMapper {
public:
    float ReadInput(int input, int) override {
        if (input == CharacterDisplay::ACTION_ROTATE_RIGHT) {
            return plus ? 1.0f : 0.0f;
        }
        if (input == CharacterDisplay::ACTION_ROTATE_LEFT) {
            return minus ? 1.0f : 0.0f;
        }
        return NOT_FOUND;
    }
    void Update(float) override {}
    bool plus = false;
    bool minus = false;
};

// The menu character over the sample character, its animations and the main menu's library.
class CharacterDisplayTest : public CharacterModelFixture {
protected:
    CharacterDisplayTest() : CharacterModelFixture(BuildCounters) {}
    void SetUp() override {
        PassCounter::passes = 0;
        CharacterModelFixture::SetUp();
        std::string error;
        ASSERT_TRUE(SampleAnimationLibraries::Write(disc.Root(), error)) << error;
        disc.Write(SampleMainMenus::CUSTOMIZATION_LIBRARY, SampleMainMenus::CustomizationLibrary());
        AnimationSystem::Instance()->Init();
        InputController::Instance()->RegisterInputMapper(&buttons);
        display.Init(nullptr);
        display.SetCurrentOptions(look);
        display.Activate(true);
    }
    void TearDown() override {
        display.Exit();
        InputController::Instance()->UnregisterInputMapper(&buttons);
        AnimationSystem::Instance()->Exit();
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        CharacterModelFixture::TearDown();
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            display.Update(1.0f / 60.0f);
        }
    }
    std::string ActiveAnimation() const {
        const AnimationSequence* const active =
            AnimationSystem::Instance()->GetActiveSequence(display.GetModel()->GetBaseModel());
        return active != nullptr ? active->GetName() : "";
    }

    HeldButtons buttons;
    CharacterDisplay display;
};

TEST_F(CharacterDisplayTest, HoldingPlusSpeedsTheTurnUpToItsLimitAndReleasingItSlowsItToAStop) {
    buttons.plus = true;
    Run(0.5f);
    // Plus turns the character the negative way, at 1.5 rad/s more each second.
    EXPECT_NEAR(display.GetRotationSpeed(), -0.75f, 1e-3f);
    Run(1.5f);
    EXPECT_FLOAT_EQ(display.GetRotationSpeed(), -display.maxRotationSpeed);
    const float turned = display.GetRotationY();
    EXPECT_LT(turned, 0.0f);
    buttons.plus = false;
    Run(1.0f);
    EXPECT_NEAR(display.GetRotationSpeed(), -0.5f, 1e-3f);
    Run(1.0f);
    EXPECT_EQ(display.GetRotationSpeed(), 0.0f);
    const float stopped = display.GetRotationY();
    Run(0.5f);
    EXPECT_EQ(display.GetRotationY(), stopped);
    // Minus the other way.
    buttons.minus = true;
    Run(0.5f);
    EXPECT_NEAR(display.GetRotationSpeed(), 0.75f, 1e-3f);
}

TEST_F(CharacterDisplayTest, TheButtonsDoNothingWhileUserInputIsOff) {
    display.acceptUserInput = false;
    buttons.plus = true;
    Run(0.5f);
    EXPECT_EQ(display.GetRotationSpeed(), 0.0f);
    display.ResetRotation();
    EXPECT_EQ(display.GetRotationY(), 0.0f);
}

TEST_F(CharacterDisplayTest, TheCameraBlendsToTheFaceInHalfASecondAndTurnsBackFromWhereItIs) {
    display.isFaceCamera = true;
    Run(0.25f);
    EXPECT_NEAR(display.GetCameraInterpolation(), 0.5f, 1e-4f);
    // Half-way in time is half-way in place: the ease is symmetric.
    const Vector3 middle = (display.lookAtBodyPos + display.lookAtFacePos) * 0.5f;
    EXPECT_NEAR(display.GetLookAtController()->position.x, middle.x, 1e-4f);
    EXPECT_NEAR(display.GetLookAtController()->position.y, middle.y, 1e-4f);
    // Turning back half-way returns over the same quarter second.
    display.isFaceCamera = false;
    Run(0.25f);
    EXPECT_NEAR(display.GetCameraInterpolation(), 0.0f, 1e-4f);
    display.isFaceCamera = true;
    Run(1.0f);
    EXPECT_EQ(display.GetCameraInterpolation(), 1.0f);
    EXPECT_NEAR(display.GetLookAtController()->target.y, display.lookAtFaceTarget.y, 1e-5f);
    EXPECT_NEAR(display.GetLookAtController()->position.z, display.lookAtFacePos.z, 1e-5f);
}

TEST_F(CharacterDisplayTest, TheBodyReactionPlaysOnceThenTheIdleLoopsAgain) {
    EXPECT_EQ(ActiveAnimation(), "idle");
    display.TouchBody();
    EXPECT_EQ(display.GetState(), CharacterDisplay::STATE_BODY);
    EXPECT_EQ(ActiveAnimation(), "body");
    Run(SampleAnimationLibraries::WAVE_DURATION + 0.2f);
    EXPECT_EQ(display.GetState(), CharacterDisplay::STATE_IDLE);
    EXPECT_EQ(ActiveAnimation(), "idle");
}

TEST_F(CharacterDisplayTest, AWomanPlaysTheFemaleAnimations) {
    CustomizationOptions woman = look;
    woman.gender = CustomizationOptions::GENDER_FEMALE;
    display.SetCurrentOptions(woman);
    EXPECT_EQ(ActiveAnimation(), "idleF");
    display.TouchBody();
    EXPECT_EQ(ActiveAnimation(), "bodyF");
}

TEST_F(CharacterDisplayTest, TheCharacterIsDrawnBetweenWaitsForTheGraphicsHardware) {
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    display.Render();
    GXRecorder::SetOn(false);
    ASSERT_GT(GXRecorder::Count(), 2u);
    EXPECT_EQ(GXRecorder::CallAt(0), GXCall::DrawDone);
    EXPECT_EQ(GXRecorder::CallAt(GXRecorder::Count() - 1), GXCall::DrawDone);
    EXPECT_GT(PassCounter::passes, 0);
    // As a silhouette too.
    display.renderSilhouette = true;
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    display.Render();
    GXRecorder::SetOn(false);
    ASSERT_GE(GXRecorder::Count(), 2u);
    EXPECT_EQ(GXRecorder::CallAt(0), GXCall::DrawDone);
    EXPECT_EQ(GXRecorder::CallAt(GXRecorder::Count() - 1), GXCall::DrawDone);
}

TEST_F(CharacterDisplayTest, WhileInactiveNothingMovesAndNothingIsDrawn) {
    display.Activate(false);
    buttons.plus = true;
    display.isFaceCamera = true;
    display.TouchBody();
    Run(2.0f);
    EXPECT_EQ(display.GetRotationSpeed(), 0.0f);
    EXPECT_EQ(display.GetCameraInterpolation(), 0.0f);
    EXPECT_EQ(display.GetState(), CharacterDisplay::STATE_BODY);
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    display.Render();
    GXRecorder::SetOn(false);
    EXPECT_EQ(GXRecorder::Count(), 0u);
    EXPECT_EQ(PassCounter::passes, 0);
}

TEST_F(CharacterDisplayTest, AnOutfitChangeKeepsTheLooksAndTheIdle) {
    SampleCharacterSet::Set skiing = SampleCharacterSet::Snowboarding();
    skiing.folder = "Skiing";
    skiing.outfitKind = "Skier";
    WriteSet(skiing);
    display.TouchBody();
    display.SetCharacterType(CHARACTER_SKIING);
    EXPECT_EQ(display.GetCharacterType(), CHARACTER_SKIING);
    ASSERT_NE(display.GetModel()->GetBaseModel(), nullptr);
    EXPECT_EQ(display.GetState(), CharacterDisplay::STATE_IDLE);
    EXPECT_EQ(ActiveAnimation(), "idle");
    EXPECT_EQ(display.currentOptions.gender, look.gender);
}

// Where a point is seen from the eye looking at the target, upright, through a projection 35
// degrees high: across (first) and up (second) from the middle of the picture, 1 at its top
// edge, across in units of the picture's half height.
std::pair<float, float> SeenAt(const Vector3& eye, const Vector3& target, const Vector3& point) {
    const auto dot = [](const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const auto cross = [](const Vector3& a, const Vector3& b) {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    };
    const Vector3 forward = target - eye;
    const Vector3 across = cross(forward, Vector3(0.0f, 1.0f, 0.0f));
    const Vector3 up = cross(across, forward);
    const Vector3 ray = point - eye;
    const float ahead = dot(ray, forward) / std::sqrt(dot(forward, forward));
    const float halfHeight = std::tan(17.5f * 3.14159265f / 180.0f) * ahead;
    return {dot(ray, across) / std::sqrt(dot(across, across)) / halfHeight, dot(ray, up) / std::sqrt(dot(up, up)) / halfHeight};
}

// The highest and lowest a box of the figure is seen, and the farthest out across.
struct SeenBox {
    float top = -1e9f;
    float bottom = 1e9f;
    float across = 0.0f;
};

SeenBox Seen(const Vector3& eye, const Vector3& target, const Vector3& low, const Vector3& high) {
    SeenBox seen;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                            (corner & 4) != 0 ? high.z : low.z);
        const auto [across, up] = SeenAt(eye, target, point);
        seen.top = std::max(seen.top, up);
        seen.bottom = std::min(seen.bottom, up);
        seen.across = std::max(seen.across, std::fabs(across));
    }
    return seen;
}

// Seen whole, a little in from the picture's edges, and more than that many half heights high.
void ExpectWhollySeen(const SeenBox& seen, float height) {
    EXPECT_LT(seen.top, 0.97f);
    EXPECT_GT(seen.bottom, -0.97f);
    EXPECT_GT(seen.top - seen.bottom, height);
    EXPECT_LT(seen.across, 0.9f);
}

// The screens' light and cameras as the sample disc's settings leave them: read over the light the display
// switched on, so a file that says off leaves the model black.
TEST_F(CharacterDisplayTest, TheSampleSettingsLightTheFigureAndFrameItInItsBox) {
    display.Exit();
    disc.Write(SampleMainMenus::CUSTOMIZATION_SETTINGS, SampleMainMenus::CustomizationSettings());
    CastManager* const casts = CastManager::Instance();
    Cast* const cast = casts->CreateCast("CharacterCustomization", "<CP>\\Settings\\CharacterCustomization.txt",
                                         Cast::GROUP_GAMESTATE);
    ASSERT_NE(cast, nullptr);
    cast->AddMember(&display, "Settings", false, false);
    display.Init(cast);
    const Light* const light = display.GetLight();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->enabled);
    EXPECT_GT(light->ambient.red + light->ambient.green + light->ambient.blue, 0.9f);
    // The camera's picture fills the figure's box, which is at least as wide as it is high.
    // The body camera shows the whole figure (some 2.45 units tall, its shoulders 0.45 out
    // from its middle, however it is turned), filling most of the box's height.
    ExpectWhollySeen(
        Seen(display.lookAtBodyPos, display.lookAtBodyTarget, Vector3(-0.45f, 0.0f, -0.45f), Vector3(0.45f, 2.45f, 0.45f)),
        1.5f);
    // The face camera shows the whole head, a good part of the box high.
    ExpectWhollySeen(
        Seen(display.lookAtFacePos, display.lookAtFaceTarget, Vector3(-0.15f, 2.05f, -0.15f), Vector3(0.15f, 2.4f, 0.15f)),
        0.7f);
    display.Exit();
    casts->DestroyCast("CharacterCustomization", false, false);
}

}  // namespace
