// The bobsled state's scene: the discipline's and the event's objects, the HUD, the effects
// around the sled and the drawing.
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"

#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCharacter.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/GameElements/PositionElement.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/HudTextFormat.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/ScreenShakeSettings.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/TrailFx.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/MatrixStack.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Input/InputController.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Vector4.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The state updates and draws these elements itself.
constexpr auto DRIVEN_STATUS =
    static_cast<GameElement::StatusFlag>(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER);
// The name under which the event's cast holds the race camera.
constexpr const char* CAMERA_NAME = "BobsleddingCamera";
// Bones of the rider's skeleton: the centre of gravity feeds the speed lines, and the two runners
// feed the carving spray.
constexpr const char* LOOK_BONE = "bindRig1:bjCOG";
constexpr const char* LEFT_RUNNER_BONE = "bindRig1:bjLSled";
constexpr const char* RIGHT_RUNNER_BONE = "bindRig1:bjRSled";
// The key under which the postgame cutscene receives the rider.
constexpr const char* CURRENT_PLAYER = "CurrentPlayer";
// Room for the final time's text, terminator included.
constexpr int TIME_TEXT_ROOM = 64;
// The motion blur's mask starts in the middle of the screen at half its size.
constexpr float MASK_START = 0.5f;
constexpr float MASK_SIZE = 0.5f;
// The motion blur and the shake take their strength from the point a little above the sled.
constexpr float BLUR_POINT_HEIGHT = 0.15f;
// The title line of the HUD (kept empty).
constexpr float TITLE_SCALE = 1.2f;
// Anchored at the top centre: 512 wide, starting 256 left of the centre.
const FRect TITLE_RECT(-256.0f, 90.0f, 512.0f, 128.0f);
// Horizontally centred, FINAL_TIME_Y below the top.
const Vector2 FINAL_TIME_POSITION(0.0f, BobsleddingState::FINAL_TIME_Y);
// Below 1, so light steering already sprays visibly: steer 0.5 gives about 0.57.
constexpr float CARVING_EXPONENT = 0.8f;

void SetFaderNow(Fader& fader, float value) { fader.SetFade(value); }

}  // namespace

// Creates the discipline's objects and adds each to the discipline cast under its name.
// LoadCastSettings comes last, so the file fills every member added before it.
void BobsleddingState::InitGameCast() {
    Cast* const cast = disciplineCast;
    settings = AddCastMember(cast, new BobsleddingSettings(), "Settings");
    settingsWbc = AddCastMember(cast, new BobsleddingSettings(), "SettingsBalanceBoard");
    characterController = AddCastMember(cast, new BobsleddingCharacterController(), "CharacterController");
    // The cast neither updates nor draws the sled; Render and the physics do.
    characterController->SetStatus(DRIVEN_STATUS, true);
    characterController->FillTransparentObjects();
    light = AddCastMember(cast, new Light(), "Light");
    light->Enable(true);
    motionBlurSettings = AddCastMember(cast, new MotionBlurSettings(), "MotionBlurSettings");
    screenShakeSettings = AddCastMember(cast, new ScreenShakeSettings(), "ScreenShakeSettings");
    trailFx = AddCastMember(cast, new TrailFx(TrailFx::TRAILTYPE_BOB, false), "TrailFx");
    speedLine = AddCastMember(cast, new SpeedLine(), "SpeedLine");
    // Layer 0 starts fully visible, layer 1 hidden.
    speedLine->SetBaseAlpha(1.0f, 0);
    speedLine->SetBaseAlpha(0.0f, 1);
    carvingFx = AddCastMember(cast, new CarvingFx(), "CarvingFx");
    crashParticleSystem = AddCastMember(cast, new FastParticleSystem(), "CrashParticleSystem");
    // The spark emitter's parent is no cast member: Sparks moves it to the sled at each crash, and
    // DestroyEvent deletes it.
    particleParent = new PositionElement();
    crashParticleSystem->parent = particleParent;
    // Drawn with the transparent objects rather than in Render.
    transparentObjects.push_back(crashParticleSystem);
    LoadCastSettings(cast);
}

