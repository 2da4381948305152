/*
 * Owns the menu's 3D character: a CharacterModel with its animation library, a perspective camera
 * blended between a body view and a face view, and a light. Init builds and registers them, and
 * Exit, which the destructor also runs, removes and frees them. Each Update turns rotation input
 * into a spin speed, moves the camera blend, sends the model back to idle when another animation
 * runs out, and applies the Y rotation before updating the model. Changing the looks or the
 * character type removes the animation library first, and Resync adds it back, resynchronizes the
 * model and starts idle.
 */
#include "Game/GameStates/MainMenu/CharacterDisplay.h"

#include "Console/gx/GX.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Input/InputController.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>

namespace {

// The aspect the camera is built with. RenderFramed can rebuild the projection with another
// aspect.
constexpr float ASPECT = 1.333f;
constexpr float NEAR_CLIP = 0.1f;
constexpr float FAR_CLIP = 3000.0f;
// An animation with less left than this has run out.
constexpr float ANIMATION_END = 0.001f;
// How long the model settles after a change of looks before it is first drawn.
constexpr float OPTIONS_SETTLE_TIME = 0.01f;

float MoveToward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

CharacterDisplay::~CharacterDisplay() {
    Exit();
}

// Both camera sections are nested inside the settings section, hence three SectionEnd calls.
void CharacterDisplay::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("CustomizationSettings", section);
    serializer->Update("Max Rotation Speed", &maxRotationSpeed);
    serializer->Update("Rotation Acceleration", &rotationAcceleration);
    serializer->Section("FullbodyCam", "FullbodyCam");
    serializer->Update("CamPos", &lookAtBodyPos);
    serializer->Update("CamTarget", &lookAtBodyTarget);
    serializer->SectionEnd();
    serializer->Section("FaceCam", "FaceCam");
    serializer->Update("CamPos", &lookAtFacePos);
    serializer->Update("CamTarget", &lookAtFaceTarget);
    serializer->SectionEnd();
    serializer->SectionEnd();
}

void CharacterDisplay::Init(Cast* cast) {
    perspectiveController = new PerspectiveController(fieldOfView, ASPECT, NEAR_CLIP, FAR_CLIP);
    lookAtController = new LookAtController();
    // The camera starts on the body pose and becomes the active camera.
    lookAtController->position = lookAtBodyPos;
    lookAtController->target = lookAtBodyTarget;
    lookAtController->up = Vector3(0.0f, 1.0f, 0.0f);
    camera = new Camera();
    camera->SetProjectionController(perspectiveController);
    camera->SetViewController(lookAtController);
    CameraManager* const cameras = CameraManager::Instance();
    cameras->AddCamera(camera, CAMERA_NAME, 0);
    cameras->SetActiveCamera(camera, false, 0.0f, 0);
    TechniqueManager::Instance()->Init();
    // The model is created before AddLibrary, which attaches the library to the model's scene.
    character = new CharacterModel(CHARACTER_SNOWBOARDING, false, false);
    character->SetEnhancedFaceLighting(true);
    AddLibrary();
    light = new Light();
    if (cast != nullptr) {
        // The light joins a cast only when one is given. Exit finds the cast again from the light.
        cast->AddMember(light, LIGHT_MEMBER, false, false);
    }
    light->Enable(true);
    CastManager::Instance()->LoadAllSettings(Cast::GROUP_GAMESTATE);
    ImageSpaceParameters* const imageSpace = VisualFxImageSpace::Instance()->params;
    if (imageSpace != nullptr && imageSpace->local != nullptr) {
        imageSpace->SetMotionBlurIntensity(0.0f, 0.0f);
        imageSpace->local->useMotionBlurMask = true;
        imageSpace->SetMotionBlurMaskPosition(Vector2(0.5f, 0.5f));
        imageSpace->SetMotionBlurMaskSize(0.5f);
    }
}

// Safe to call twice: what is gone is null.
void CharacterDisplay::Exit() {
    // Returns early only when both the model and the camera are null. Every pointer is nulled
    // after its delete.
    if (character == nullptr && camera == nullptr) {
        return;
    }
    // The library is removed while the model still exists, because RemoveLibrary stops the model's
    // active sequence.
    RemoveLibrary();
    delete character;
    character = nullptr;
    if (camera != nullptr) {
        CameraManager::Instance()->RemoveCamera(camera, 0);
    }
    delete camera;
    camera = nullptr;
    delete perspectiveController;
    perspectiveController = nullptr;
    delete lookAtController;
    lookAtController = nullptr;
    if (Cast* const cast = CastManager::Instance()->FindCastFromObject(light)) {
        cast->RemoveMember(light);
    }
    delete light;
    light = nullptr;
    // Pairs with the TechniqueManager Init call in Init.
    TechniqueManager::Instance()->Exit();
}

