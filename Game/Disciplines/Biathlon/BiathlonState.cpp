/*
 * Builds the biathlon race, draws its overlays and tears it down. OnInit adds the input settings,
 * picks an input mapper and requests the HUD elements. InitGameCast then creates the course,
 * skier, logic, both character controllers, cameras and effects as cast members, loads all casts,
 * and collects the level's triggers and shooting areas; OnInit ends by checking the race files and
 * resetting the game. The HUD pointers, the perspective controller and the shooting-area vector
 * are shared with the logic and the controllers, so the init order matters. Exit undoes the setup:
 * members leave their casts before they are deleted, and the base state's Exit runs last.
 */
#include "Game/Disciplines/Biathlon/BiathlonState.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonCourse.h"
#include "Game/Disciplines/Biathlon/BiathlonInputMapper.h"
#include "Game/Disciplines/Biathlon/BiathlonInputMapperWbc.h"
#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonTrigger.h"
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"
#include "Game/Disciplines/RaceFiles.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudBalanceIndicator.h"
#include "Game/Hud/HudBullets.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudIngameTutorial.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudPulseIndicator.h"
#include "Game/Hud/HudRythmIndicator.h"
#include "Game/Hud/HudShootingInfo.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/World.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/MusicChannel.h"
#include "Library/Sound/MusicPlayer.h"

#include <cstdio>

namespace {

// The configuration and the events start the race by its class name.
const FactoryRegister<GameState, BiathlonState> stateRegister(BiathlonState::CLASS_NAME);

// The motion blur's mask starts in the middle of the screen at half its size.
constexpr float MASK_START = 0.5f;
constexpr float MASK_SIZE = 0.5f;

}  // namespace

BiathlonState::BiathlonState() = default;

BiathlonState::~BiathlonState() = default;

bool BiathlonState::OnInit() {
    // Created first because both input mappers in InitInput are constructed with these settings.
    inputSettings = AddCastMember(disciplineSettingsCast, new BiathlonInputSettings(), BiathlonInputSettings::MEMBER_NAME);
    InitInput();
    // Must run before InitGameCast, which hands hudIngameTutorial, hudRythmIndicator and
    // hudBalanceIndicator to the logic and the skiing controller; without a HUD they receive null.
    InitHud();
    InitGameCast();
    // Without a perspective controller, defaultFov keeps its initial 0.
    if (perspectiveController != nullptr) {
        defaultFov = perspectiveController->fov;
    }
    if (hudMap != nullptr) {
        // Needs the course that InitGameCast created and loaded; the map is built from its spline.
        hudMap->Init(course->GetSplineElement()->GetSpline(), hudMapSettings, false);
    }
    // Comes after InitGameCast, because InitImageSpace reads motionBlurSettings, which is created
    // there.
    InitImageSpace();
    // The stream is stopped right after creation; Exit stops it again and destroys it.
    ambienceStream = MusicPlayer::Instance()->CreateAudioStream(AMBIENCE_STREAM);
    if (ambienceStream != nullptr) {
        ambienceStream->Stop();
    }
    // Runs after LoadCasts and course->CheckUsable, so IsUsable reflects the loaded course.
    RequireRaceFiles();
    ResetGame(true);
    return true;
}

// The skier travels along the event's course line to the finish: without one it never moves.
void BiathlonState::RequireRaceFiles() const {
    RaceFiles::ReportMissingSettings(disciplineCast);
    RaceFiles::RequireGround(World::Instance()->activeLevel);
    if (course == nullptr || !course->IsUsable()) {
        RaceFiles::Stop(RaceFiles::EventFile(eventCast), "it holds no course line");
    }
    RaceFiles::RequireAnimations(character);
}

// The board kicks with the skier's weight while it is in play, else the remote's swing.
void BiathlonState::InitInput() {
    if (BalanceBoardInput::Instance()->IsActivated()) {
        inputMapper = new BiathlonInputMapperWbc(inputSettings);
    } else {
        inputMapper = new BiathlonInputMapper(inputSettings);
    }
    // Registered here; Exit unregisters and deletes it.
    InputController::Instance()->RegisterInputMapper(inputMapper);
}

