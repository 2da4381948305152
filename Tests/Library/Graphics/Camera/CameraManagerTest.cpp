/*
 * Checks how the camera manager keeps cameras by id on numbered stacks and switches the active
 * camera on each stack. Switching happens in three ways: a cut, a timed blend that flies the
 * stack's own interpolation camera from the old pose to the new one, or a fade that hands colour
 * and timing to screen-fade hooks and waits for them to finish. A frame is simulated as
 * UpdateActiveCameras followed by Update, and that order decides on which frame a blend ends.
 * Camera elements register a camera under an id in a table with a fixed number of slots. Invalid
 * ids, null cameras, unknown stacks and destroyed cameras are all expected to be refused or
 * reported through the Debug error count rather than crash.
 */
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/CameraStack.h"
#include "Library/Util/Color.h"
#include "Tests/Library/Graphics/Camera/CameraTestSupport.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CameraElement;

namespace {

// Two cameras: A at the origin looking along +z with a narrow lens, B at (10, 0, 0) looking
// along +x with a wide one.
class CameraSwitchTest : public CameraTest {
protected:
    // Both cameras are registered on stack 0, but neither is active until a test activates one.
    void SetUp() override {
        CameraTest::SetUp();
        manager->AddCamera(&a.camera, "A", 0);
        manager->AddCamera(&b.camera, "B", 0);
    }

    // Both cameras move with the manager as a game state's camera step moves them.
    void Frame(float dt) {
        // Cameras are moved before the manager's own update, so a blend can end in the same frame
        // whose camera update completes its time.
        manager->UpdateActiveCameras(dt);
        manager->Update(dt);
    }

    // Halfway through a blend the lens is expected to be the mean of these values: 1.5, 2 and 200.
    LookingCamera a{Vector3::ZERO, Vector3(0.0f, 0.0f, 5.0f), 1.0f, 1.0f, 100.0f};
    LookingCamera b{Vector3(10.0f, 0.0f, 0.0f), Vector3(20.0f, 0.0f, 0.0f), 2.0f, 3.0f, 300.0f};
};

TEST_F(CameraSwitchTest, ASecondCameraUnderAnIdInUseIsNotRegistered) {
    Camera other;
    const int errors = Debug::Instance()->GetErrorCount();
    // Reusing id "A" counts one Debug error and leaves the second camera unregistered, so it
    // cannot become active, while "A" still names the first camera.
    manager->AddCamera(&other, "A", 0);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_FALSE(manager->SetActiveCamera(&other, false, 0.0f, 0));
    ASSERT_TRUE(manager->SetActiveCamera(String("A"), false, 0.0f, 0));
    EXPECT_EQ(manager->GetActiveCamera(0), &a.camera);
}

TEST_F(CameraSwitchTest, OnlyRegisteredCamerasBecomeActive) {
    Camera stranger;
    EXPECT_FALSE(manager->SetActiveCamera(&stranger, false, 0.0f, 0));
    // A null pointer and an unknown id fail in the same way as an unregistered camera, and no
    // camera or id is set active afterwards.
    EXPECT_FALSE(manager->SetActiveCamera(static_cast<Camera*>(nullptr), false, 0.0f, 0));
    EXPECT_FALSE(manager->SetActiveCamera(String("C"), false, 0.0f, 0));
    EXPECT_EQ(manager->GetActiveCamera(0), nullptr);
    EXPECT_EQ(manager->GetActiveCameraId(0), String());
}

TEST_F(CameraSwitchTest, WithNothingActiveABlendIsACut) {
    // Asking for a blend with no camera active gives a plain cut: nothing animates and B is active
    // at once.
    ASSERT_TRUE(manager->SetActiveCamera(&b.camera, true, 1.0f, 0));
    EXPECT_FALSE(manager->IsAnimating(0));
    EXPECT_EQ(manager->GetActiveCamera(0), &b.camera);
    EXPECT_EQ(manager->GetActiveCameraId(0), String("B"));
}

// A time that is not a number would otherwise start a blend that never ends.
TEST_F(CameraSwitchTest, ABlendOfNoTimeIsACut) {
    // Zero, negative and NaN times each give a cut, and a following frame leaves B active.
    for (const float time : {0.0f, -1.0f, std::nanf("")}) {
        ASSERT_TRUE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
        ASSERT_TRUE(manager->SetActiveCamera(&b.camera, true, time, 0));
        EXPECT_FALSE(manager->IsAnimating(0)) << time;
        EXPECT_EQ(manager->GetActiveCamera(0), &b.camera) << time;
        Frame(0.1f);
        EXPECT_EQ(manager->GetActiveCamera(0), &b.camera) << time;
    }
}

TEST_F(CameraSwitchTest, TheNewCameraReplacesTheActiveOne) {
    ASSERT_TRUE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
    ASSERT_TRUE(manager->SetActiveCamera(&b.camera, false, 0.0f, 0));
    EXPECT_EQ(manager->GetActiveCamera(0), &b.camera);
    // Removing the active camera leaves the stack with none; a second removal of the same camera
    // answers false.
    EXPECT_TRUE(manager->RemoveCamera(&b.camera, 0));
    EXPECT_EQ(manager->GetActiveCamera(0), nullptr);
    EXPECT_FALSE(manager->RemoveCamera(&b.camera, 0));
}

// One second in four frames: the stack's own camera stands in until the manager's first
// update after a second of camera updates, and it flies from A to B.
TEST_F(CameraSwitchTest, ABlendFliesTheStacksOwnCamera) {
    ASSERT_TRUE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
    ASSERT_TRUE(manager->SetActiveCamera(&b.camera, true, 1.0f, 0));
    // During the blend the active camera is the stack's interpolation camera under
    // "AnimatedCamId", while GetActiveCameraIgnore reports the target B.
    Camera* const flying = manager->GetActiveCamera(0);
    ASSERT_NE(flying, nullptr);
    EXPECT_STREQ(flying->GetName(), "InterpolationCamera");
    EXPECT_EQ(manager->GetActiveCameraId(0), String("AnimatedCamId"));
    EXPECT_EQ(manager->GetActiveCameraIgnore(0), &b.camera);
    // It holds A's pose at once.
    ExpectNear(flying->position, Vector3::ZERO);
    ExpectNear(flying->direction, Vector3::Z_AXIS);

    Frame(0.25f);
    Frame(0.25f);
    EXPECT_TRUE(manager->IsAnimating(0));
    // After two frames of 0.25 s the blend is at its half way: position (5, 0, 0), a direction
    // midway between +z and +x, and a lens of fov 1.5, near 2 and far 200 with the window's 640 /
    // 448 aspect.
    ExpectNear(flying->position, Vector3(5.0f, 0.0f, 0.0f));
    ExpectNear(flying->direction, Vector3(std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)));
    Matrix4 halfWay;
    halfWay.BuildPerspective(1.5f, 640.0f / 448.0f, 2.0f, 200.0f, true);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(flying->projectionMatrix.entry[i], halfWay.entry[i], 1e-5f) << i;
    }
    // After 0.75 s the interpolation camera is still active and B is still the target.
    Frame(0.25f);
    EXPECT_EQ(manager->GetActiveCamera(0), flying);
    EXPECT_EQ(manager->GetActiveCameraIgnore(0), &b.camera);
    // The frame whose camera update completes the second ends the blend in its own update.
    Frame(0.25f);
    EXPECT_FALSE(manager->IsAnimating(0));
    EXPECT_EQ(manager->GetActiveCamera(0), &b.camera);
    EXPECT_EQ(manager->GetActiveCameraId(0), String("B"));
}

