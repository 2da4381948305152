/*
 * Checks the camera itself: reading position and axes back from a view matrix, handing both
 * matrices to the GraphicsManager, the order in which the view and projection controllers run,
 * activation, clip and lens queries, serialisation, and leaving the stack when the camera is
 * destroyed. A logging controller that writes its calls into a shared log shows the order of calls
 * and what each controller sees at the time it is called. The stack tests use the fixture's
 * manager on stack 0.
 */
#include "Library/Graphics/Camera/OrthogonalController.h"
#include "Tests/Library/Graphics/Camera/CameraTestSupport.h"
#include "Tests/Library/Graphics/KeySerializer.h"

#include <string>
#include <vector>

namespace {

// Records its calls into a shared log, with the camera's position at the time.
class LoggingController : public CameraController {
public:
    // The log is shared and owned by the caller, so two controllers can write into one sequence.
    LoggingController(std::vector<std::string>* log, const char* name) : log(log), name(name) {}
    void Apply(Camera* camera) override {
        log->push_back(name + " apply");
        // Takes the view matrix from the GraphicsManager at the time of the call, which shows
        // whether the camera set it before calling the controllers.
        viewAtApply = GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_VIEW);
        (void)camera;
    }
    void Update(float, Camera* camera) override {
        log->push_back(name + " update");
        // Records the position as the camera holds it when this controller runs; with moves set,
        // the view translation of -4 makes the camera read back a position of +4.
        positionAtUpdate = camera->position;
        if (moves) {
            camera->viewMatrix.SetTranslation(-4.0f, 0.0f, 0.0f);
        }
    }
    void OnActivated(Camera* previous) override {
        log->push_back(name + " activated");
        activatedFrom = previous;
    }
    void Serialize(Serializer* serializer, const char* section) override {
        // The section is named after the controller, so the serialised output shows which
        // controller wrote it.
        serializer->Section(name.c_str(), section);
        serializer->SectionEnd();
    }

    std::vector<std::string>* log;
    std::string name;
    bool moves = false;
    Vector3 positionAtUpdate;
    Matrix4 viewAtApply;
    Camera* activatedFrom = nullptr;
};

using BaseCameraTest = CameraTest;

// A camera with a logging controller in each place.
class LoggedCameraTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        camera.SetViewController(&view);
        camera.SetProjectionController(&projection);
    }

    std::vector<std::string> log;
    LoggingController view{&log, "view"};
    LoggingController projection{&log, "projection"};
    Camera camera;
};

// A camera at (3, 4, 5) looking along +x: its right axis is -z in a left-handed world.
TEST_F(BaseCameraTest, ThePlaceAndAxesAreReadBackFromTheView) {
    Matrix4 view;
    view.BuildLookAt(Vector3(3.0f, 4.0f, 5.0f), Vector3(10.0f, 4.0f, 5.0f), Vector3::Y_AXIS);
    BaseCamera camera;
    camera.SetViewMatrix(view);
    ExpectNear(camera.position, Vector3(3.0f, 4.0f, 5.0f));
    ExpectNear(camera.direction, Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(camera.up, Vector3(0.0f, 1.0f, 0.0f));
    ExpectNear(camera.right, Vector3(0.0f, 0.0f, -1.0f));

    const Matrix4 world = camera.GetTransformation();
    ExpectNear(world.GetRight(), camera.right);
    ExpectNear(world.GetUp(), camera.up);
    ExpectNear(world.GetDir(), camera.direction);
    ExpectNear(world.GetTranslation(), camera.position);
    // The world matrix undoes the view.
    ExpectNear((world * view).GetTranslation(), Vector3::ZERO);
}

TEST_F(BaseCameraTest, ANewCameraHasNoPlaceYet) {
    BaseCamera camera;
    // Before any view matrix is set, position and all three axes are zero vectors, not a default
    // orientation.
    ExpectNear(camera.position, Vector3::ZERO);
    ExpectNear(camera.direction, Vector3::ZERO);
    ExpectNear(camera.up, Vector3::ZERO);
    ExpectNear(camera.right, Vector3::ZERO);
}

TEST_F(LoggedCameraTest, ApplyHandsBothMatricesToTheGraphicsManagerBeforeTheControllers) {
    camera.viewMatrix.BuildTranslation(1.0f, 2.0f, 3.0f);
    camera.projectionMatrix.BuildScale(2.0f, 2.0f, 1.0f);
    camera.Apply();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    ExpectNear(graphics->GetMatrix(MATRIXSTACK_VIEW).GetTranslation(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(graphics->GetMatrix(MATRIXSTACK_PROJECTION)[0][0], 2.0f);
    // The view controller saw the new translation during Apply, so the matrices reach the
    // GraphicsManager before any controller runs.
    ExpectNear(view.viewAtApply.GetTranslation(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"view apply", "projection apply"}));
    // Sets the GraphicsManager singleton back to identity so the matrices set here do not reach
    // later tests.
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_VIEW);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_PROJECTION);
}