void BiathlonState::InitHud() {
    if (hud == nullptr) {
        return;
    }
    hud->AddMenu(HUD_MENU);
    hudTimer = hud->ShowTimer(false);
    hudPlayer = hud->ShowPlayerHud(false);
    if (hudPlayer != nullptr) {
        hudPlayer->ShowBoostBar(false);
    }
    hudPulse = hud->ShowPulseIndicator(false);
    hudBullets = hud->ShowBullets(false);
    hudMap = hud->ShowMap(false);
    hudRythmIndicator = hud->ShowRythmIndicator(false);
    hudShootingInfo = hud->ShowShootingInfo(false);
    hudIngameTutorial = hud->ShowIngameTutorial(false);
    hudBalanceIndicator = hud->ShowBalanceIndicator(false);
    hudCountdown = hud->ShowCountdown(true);
}

void BiathlonState::InitImageSpace() {
    VisualFxImageSpace* const imageSpace = VisualFxImageSpace::Instance();
    imageSpace->SetMotionBlurMaskTexture(motionBlurSettings->maskName);
    // With no params object the mask texture is still set, but no intensity, mask position or size
    // is.
    if (ImageSpaceParameters* const image = imageSpace->params; image != nullptr) {
        image->SetMotionBlurIntensity(0.0f, 0.0f);
        if (image->local != nullptr) {
            image->local->useMotionBlurMask = true;
        }
        image->SetMotionBlurMaskPosition(Vector2(MASK_START, MASK_START));
        image->SetMotionBlurMaskSize(MASK_SIZE);
    }
}

void BiathlonState::InitGameCast() {
    course = AddCastMember(eventCast, new BiathlonCourse(), "Course");
    character = AddCastMember(disciplineCast, new BiathlonCharacter(), "Character");
    // The logic is not a cast member: the state owns it and deletes it in DestroyGameCast.
    logic = new BiathlonLogic(this, character, course);
    logic->Init();
    logic->AddSettingsToCast(disciplineSettingsCast);
    logic->tutorial = hudIngameTutorial;
    // Points at the state's own vector, which CollectSections fills later in this method, so the
    // logic sees every range once init is done.
    logic->shootingAreas = &shootingAreas;
    skiingController = AddCastMember(disciplineCast,
                              new BiathlonSkiingCharacterController(character, logic, course, hudRythmIndicator,
                                                                    hudBalanceIndicator),
                              "SkiingController");
    skiingController->AddSettingsToCast(disciplineSettingsCast);
    // Appends the controller's transparent objects to the state's list; DestroyGameCast refills a
    // local list the same way to remove exactly these.
    skiingController->FillTransparentObjects(transparentObjects);
    shootingController = AddCastMember(disciplineCast,
                                new BiathlonShootingCharacterController(character, logic, perspectiveController),
                                "ShootingController");
    crosshair = AddCastMember(disciplineCast, new ShootingCrosshair(), "Crosshair");
    motionBlurSettings = AddCastMember(disciplineCast, new MotionBlurSettings(), "MotionBlurSettings");
    // The race starts with the skiing controller active.
    ChangeCharacterController(skiingController);
    // Slot 0 is the skiing camera and slot 1 the shooting camera; the camera created below starts
    // with slot 0.
    camControllers[0] = AddCastMember(disciplineSettingsCast, new BiathlonSkiingCameraController(character),
                               "CameraControllerSkiing");
    camControllers[1] = AddCastMember(disciplineSettingsCast, new BiathlonShootingCameraController(character),
                               "CameraControllerShooting");
    speedLine = AddCastMember(disciplineCast, new SpeedLine(), "SpeedLine");
    camera = DisciplineHelper::CreateCamera(CAMERA_NAME, camControllers[0], perspectiveController, nullptr);
    light = AddCastMember(disciplineCast, new Light(), "Light");
    light->Enable(true);
    // Loads after every member is added, so each one gets its stored settings; CheckUsable and
    // CollectSections need the loaded data.
    LoadCasts();
    course->CheckUsable();
    CollectSections();
}

void BiathlonState::LoadCasts() {
    LoadCastSettings(disciplineCast);
    LoadCastSettings(disciplineSettingsCast);
    LoadCastSettings(eventCast);
    LoadCastSettings(eventSfxCast);
}