void BobsleddingState::LoadEvent() {
    // Track and ideal line belong to the event's cast and are driven by the state. The ideal line
    // is tied to the track's spline.
    raceTrack = AddCastMember(eventCast, new EditableSplineElement(), "RaceTrack");
    raceTrack->SetStatus(DRIVEN_STATUS, true);
    idealLine = AddCastMember(eventCast, new CourseMarker(), "IdealLine");
    idealLine->SetStatus(DRIVEN_STATUS, true);
    idealLine->parentSpline = raceTrack;
    // The controller follows the sled along the track and the ideal line. DestroyEvent destroys
    // the camera and then only clears this pointer.
    cameraController = new BobsleddingCameraController(characterController, raceTrack, idealLine);
    camera = DisciplineHelper::CreateCamera(CAMERA_NAME, cameraController, perspectiveController, eventCast);
    // Loaded only after the members exist; the event's sound cast is loaded too.
    LoadCastSettings(eventCast);
    LoadCastSettings(eventSfxCast);
}

void BobsleddingState::DestroyEvent() {
    // The camera and its controller go first, before the track and line they were given are
    // deleted.
    DisciplineHelper::DestroyCamera(camera, true);
    cameraController = nullptr;
    // Each leaves its cast before deletion, so the cast holds no deleted member.
    ForgetMember(eventCast, raceTrack);
    ForgetMember(eventCast, idealLine);
    delete raceTrack;
    raceTrack = nullptr;
    delete idealLine;
    idealLine = nullptr;
    // Though InitGameCast made the spark system, it goes with the event: first out of the
    // transparent list and the discipline cast, then deleted with its parent.
    transparentObjects.erase(std::remove(transparentObjects.begin(), transparentObjects.end(), crashParticleSystem),
                             transparentObjects.end());
    ForgetMember(disciplineCast, crashParticleSystem);
    delete crashParticleSystem;
    crashParticleSystem = nullptr;
    delete particleParent;
    particleParent = nullptr;
}

// Each object leaves the cast before it goes, so that no cast keeps a deleted member.
void BobsleddingState::DestroyGameCast() {
    Object* const members[] = {characterController, light, motionBlurSettings, screenShakeSettings, trailFx,
                               speedLine, carvingFx, settings, settingsWbc};
    for (Object* const member : members) {
        ForgetMember(disciplineCast, member);
    }
    delete characterController;
    characterController = nullptr;
    delete light;
    light = nullptr;
    delete motionBlurSettings;
    motionBlurSettings = nullptr;
    delete screenShakeSettings;
    screenShakeSettings = nullptr;
    delete trailFx;
    trailFx = nullptr;
    delete speedLine;
    speedLine = nullptr;
    delete carvingFx;
    carvingFx = nullptr;
    delete settings;
    settings = nullptr;
    delete settingsWbc;
    settingsWbc = nullptr;
}

void BobsleddingState::InitImageSpace() {
    ImageSpaceParameters* const image = VisualFxImageSpace::Instance()->params;
    if (image == nullptr) {
        return;
    }
    // Blur starts off and centred; UpdateImageSpaceFx moves the mask onto the sled later.
    image->SetMotionBlurIntensity(0.0f, 0.0f);
    if (image->local != nullptr) {
        // Without local parameters, only the shared blur values are set.
        image->local->useMotionBlurMask = true;
    }
    image->SetMotionBlurMaskPosition(Vector2(MASK_START, MASK_START));
    image->SetMotionBlurMaskSize(MASK_SIZE);
}