// The target keeps moving during the blend, and the blend follows it.
TEST_F(CameraSwitchTest, TheBlendFollowsAMovingTarget) {
    ASSERT_TRUE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
    ASSERT_TRUE(manager->SetActiveCamera(&b.camera, true, 1.0f, 0));
    // B moves after the blend starts; the halfway position of 10 is the midpoint between A at 0
    // and B's new place at 20, so the blend uses the target's pose as it stands during the blend.
    b.look.position = Vector3(20.0f, 0.0f, 0.0f);
    b.look.target = Vector3(30.0f, 0.0f, 0.0f);
    Frame(0.25f);
    Frame(0.25f);
    ExpectNear(manager->GetActiveCamera(0)->position, Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(CameraSwitchTest, RemovingACameraOfABlendEndsTheBlend) {
    ASSERT_TRUE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
    {
        // C is destroyed at the end of this block while its blend is running, and the test expects
        // that to end the blend and leave nothing active.
        LookingCamera c(Vector3(0.0f, 5.0f, 0.0f), Vector3::ZERO);
        manager->AddCamera(&c.camera, "C", 0);
        ASSERT_TRUE(manager->SetActiveCamera(&c.camera, true, 1.0f, 0));
        ASSERT_TRUE(manager->IsAnimating(0));
    }
    EXPECT_FALSE(manager->IsAnimating(0));
    EXPECT_EQ(manager->GetActiveCamera(0), nullptr);
    // A later frame does not bring back any camera.
    Frame(0.25f);
    EXPECT_EQ(manager->GetActiveCamera(0), nullptr);
}

TEST_F(CameraSwitchTest, UpdatingMovesTheActiveCameraOnly) {
    ASSERT_TRUE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
    // Both look targets move, but UpdateActiveCameras moves only A, the active camera; B keeps its
    // place at (10, 0, 0).
    a.look.position = Vector3(0.0f, 3.0f, 0.0f);
    b.look.position = Vector3(0.0f, 7.0f, 0.0f);
    manager->UpdateActiveCameras(0.1f);
    ExpectNear(a.camera.position, Vector3(0.0f, 3.0f, 0.0f));
    ExpectNear(b.camera.position, Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(CameraSwitchTest, StacksThatDoNotExistAnswerNone) {
    ASSERT_TRUE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
    // Stacks 1, -1 and 4 do not exist: the queries answer null, switching and removal answer
    // false, and a fade request does nothing.
    for (const int stack : {1, -1, 4}) {
        EXPECT_EQ(manager->GetActiveCamera(stack), nullptr) << stack;
        EXPECT_EQ(manager->GetActiveCameraIgnore(stack), nullptr) << stack;
        EXPECT_FALSE(manager->SetActiveCamera(&a.camera, false, 0.0f, stack)) << stack;
        EXPECT_FALSE(manager->RemoveCamera(&a.camera, stack)) << stack;
        manager->FadeActiveCamera(&b.camera, 1.0f, Color::BLACK, stack);
    }
    // Stack 0 is not touched by the calls on the other stack numbers.
    Frame(0.1f);
    EXPECT_EQ(manager->GetActiveCamera(0), &a.camera);
    // After Exit there are no stacks, so every query answers none and a frame still runs without
    // failing.
    manager->Exit();
    EXPECT_EQ(manager->GetStackCount(), 0);
    EXPECT_EQ(manager->GetActiveCamera(0), nullptr);
    EXPECT_FALSE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
    Frame(0.1f);
}

// Resets the recorded fade calls and the finished flag before installing the recording hooks, then
// starts every test with A active.
class FadedSwitchTest : public CameraSwitchTest {
protected:
    void SetUp() override {
        CameraSwitchTest::SetUp();
        RecordedFades::calls.clear();
        RecordedFades::finished = false;
        manager->SetScreenFadeHooks(RecordedFades::Hooks());
        ASSERT_TRUE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
    }
};

TEST_F(FadedSwitchTest, SwitchesWithoutABlendOnceTheScreenIsCovered) {
    // The 2-second fade is recorded as fades over 1 second each, with the red colour between them;
    // the camera does not switch yet.
    manager->FadeActiveCamera(&b.camera, 2.0f, Color(1.0f, 0.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(RecordedFades::calls, (std::vector<std::string>{"fade 0.000000 over 1.000000", "colour 1.000000 0.000000 0.000000",
                                                              "fade 0.000000 over 1.000000"}));
    RecordedFades::calls.clear();
    // While the hooks report the fade as unfinished, frames keep A active and make no fade calls.
    Frame(0.5f);
    EXPECT_EQ(manager->GetActiveCamera(0), &a.camera);
    EXPECT_TRUE(RecordedFades::calls.empty());

    // Once the hooks report finished, the next frame cuts to B without a blend and makes one more
    // fade call.
    RecordedFades::finished = true;
    Frame(0.5f);
    EXPECT_EQ(manager->GetActiveCamera(0), &b.camera);
    EXPECT_FALSE(manager->IsAnimating(0));
    EXPECT_EQ(RecordedFades::calls, (std::vector<std::string>{"fade 1.000000 over 1.000000"}));

    // Done: the next frames switch nothing and fade nothing.
    RecordedFades::calls.clear();
    // The pending switch is used up: a later cut to A stays in place and makes no further fade
    // calls.
    manager->SetActiveCamera(&a.camera, false, 0.0f, 0);
    Frame(0.5f);
    EXPECT_EQ(manager->GetActiveCamera(0), &a.camera);
    EXPECT_TRUE(RecordedFades::calls.empty());
}

TEST_F(FadedSwitchTest, WithoutAFaderTheSwitchWaitsOneUpdate) {
    // With empty hooks there is nothing to wait for, but the switch still happens only on the next
    // frame, not inside the FadeActiveCamera call.
    manager->SetScreenFadeHooks(ScreenFadeHooks());
    manager->FadeActiveCamera(&b.camera, 0.0f, Color::BLACK, 0);
    EXPECT_EQ(manager->GetActiveCamera(0), &a.camera);
    Frame(0.0f);
    EXPECT_EQ(manager->GetActiveCamera(0), &b.camera);
}

TEST_F(FadedSwitchTest, StartingAgainForgetsAPendingSwitch) {
    manager->FadeActiveCamera(&b.camera, 2.0f, Color::BLACK, 0);
    // Init drops the pending switch, so even a finished fade leaves A active.
    manager->Init();
    RecordedFades::finished = true;
    Frame(0.5f);
    EXPECT_EQ(manager->GetActiveCamera(0), &a.camera);
}

// Builds distinct non-null pointer values from n; the tests only pass them to the manager and
// compare them.
CameraElement* Element(int n) {
    return reinterpret_cast<CameraElement*>(static_cast<std::uintptr_t>(0x1000 + n * 16));
}

TEST_F(CameraSwitchTest, CameraElementsAreFoundAndActivatedByTheirId) {
    LookingCamera pre(Vector3(0.0f, 2.0f, -5.0f), Vector3::ZERO);
    // The element's camera is registered under the element's id, so that id can be activated like
    // a camera id.
    manager->AddCameraElement(Element(1), &pre.camera, "PreRaceCamera");
    EXPECT_TRUE(manager->HasCameraElement("PreRaceCamera"));
    EXPECT_EQ(manager->GetCameraElement("PreRaceCamera"), Element(1));
    EXPECT_FALSE(manager->HasCameraElement("PostRaceCamera"));
    EXPECT_EQ(manager->GetCameraElement("PostRaceCamera"), nullptr);
    ASSERT_TRUE(manager->SetActiveCamera(String("PreRaceCamera"), false, 0.0f, 0));
    EXPECT_EQ(manager->GetActiveCamera(0), &pre.camera);

    // Removing an unknown id leaves the others in place; removing the active element's id also
    // deactivates its camera.
    manager->RemoveCameraElement("PostRaceCamera");
    EXPECT_TRUE(manager->HasCameraElement("PreRaceCamera"));
    manager->RemoveCameraElement("PreRaceCamera");
    EXPECT_FALSE(manager->HasCameraElement("PreRaceCamera"));
    EXPECT_EQ(manager->GetActiveCamera(0), nullptr);
    EXPECT_FALSE(manager->SetActiveCamera(String("PreRaceCamera"), false, 0.0f, 0));
}

// A registration without a camera is refused and reported, so activating its id switches to
// nothing instead of crashing; a camera element keeps its place in the table.
TEST_F(CameraSwitchTest, NoCameraIsRegistered) {
    ASSERT_TRUE(manager->SetActiveCamera(&a.camera, false, 0.0f, 0));
    const int errors = Debug::Instance()->GetErrorCount();
    // Each null camera counts one Debug error; neither id can be activated, by cut or by blend,
    // and A stays active.
    manager->AddCamera(nullptr, "Nothing", 0);
    manager->AddCameraElement(Element(2), nullptr, "EmptyElement");
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 2);
    for (const char* id : {"Nothing", "EmptyElement"}) {
        EXPECT_FALSE(manager->SetActiveCamera(String(id), false, 0.0f, 0)) << id;
        EXPECT_FALSE(manager->SetActiveCamera(String(id), true, 1.0f, 0)) << id;
        EXPECT_EQ(manager->GetActiveCamera(0), &a.camera) << id;
    }
    // The element itself is still stored even though it has no camera, and it can be removed by
    // its id.
    EXPECT_EQ(manager->GetCameraElement("EmptyElement"), Element(2));
    manager->RemoveCameraElement("EmptyElement");
    EXPECT_FALSE(manager->HasCameraElement("EmptyElement"));
    EXPECT_EQ(manager->GetActiveCamera(0), &a.camera);
}

TEST_F(CameraSwitchTest, ALevelWithTooManyCameraElementsIsReportedNotFatal) {
    std::vector<std::unique_ptr<Camera>> cameras;
    // Fills every element slot, using the slot number as the id.
    for (unsigned int n = 0; n < CameraManager::CAMERA_ELEMENT_SLOTS; ++n) {
        cameras.push_back(std::make_unique<Camera>());
        manager->AddCameraElement(Element(static_cast<int>(n)), cameras.back().get(), String(static_cast<int>(n)));
    }
    Camera extra;
    const int errors = Debug::Instance()->GetErrorCount();
    // One element past the last slot counts a Debug error and is neither stored nor registered as
    // a camera, while the last slot's entry ("63") remains.
    manager->AddCameraElement(Element(99), &extra, "Extra");
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_FALSE(manager->HasCameraElement("Extra"));
    EXPECT_FALSE(manager->SetActiveCamera(&extra, false, 0.0f, 0));
    EXPECT_TRUE(manager->HasCameraElement("63"));
    // All elements are removed while their cameras still exist, so the manager holds none of them
    // after the test.
    for (unsigned int n = 0; n < CameraManager::CAMERA_ELEMENT_SLOTS; ++n) {
        manager->RemoveCameraElement(String(static_cast<int>(n)));
    }
}

}  // namespace