// The level's sections in cast order; a range for every shooting section, in order.
void BiathlonState::CollectSections() {
    // Without an event cast no triggers or areas are collected, and GetShootingAreaPosition
    // returns the origin for every index.
    if (eventCast == nullptr) {
        return;
    }
    int ranges = 0;
    for (unsigned int i = 0; i < eventCast->GetMemberCount(); ++i) {
        // Members that are not triggers are skipped; triggers keep cast order in the skiing
        // controller's list.
        auto* const trigger = dynamic_cast<BiathlonTrigger*>(eventCast->GetMember(i)->object);
        if (trigger == nullptr) {
            continue;
        }
        skiingController->triggers.push_back(trigger);
        if (trigger->type == BiathlonTrigger::TYPE_SHOOTING) {
            ++ranges;
        }
    }
    char name[32];
    // Example: two shooting triggers look up "ShootingArea0" and "ShootingArea1"; the 32-byte
    // buffer holds the prefix and any int.
    for (int i = 0; i < ranges; ++i) {
        std::snprintf(name, sizeof(name), "ShootingArea%d", i);
        const CastMember* const member = eventCast->FindMember(name, 0);
        auto* const area = member != nullptr ? dynamic_cast<BiathlonShootingArea*>(member->object) : nullptr;
        // A missing or wrongly typed area is still pushed as null, so entry i stays range i.
        if (area == nullptr) {
            Warning("Missing ShootingArea Element!\n");
        }
        shootingAreas.push_back(area);
    }
}

bool BiathlonState::Exit() {
    // The game cast goes first; the input mapper is unregistered before it is deleted.
    DestroyGameCast();
    if (inputMapper != nullptr) {
        InputController::Instance()->UnregisterInputMapper(inputMapper);
        delete inputMapper;
        inputMapper = nullptr;
    }
    // Removed from the settings cast before deletion, as in DestroyGameCast.
    ForgetMember(disciplineSettingsCast, inputSettings);
    delete inputSettings;
    inputSettings = nullptr;
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Stop();
    if (ambienceStream != nullptr) {
        ambienceStream->Stop();
        MusicPlayer::Instance()->DestroyAudioStream(ambienceStream);
    }
    // The areas are event cast members and are not deleted here; only the pointers are dropped.
    shootingAreas.clear();
    return DisciplineState::Exit();
}

void BiathlonState::DestroyGameCast() {
    if (skiingController != nullptr) {
        std::vector<RenderAble*> mine;
        // Rebuilds the list the controller added in InitGameCast; std::erase removes every equal
        // entry from transparentObjects.
        skiingController->FillTransparentObjects(mine);
        for (RenderAble* const own : mine) {
            std::erase(transparentObjects, own);
        }
    }
    DisciplineHelper::DestroyCamera(camera, false);
    // All members leave their casts before any of them is deleted below.
    ForgetMember(eventCast, course);
    Object* const members[] = {character, skiingController, shootingController, crosshair,
                               motionBlurSettings, speedLine, light};
    for (Object* const member : members) {
        ForgetMember(disciplineCast, member);
    }
    ForgetMember(disciplineSettingsCast, camControllers[0]);
    ForgetMember(disciplineSettingsCast, camControllers[1]);
    if (logic != nullptr) {
        // The settings objects inside the logic and the skiing controller are taken out of the
        // settings cast before their owners are deleted.
        ForgetMember(disciplineSettingsCast, &logic->settings);
    }
    if (skiingController != nullptr) {
        ForgetMember(disciplineSettingsCast, &skiingController->settings);
    }
    // Deleting a null pointer does nothing, so a partly built cast is torn down the same way.
    delete logic;
    logic = nullptr;
    delete course;
    course = nullptr;
    delete light;
    light = nullptr;
    for (BiathlonCameraController*& controller : camControllers) {
        delete controller;
        controller = nullptr;
    }
    delete crosshair;
    crosshair = nullptr;
    delete skiingController;
    skiingController = nullptr;
    delete shootingController;
    shootingController = nullptr;
    // Cleared along with the controllers it may point to.
    activeController = nullptr;
    delete character;
    character = nullptr;
    delete motionBlurSettings;
    motionBlurSettings = nullptr;
    delete speedLine;
    speedLine = nullptr;
}

Vector3 BiathlonState::GetShootingAreaPosition(int index) const {
    // Example: with two areas, index 2, index -1, or an index whose area is null all give
    // Vector3::ZERO.
    if (index < 0 || static_cast<std::size_t>(index) >= shootingAreas.size() || shootingAreas[index] == nullptr) {
        return Vector3::ZERO;
    }
    return shootingAreas[index]->GetPosition();
}

// Reads the logic's timer; gives 0 when the logic is gone.
float BiathlonState::GetRaceTime() { return logic != nullptr ? logic->timer : 0.0f; }

bool BiathlonState::Render() {
    // When the base render fails, neither the speed lines nor the crosshair are drawn.
    if (!DisciplineState::Render()) {
        return false;
    }
    if (speedLine != nullptr) {
        speedLine->Render();
    }
    // The crosshair is drawn only while isShooting is set, after the speed lines.
    if (isShooting && crosshair != nullptr) {
        crosshair->Render();
    }
    return true;
}