void BobsleddingState::InitHud() {
    if (hud == nullptr) {
        return;
    }
    // The player HUD without the boost bar.
    hudPlayer = hud->ShowPlayerHud(true);
    if (hudPlayer != nullptr) {
        hudPlayer->ShowBoostBar(false);
    }
    // The first call returns the timer kept in hudTime; the second hides it again.
    hudTime = hud->ShowTimer(true);
    hud->ShowTimer(false);
    hudTitle = hud->AddText("", Align2d::ANCHOR_TOP_CENTER, TITLE_RECT);
    if (hudTitle != nullptr) {
        hudTitle->SetStyle(TITLE_SCALE, HudText::FOREGROUND, HudItem::ALIGN_MIDDLE_CENTER, HudText::EFFECT_SHADOW);
    }
    hudCountdown = hud->ShowCountdown(false);
    hudMap = hud->ShowMap(false);
    // The map draws the race track's spline, so LoadEvent must have run first.
    if (hudMap != nullptr && raceTrack != nullptr) {
        hudMap->Init(raceTrack->GetSpline(), hudMapSettings, false);
    }
}

bool BobsleddingState::GetBoneMatrix(const char* name, Matrix4& matrix) const {
    const BobsleddingCharacter* const rider = characterController != nullptr ? characterController->GetCharacter() : nullptr;
    // GetModel is not const, hence the cast.
    GrannyModel* const model = rider != nullptr ? const_cast<BobsleddingCharacter*>(rider)->GetModel() : nullptr;
    const GrannySkeleton* const skeleton = model != nullptr ? model->GetSkeleton() : nullptr;
    // A missing rider, model, skeleton or bone all end in false, and matrix is left untouched.
    const int bone = skeleton != nullptr ? skeleton->FindBone(name, -1) : -1;
    if (bone < 0) {
        return false;
    }
    rider->GetBoneMatrix(bone, matrix, true);
    return true;
}

// The speed lines stream past the rider's centre of gravity.
void BobsleddingState::UpdateSpeedLines(float deltaTime) {
    if (speedLine == nullptr) {
        return;
    }
    Matrix4 bone;
    if (GetBoneMatrix(LOOK_BONE, bone)) {
        // The bone's origin in the world.
        speedLine->UpdateAtLookPosition(bone * Vector3::ZERO);
    }
    speedLine->speed = currentSpeed;
    speedLine->Update(deltaTime);
}

bool BobsleddingState::ProjectToMask(const Camera* view, const Vector3& point, Vector2& mask) {
    if (view == nullptr) {
        return false;
    }
    const Vector4 projected = (view->viewMatrix * view->projectionMatrix) * Vector4(point.x, point.y, point.z, 1.0f);
    if (projected.w == 0.0f) {
        return false;
    }
    // Maps clip space -1..1 to 0..1, with y flipped so 0 is the top: a point at the screen centre
    // gives (0.5, 0.5), and one past an edge is clamped onto it.
    mask = Vector2(std::clamp(0.5f * (1.0f + projected.x / projected.w), 0.0f, 1.0f),
                   std::clamp(0.5f * (1.0f - projected.y / projected.w), 0.0f, 1.0f));
    return true;
}

void BobsleddingState::UpdateImageSpaceFx() {
    ImageSpaceParameters* const image = VisualFxImageSpace::Instance()->params;
    if (image == nullptr || characterController == nullptr) {
        return;
    }
    Vector2 mask;
    const Vector3 point = characterController->GetPosition() + Vector3(0.0f, BLUR_POINT_HEIGHT, 0.0f);
    // Without an active camera or a projection, the mask keeps its last place and the blur its
    // last strength.
    if (motionBlurSettings != nullptr && ProjectToMask(CameraManager::Instance()->GetActiveCamera(0), point, mask)) {
        image->SetMotionBlurMaskPosition(mask);
        image->SetMotionBlurIntensity(motionBlurSettings->GetInterpolatedStrength(currentSpeed), 0.0f);
        image->SetMotionBlurMaskSize(motionBlurSettings->maskSize);
    }
    // Shake runs only in the race; any other phase sets both values to 0 each frame.
    const bool shaking = screenShakeSettings != nullptr && screenShakeSettings->isEnabled && phase == PHASE_GAME;
    SetShake(shaking ? screenShakeSettings->GetInterpolatedStrength(currentSpeed) : 0.0f,
             shaking ? screenShakeSettings->GetInterpolatedOpacity(currentSpeed) : 0.0f);
}