void CharacterDisplay::AddLibrary() {
    AnimationSystem::Instance()->AddLibrary(LIBRARY_FILE, animLibName.c_str(),
                                            character != nullptr ? character->GetScene() : nullptr);
}

void CharacterDisplay::RemoveLibrary() {
    AnimationSystem* const animations = AnimationSystem::Instance();
    GrannyModel* const model = character != nullptr ? character->GetBaseModel() : nullptr;
    if (model != nullptr && animations->GetActiveSequence(model) != nullptr) {
        animations->StopSequence(model, nullptr, nullptr);
    }
    animations->RemoveLibrary(animLibName.c_str());
}

// A direction of 0 or more lowers the speed and a negative one raises it, each by deltaTime *
// rotationAcceleration, clamped to ±maxRotationSpeed. With acceleration 6 and a delta of 1/30,
// each call changes the speed by 0.2. The flag set here keeps SlowDown from running on the next
// Update.
void CharacterDisplay::Rotate(int direction, float deltaTime) {
    if (direction >= 0) {
        rotationSpeed = std::max(rotationSpeed - deltaTime * rotationAcceleration, -maxRotationSpeed);
        rightInput = true;
    } else {
        rotationSpeed = std::min(rotationSpeed + deltaTime * rotationAcceleration, maxRotationSpeed);
        leftInput = true;
    }
}

void CharacterDisplay::Update(float deltaTime) {
    if (!isActive) {
        return;
    }
    if (acceptUserInput) {
        ReadRotationInput(deltaTime);
    }
    // The speed eases toward zero only when no Rotate call came since the last Update, whether
    // from input or from messages. The flags are cleared right after, so every frame needs fresh
    // input.
    if (!leftInput && !rightInput) {
        SlowDown(deltaTime);
    }
    leftInput = rightInput = false;
    characterRotationY += deltaTime * rotationSpeed;
    UpdateCamera(deltaTime);
    if (light != nullptr) {
        light->Update(deltaTime);
    }
    // Any animation other than idle goes back to idle once it ends.
    if (state != STATE_IDLE && HasAnimationRunOut()) {
        Idle();
    }
    if (character != nullptr) {
        Matrix4 rotation(Matrix4::IDENTITY);
        rotation.BuildRotationY(characterRotationY);
        character->SetMatrix(rotation);
        character->Update(deltaTime);
    }
    // The image-space effects are updated only while the display is active.
    VisualFxImageSpace::Instance()->Update(deltaTime);
}

void CharacterDisplay::ReadRotationInput(float deltaTime) {
    const InputController* const input = InputController::Instance();
    if (input->ReadInput(ACTION_ROTATE_LEFT, -1) != 0.0f) {
        Rotate(-1, deltaTime);
    }
    if (input->ReadInput(ACTION_ROTATE_RIGHT, -1) != 0.0f) {
        Rotate(+1, deltaTime);
    }
}

void CharacterDisplay::SlowDown(float deltaTime) {
    // Eases the spin speed toward zero at the same rate it speeds up, without overshooting past
    // zero.
    rotationSpeed = MoveToward(rotationSpeed, 0.0f, deltaTime * rotationAcceleration);
}

// An ease-in-out blend between the body and the face view.
void CharacterDisplay::UpdateCamera(float deltaTime) {
    const float target = isFaceCamera ? 1.0f : 0.0f;
    // The clamp keeps the blend in 0..1. A full swing between the views takes 1 /
    // CAMERA_BLEND_SPEED seconds.
    cameraInterpolation = std::clamp(MoveToward(cameraInterpolation, target, CAMERA_BLEND_SPEED * deltaTime), 0.0f, 1.0f);
    const float t = cameraInterpolation;
    // Smoothstep: t 0.5 gives 0.5 and t 0.25 gives 0.15625, so the camera starts and stops slowly.
    const float s = (3.0f - 2.0f * t) * t * t;
    if (lookAtController != nullptr) {
        lookAtController->position = lookAtBodyPos * (1.0f - s) + lookAtFacePos * s;
        lookAtController->target = lookAtBodyTarget * (1.0f - s) + lookAtFaceTarget * s;
    }
    CameraManager* const cameras = CameraManager::Instance();
    cameras->UpdateActiveCameras(deltaTime);
    cameras->Update(deltaTime);
    if (Camera* const active = cameras->GetActiveCamera(0)) {
        active->Apply();
    }
}