// The projection is computed after the view's new matrix has been read back.
TEST_F(LoggedCameraTest, UpdateRunsTheViewFirstAndReadsItsMatrixBack) {
    view.moves = true;
    camera.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"view update", "projection update"}));
    // The projection controller already sees +4, read back from the view controller's -4
    // translation, so the position is read back between the two updates.
    ExpectNear(projection.positionAtUpdate, Vector3(4.0f, 0.0f, 0.0f));
    ExpectNear(camera.position, Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(LoggedCameraTest, ActivationReachesBothControllers) {
    Camera previous;
    camera.OnActivated(&previous);
    EXPECT_EQ(log, (std::vector<std::string>{"view activated", "projection activated"}));
    EXPECT_EQ(view.activatedFrom, &previous);
    EXPECT_EQ(projection.activatedFrom, &previous);
}

// Switching on the stack hands the new camera the one that was active, none the first time.
TEST_F(LoggedCameraTest, TheStackTellsTheCameraItActivatesWhichWasActive) {
    Camera first;
    manager->AddCamera(&first, "first", 0);
    manager->AddCamera(&camera, "logged", 0);
    // Pre-set to a non-null value, so the check below proves that the first activation overwrites
    // it with null.
    view.activatedFrom = &first;
    ASSERT_TRUE(manager->SetActiveCamera(&camera, false, 0.0f, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"view activated", "projection activated"}));
    EXPECT_EQ(view.activatedFrom, nullptr);

    ASSERT_TRUE(manager->SetActiveCamera(&first, false, 0.0f, 0));
    log.clear();
    // Activating by id also hands over the camera that was active before.
    ASSERT_TRUE(manager->SetActiveCamera(String("logged"), false, 0.0f, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"view activated", "projection activated"}));
    EXPECT_EQ(view.activatedFrom, &first);
    EXPECT_EQ(projection.activatedFrom, &first);
}

TEST_F(CameraTest, ClipDistancesComeFromAPerspectiveOrElseAnOrthogonalLens) {
    std::vector<std::string> log;
    PerspectiveController perspective(1.2f, 1.5f, 3.0f, 300.0f);
    OrthogonalController orthogonal(10.0f, 8.0f, 0.5f, 50.0f);
    LoggingController other(&log, "other");
    struct Case {
        const char* name;
        CameraController* lens;
        float nearClip;
        float farClip;
        float fov;
        float aspect;
    };
    // Each case gives the expected near, far, fov and aspect; the -7 and -8 start values show that
    // a lens other than these two, or no lens, leaves the outputs untouched.
    const Case cases[] = {
        {"perspective", &perspective, 3.0f, 300.0f, 1.2f, 1.5f},
        {"orthogonal", &orthogonal, 0.5f, 50.0f, 1.0f, 1.0f},
        {"other", &other, -7.0f, -8.0f, 1.0f, 1.0f},
        {"none", nullptr, -7.0f, -8.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.SetProjectionController(c.lens);
        float nearClip = -7.0f;
        float farClip = -8.0f;
        camera.GetNearFarDistance(nearClip, farClip);
        EXPECT_EQ(nearClip, c.nearClip) << c.name;
        EXPECT_EQ(farClip, c.farClip) << c.name;
        EXPECT_EQ(camera.GetFov(), c.fov) << c.name;
        EXPECT_EQ(camera.GetAspect(), c.aspect) << c.name;
    }
}

TEST_F(LoggedCameraTest, SerialisesEachPresentControllerUnderOneName) {
    camera.SetViewController(nullptr);
    KeySerializer writer(true);
    camera.Serialize(&writer, "Camera");
    // Each controller that is present is written after a "Camera Controller" key, view before
    // projection; a null view controller writes nothing.
    EXPECT_EQ(writer.log, (std::vector<std::string>{"[Camera", "Camera Controller", "[projection", "]", "]"}));

    camera.SetViewController(&view);
    KeySerializer both(true);
    camera.Serialize(&both, "Camera");
    EXPECT_EQ(both.log, (std::vector<std::string>{"[Camera", "Camera Controller", "[view", "]", "Camera Controller",
                                                  "[projection", "]", "]"}));
}

TEST_F(CameraTest, ADestroyedCameraLeavesTheDefaultStack) {
    {
        Camera camera;
        manager->AddCamera(&camera, "Short-lived", 0);
        ASSERT_TRUE(manager->SetActiveCamera(&camera, false, 0.0f, 0));
        ASSERT_EQ(manager->GetActiveCamera(0), &camera);
    }
    EXPECT_EQ(manager->GetActiveCamera(0), nullptr);
    EXPECT_FALSE(manager->SetActiveCamera(String("Short-lived"), false, 0.0f, 0));
}

}  // namespace