void BobsleddingState::SetShake(float strength, float opacity) {
    ImageSpaceParameters* const image = VisualFxImageSpace::Instance()->params;
    if (image == nullptr || image->local == nullptr) {
        return;
    }
    SetFaderNow(image->local->shakeStrength, strength);
    SetFaderNow(image->local->shakeOpacity, opacity);
}

void BobsleddingState::StopImageSpaceFx() {
    ImageSpaceParameters* const image = VisualFxImageSpace::Instance()->params;
    if (image != nullptr) {
        image->SetMotionBlurIntensity(0.0f, 0.0f);
    }
    if (screenShakeSettings != nullptr && screenShakeSettings->isEnabled) {
        SetShake(0.0f, 0.0f);
    }
}

void BobsleddingState::UpdateTrail(float deltaTime) {
    if (characterController == nullptr) {
        return;
    }
    const Matrix4& sled = characterController->GetMatrix();
    if (trailFx != nullptr) {
        const TrailFx::TrailSettings& trail = trailFx->GetTrailSettings();
        // The trail spans width w across the sled, centred at offset o on its local x: w 0.6 and o
        // 0 give points at x -0.3 and 0.3.
        const float w = trail.size.x;
        const float o = trail.offset.x;
        trailFx->UpdateTrailData(0, sled * Vector3(o - 0.5f * w, 0.0f, 0.0f), sled * Vector3(o + 0.5f * w, 0.0f, 0.0f),
                                 1.0f);
        trailFx->SetMatrix(sled);
        trailFx->Update(deltaTime);
    }
    UpdateCarving(deltaTime);
}

// Ice sprays off the runner on the inside of the steer, the more the slower the sled and the
// harder the steer.
void BobsleddingState::UpdateCarving(float deltaTime) {
    const BobsleddingSettings* const values = GetSettings();
    if (carvingFx == nullptr || values == nullptr) {
        return;
    }
    const float s = InputController::Instance()->ReadInput(BobsleddingInputMapper::INPUT_STEER, PlayerRemote());
    const float a = carvingFx->zOffset.x;
    const float b1 = carvingFx->xOffset.x;
    const float b2 = carvingFx->xOffset.y;
    const float h = carvingFx->shearFactor;
    // t runs 0.5..1 with the steer's size and tilts the spray's direction.
    const float t = 0.5f + 0.5f * std::fabs(s);
    Matrix4 bone;
    // Positive steer takes the left runner and mirrors the offsets and direction through side -1.
    const bool left = s > 0.0f;
    if (GetBoneMatrix(left ? LEFT_RUNNER_BONE : RIGHT_RUNNER_BONE, bone)) {
        const float side = left ? -1.0f : 1.0f;
        const Vector3 p0 = bone * Vector3(side * a, 0.0f, side * b1);
        const Vector3 p1 = bone * Vector3(side * a, 0.0f, side * b2);
        const Vector3 ahead = left ? Vector3(1.0f - t, t, -h) : Vector3(-(1.0f - t), -t, h);
        Vector3 direction = bone * ahead - bone * Vector3::ZERO;
        direction.Normalize();
        float alpha = 0.0f;
        if (phase == PHASE_GAME) {
            // slow is 1 at minSpeed and 0 at maxSpeed. Halfway in speed with steer 0.5, alpha is
            // 0.5·0.57 ≈ 0.29. Outside the race alpha is 0.
            const float slow = 1.0f - DisciplineHelper::Stretch(currentSpeed, values->minSpeed, values->maxSpeed, 0.0f, 1.0f);
            alpha = slow * std::pow(std::fabs(s), CARVING_EXPONENT);
        }
        carvingFx->UpdateFxData(p0, p1, direction, alpha);
    }
    // Runs even without the bone, so spray already out keeps moving.
    carvingFx->Update(deltaTime);
}

