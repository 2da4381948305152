/*
 * Sets up a light, a look-at view and a perspective lens at construction. Build writes the sample
 * character into a fresh temporary folder, points the disc root there, loads the model and its two
 * animations and registers the camera. RenderFrame advances and draws the model, and Release
 * undoes Build: it removes the camera, drops the model and technique, shuts the model runtime down
 * and deletes the folder. Build starts with Release, so a second Build begins from scratch.
 */
#include "Tools/SkinnedDemo/DemoCharacter.h"

#include "Console/dvd/DVD.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Math/Math.h"
#include "Tools/SampleDisc/SampleCharacter.h"

#include <cstdlib>
#include <string>

namespace {

// The same camera stack is used to register, activate, look up and remove the camera.
constexpr int STACK = 0;
// The same ambient color goes to the light and to the per-frame render states.
const Color AMBIENT(0.35f, 0.35f, 0.4f, 1.0f);

}  // namespace

DemoCharacter::DemoCharacter() : lens(Math::PI * 0.3f, 1.0f, 0.5f, 100.0f) {
    sun.Enable(true);
    sun.SetType(Light::LIGHTTYPE_DIRECTIONAL);
    sun.direction = Vector3(-0.7f, -0.4f, 0.5f);
    sun.direction.Normalize();
    sun.SetDiffuse(Color(1.0f, 0.95f, 0.85f, 1.0f));
    sun.SetAmbient(AMBIENT);
    view.position = Vector3(5.0f, 1.6f, 0.0f);
    view.target = Vector3(0.0f, 1.3f, 0.0f);
    camera.SetViewController(&view);
    camera.SetProjectionController(&lens);
}

DemoCharacter::~DemoCharacter() { Release(); }

bool DemoCharacter::Build() {
    Release();
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is kept in a
    // writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "skinned-demo-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    // disc is set as soon as the folder exists, so Release deletes it even when a later step
    // fails.
    disc = pattern;
    std::string error;
    if (!SampleCharacter::Write(disc, error)) {
        return false;
    }
    DVDSetRoot(disc.c_str());
    // These shortcuts resolve prefixes such as <CP>, used in the load paths below, against the
    // disc root.
    FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    FileSystem::Instance()->SetShortcut("<PP>", "wii", false);
    Granny* const granny = Granny::Instance();
    granny->Init();
    if (granny->Load("<CP>/Characters/SampleSkier.gr2", "<CP>/Characters/Textures", 0) == nullptr ||
        granny->LoadAnimation("<CP>/Characters/Animations/Idle.gr2") == nullptr ||
        granny->LoadAnimation("<CP>/Characters/Animations/Move.gr2") == nullptr) {
        return false;
    }
    GrannyModelTemplate* const modelTemplate = granny->GetModelTemplate(SampleCharacter::MODEL_NAME);
    if (modelTemplate == nullptr) {
        return false;
    }
    model.reset(modelTemplate->InstantiateModel());
    model->SynchronizeAnimationTrackersWithModelTemplate();
    AnimationTracker* const move = model->GetAnimationTracker("Move");
    AnimationTracker* const idle = model->GetAnimationTracker("Idle");
    if (move == nullptr || idle == nullptr) {
        return false;
    }
    move->SetLoopCount(0);
    move->StartForward();
    idle->SetLoopCount(0);
    // Both animations loop, with Idle blended in at a quarter weight under Move.
    idle->SetWeight(0.25f);
    idle->StartForward();
    technique = std::make_unique<BlendTechnique>(true, true, false, false, false);
    camera.Update(0.0f);
    CameraManager::Instance()->AddCamera(&camera, CAMERA, STACK);
    CameraManager::Instance()->SetActiveCamera(&camera, false, 0.0f, STACK);
    return true;
}

void DemoCharacter::Release() {
    CameraManager::Instance()->RemoveCamera(&camera, STACK);
    model.reset();
    technique.reset();
    // Only after Build has made a folder does this shut the model runtime down and clear the disc
    // root; errors while deleting are ignored.
    if (!disc.empty()) {
        Granny::Instance()->Exit();
        DVDSetRoot(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(disc, ignored);
        disc.clear();
    }
}

void DemoCharacter::RenderFrame(int) {
    // Nothing is drawn until Build has instantiated the model.
    if (model == nullptr) {
        return;
    }
    // Each call advances by FRAME_TIME; the frame number is not used.
    model->Update(FRAME_TIME);
    CameraManager* const cameras = CameraManager::Instance();
    cameras->Update(FRAME_TIME);
    if (Camera* const active = cameras->GetActiveCamera(STACK)) {
        active->Apply();
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetActiveLight(0, &sun);
    RenderStatesBuffer lit;
    lit.Set(RenderStates::LIGHTING, 1);
    lit.Set(RenderStates::AMBIENT, AMBIENT);
    // The technique's pass sets up the texture stages the meshes' materials feed.
    RenderStatesBuffer passStates;
    technique->Begin(&passStates);
    technique->Pass(0, &passStates);
    model->Render(technique.get());
    technique->End();
    passStates.Reset();
    lit.Reset();
    // Light 0 is cleared so the sun is not left active after this draw.
    graphics->SetActiveLight(0, nullptr);
}