// With no model the animation never counts as run out, so Update does not idle it. No active
// sequence counts as run out. A sequence that is not an Animation never does.
bool CharacterDisplay::HasAnimationRunOut() const {
    GrannyModel* const model = character != nullptr ? character->GetBaseModel() : nullptr;
    if (model == nullptr) {
        return false;
    }
    const AnimationSequence* const active = AnimationSystem::Instance()->GetActiveSequence(model);
    if (active == nullptr) {
        return true;
    }
    const auto* const animation = dynamic_cast<const Animation*>(active);
    return animation != nullptr && animation->GetRemainingTime() < ANIMATION_END;
}

void CharacterDisplay::Render() {
    if (!isActive || character == nullptr) {
        return;
    }
    // GXDrawDone waits for the GX pipeline to finish, both before and after the character is
    // drawn.
    GXDrawDone();
    if (renderSilhouette) {
        character->RenderSilhouette();
    } else {
        GraphicsManager::Instance()->SetActiveLight(0, light);
        character->Render();
    }
    GXDrawDone();
}

void CharacterDisplay::RenderFramed(float aspect) {
    if (!isActive || character == nullptr) {
        return;
    }
    if (camera != nullptr && perspectiveController != nullptr && aspect > 0.0f) {
        // Only the projection is rebuilt with the given aspect, keeping the controller's field of
        // view and clip planes. An aspect of zero or less keeps the current projection.
        camera->projectionMatrix.BuildPerspective(perspectiveController->fov, aspect, perspectiveController->nearClip,
                                                  perspectiveController->farClip, true);
        camera->Apply();
    }
    Render();
}

const char* CharacterDisplay::AnimationName(const char* male, const char* female) const {
    return currentOptions.gender == CustomizationOptions::GENDER_FEMALE ? female : male;
}

void CharacterDisplay::PlayAnimation(const char* male, const char* female, IdleState next) {
    GrannyModel* const model = character != nullptr ? character->GetBaseModel() : nullptr;
    if (model != nullptr) {
        // The female sequence name is used only for GENDER_FEMALE.
        AnimationSystem::Instance()->PlaySequence(animLibName.c_str(), AnimationName(male, female), model);
    }
    // The state is set even when there is no model to play on.
    state = next;
}

void CharacterDisplay::Idle() {
    PlayAnimation("idle", "idleF", STATE_IDLE);
}

void CharacterDisplay::TouchBody() {
    PlayAnimation("body", "bodyF", STATE_BODY);
}

CharacterType CharacterDisplay::GetCharacterType() const {
    return character != nullptr ? character->GetCharacterType() : CHARACTER_SNOWBOARDING;
}

void CharacterDisplay::SetCurrentOptions(const CustomizationOptions& options) {
    // The library is removed before the avatar is rebuilt, and Resync adds it back.
    RemoveLibrary();
    currentOptions = options;
    if (character != nullptr) {
        character->UpdateAvatar(options);
        Resync(false, OPTIONS_SETTLE_TIME);
    }
}

void CharacterDisplay::SetCharacterType(CharacterType type) {
    RemoveLibrary();
    if (character != nullptr) {
        character->SwitchType(type);
        // A type switch turns equipment on and settles for zero time. A look change keeps
        // equipment off and settles for OPTIONS_SETTLE_TIME.
        Resync(true, 0.0f);
    }
}

// Needs a non-null character, which both callers check. The model's animation trackers and render
// order are resynced to its new template before idle starts and the model is updated once by
// settleTime.
void CharacterDisplay::Resync(bool equipment, float settleTime) {
    AddLibrary();
    character->EnableEquipment(equipment);
    character->EnableHeadGear(false);
    if (GrannyModel* const model = character->GetBaseModel()) {
        model->SynchronizeAnimationTrackersWithModelTemplate();
        model->UpdateRenderOrder();
    }
    Idle();
    character->Update(settleTime);
}