bool BobsleddingState::Render() {
    // Nothing of the sled is drawn if the base render fails.
    if (!DisciplineState::Render()) {
        return false;
    }
    if (idealLine != nullptr) {
        const float g = currentGreenValue;
        // g 0 gives (1, 0.5, 0.5), reddish; g 1 gives (0.5, 1, 0.5), greenish. Alpha stays 0.75.
        idealLine->color = Color(1.0f - 0.5f * g, 0.5f + 0.5f * g, 0.5f, 0.75f);
        idealLine->Render();
    }
    if (characterController != nullptr) {
        characterController->RenderShadow();
        characterController->Render();
    }
    for (RenderObject* const effect : {static_cast<RenderObject*>(trailFx), static_cast<RenderObject*>(speedLine),
                                       static_cast<RenderObject*>(carvingFx)}) {
        if (effect != nullptr) {
            effect->Render();
        }
    }
    RenderReflection();
    RenderRaceTime();
    return true;
}

// The sled once more, mirrored in the ice under it and faint.
void BobsleddingState::RenderReflection() {
    const BobsleddingSettings* const values = GetSettings();
    if (values == nullptr || !values->useReflection || characterController == nullptr) {
        return;
    }
    CharacterModel* const model = characterController->GetCharacter()->characterModel;
    RenderStatesBuffer states;
    // The mirror reverses the triangles' winding, so culling is set and locked for the mirrored
    // draw and restored afterwards.
    states.Set(RenderStates::CULLING, 1);
    StatesCache::Lock(RenderStates::CULLING, 0);
    const Matrix4& sled = characterController->GetMatrix();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    // Mirrors world positions through the plane of the sled's origin and its local x and z axes,
    // flipping its up axis.
    graphics->SetMatrix(sled.Inverse() * Matrix4::CreateScale(Vector3(1.0f, -1.0f, 1.0f)) * sled, MATRIXSTACK_WORLD);
    if (model != nullptr) {
        // Faint for the mirrored draw, then back to opaque for the normal one.
        model->SetOpacity(values->reflectionOpacity);
    }
    characterController->Render();
    if (model != nullptr) {
        model->SetOpacity(1.0f);
    }
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    StatesCache::Unlock(RenderStates::CULLING, 0);
    states.Reset();
}

void BobsleddingState::RenderRaceTime() {
    if (hudTime != nullptr) {
        hudTime->SetTime(raceTime);
    }
}

void BobsleddingState::RenderFinalScore(float alpha) {
    int parts[3] = {};
    // Splits the time into the three whole numbers the text format fills.
    DisciplineHelper::GetTimeString(raceTime, parts[0], parts[1], parts[2]);
    const char* const format = TextManager::Instance()->GetText(FINAL_TIME_TEXT, 0);
    char text[TIME_TEXT_ROOM];
    // The format is data: only its whole-number conversions are filled.
    if (!HudTextFormat::FormatIntegers(format, parts, 3, text, sizeof(text))) {
        Warning("BobsleddingState: text %d is no format of minutes, seconds and hundredths\n", FINAL_TIME_TEXT);
    }
    Hud::RenderHudText(text, FINAL_TIME_POSITION, Align2d::ANCHOR_TOP_CENTER,
                       static_cast<Hud::TextColor>(postGameHudColor), 1.0f, alpha);
}

void BobsleddingState::BindRiderToCutscene() {
    if (postRaceCutscene != nullptr && characterController != nullptr) {
        // The cutscene gets the rider under the key it looks up.
        postRaceCutscene->Set(CURRENT_PLAYER, characterController->GetCharacter());
    }
}
