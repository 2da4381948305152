/*
 * Checks that DisciplineHelper::CreateCamera names a camera, gives it the passed view controller,
 * registers it with the camera manager and, when a cast is given, adds the controller to that cast
 * under the camera's name. It also checks that DestroyCamera unregisters the camera, nulls the
 * caller's pointer and deletes the controller only when asked. WatchedController reports its own
 * deletion through a bool the test owns, and IsRegistered probes the manager by trying to activate
 * a camera by name.
 */
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/CastMember.h"
#include "Tests/Library/Main/CastTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A view controller that tells the test when it is deleted.
class WatchedController : public CameraController {
public:
    explicit WatchedController(bool& deleted) : deleted(deleted) {}
    ~WatchedController() override { deleted = true; }
    void Update(float /*deltaTime*/, Camera* /*camera*/) override {}

private:
    // Referenced, not owned: the bool must outlive the controller, which holds here because each
    // test declares it before the controller.
    bool& deleted;
};

bool IsRegistered(const char* name) {
    // The tests read a true result from activation by name as the camera being known to the
    // manager under that name.
    return CameraManager::Instance()->SetActiveCamera(name, false, 0.0f, 0);
}

class DisciplineCameraTest : public CastTestBase {
protected:
    // One projection shared by the cameras each test creates; it lives as long as the fixture.
    PerspectiveController perspective{1.0f, 4.0f / 3.0f, 1.0f, 3000.0f};
};

TEST_F(DisciplineCameraTest, ACreatedCameraIsRegisteredAndItsViewControllerJoinsTheCast) {
    Cast* const cast = manager->CreateCast("Level", "", Cast::GROUP_GAMESTATE);
    bool controllerDeleted = false;
    auto* view = new WatchedController(controllerDeleted);
    Camera* camera = DisciplineHelper::CreateCamera("Chase camera", view, &perspective, cast);
    ASSERT_NE(camera, nullptr);
    EXPECT_STREQ(camera->GetName(), "Chase camera");
    EXPECT_EQ(camera->GetViewController(), view);
    EXPECT_TRUE(IsRegistered("Chase camera"));
    const CastMember* const member = cast->FindMember("Chase camera", 0);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->object, view);

    // Deleting the view controller takes it out of the cast first: no cast keeps a deleted
    // member.
    DisciplineHelper::DestroyCamera(camera, true);
    // DestroyCamera takes the pointer by reference and sets it to nullptr.
    EXPECT_EQ(camera, nullptr);
    EXPECT_TRUE(controllerDeleted);
    EXPECT_EQ(cast->FindMember(view), nullptr);
    EXPECT_FALSE(IsRegistered("Chase camera"));
}

TEST_F(DisciplineCameraTest, DestroyingACameraCanKeepItsViewController) {
    bool controllerDeleted = false;
    // This controller lives on the stack, so DestroyCamera is told not to delete it.
    WatchedController view(controllerDeleted);
    // With a null cast the camera is created without its controller joining any cast.
    Camera* camera = DisciplineHelper::CreateCamera("Replay camera", &view, &perspective, nullptr);
    DisciplineHelper::DestroyCamera(camera, false);
    EXPECT_EQ(camera, nullptr);
    EXPECT_FALSE(controllerDeleted);
    EXPECT_FALSE(IsRegistered("Replay camera"));

    Camera* none = nullptr;
    // A null camera is accepted and stays null, even with deletion asked.
    DisciplineHelper::DestroyCamera(none, true);
    EXPECT_EQ(none, nullptr);
}

} // namespace
