/*
 * Sets up and tears down the freestyle jump state and turns the rider controller's messages into
 * score, sound and particles. OnInit needs a fixed order: the logic first, then the cast
 * (settings, HUD pieces, rider controller, trail, particle systems, camera, lights). The event and
 * discipline settings are loaded into that cast, and only then are the crowd's reference and
 * thresholds read from the loaded settings. A finished trick adds its points, scaled when the
 * prewind hit, to the round score, and landings fire a particle burst and pick a cheer or a
 * poor-result voice. Exit unregisters input, releases the camera and the sound, removes the
 * objects it created from their casts and then deletes them.
 */
#include "Game/Disciplines/Skiing/FreeStyleState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/RaceFiles.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/FreeStyleCharacterController.h"
#include "Game/Disciplines/Skiing/FreeStyleInputMapper.h"
#include "Game/Disciplines/Skiing/FreeStyleInputMapperWbc.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Game/Disciplines/Skiing/Logics/FreeStyleLogic.h"
#include "Game/Disciplines/Skiing/SkiingRamp.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudFreeStyleCounter.h"
#include "Game/Hud/HudFreeStyleMulti.h"
#include "Game/Hud/HudPrewind.h"
#include "Game/Hud/HudScore.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Game/VisualFx/TrailFx.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/Camera/FirstPersonController.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Sound/MusicChannel.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"

#include <cstring>

namespace {

// The events start the freestyle by its class name.
const FactoryRegister<GameState, FreeStyleState> freeStyleStateRegistration(FreeStyleState::CLASS_NAME);

// Indexed by particle system: 0 crash, 1 long landing, 2 short landing. Each system joins the
// discipline cast under its name here, and OnMessage fires 1 and 2 by this index.
constexpr const char* PARTICLE_NAMES[FreeStyleState::PARTICLE_SYSTEM_COUNT] = {
    "CrashParticleSystem", "LongLandParticleSystem", "ShortLandParticleSystem"};
// Only the prefix's length is handed to FindBone; FindCameraBone falls back to bone 0 when nothing
// is found.
constexpr const char* CAMERA_BONE_PREFIX = "bindRig1:bjCamera";
// Given to the spectator settings as their level-of-detail value during OnInit.
constexpr float SPECTATOR_LOD = 6.0f;
// The title sits under the top edge.
constexpr float TITLE_SIZE = 1.2f;

// Deletes through the reference and nulls the member, so a repeated call or a later null check
// sees nothing to free.
template <class T>
void DeleteAndClear(T*& object) {
    delete object;
    object = nullptr;
}

// Without a cast the object is simply not registered; the state still owns and deletes it.
void AddTo(Cast* cast, Object* object, const char* name) {
    if (cast != nullptr) {
        cast->AddMember(object, name, false, false);
    }
}

// Skips when either pointer is null, so DestroyCast also works after a partial init.
void RemoveFrom(Cast* cast, Object* object) {
    if (cast != nullptr && object != nullptr) {
        cast->RemoveMember(object);
    }
}

// An empty path is handed on as an empty literal instead of the string's own buffer.
const char* CastPath(const Cast* cast) {
    return cast->GetPath().IsEmpty() ? "" : cast->GetPath().c_str();
}

// Each step from rider to model to skeleton may be null; a missing link or a negative lookup
// result gives bone 0 rather than a negative index.
int FindCameraBone(SkiingBaseCharacter* rider) {
    GrannyModel* const model = rider != nullptr ? rider->GetModel() : nullptr;
    const GrannySkeleton* const skeleton = model != nullptr ? model->GetSkeleton() : nullptr;
    const int found = skeleton != nullptr
                          ? skeleton->FindBone(CAMERA_BONE_PREFIX, static_cast<int>(std::strlen(CAMERA_BONE_PREFIX)))
                          : -1;
    return found >= 0 ? found : 0;
}

}  // namespace

FreeStyleState::FreeStyleState() {
    // The jump starts without a countdown.
    hasCountdown = false;
    // The event's file makes the kicker by its class name; no slope course registers it here.
    SkiingRamp::Register();
}

FreeStyleState::~FreeStyleState() = default;

// True only while an event runs and its discipline is skiing; without an event the trail and edges
// are built as for a board.
bool FreeStyleState::IsSkiing() const {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->disciplineType == DISCIPLINE_SKIING;
}

// Without an event the base cast name is used; snowboarding picks the snowboard cast, every other
// discipline type the skiing one.
String FreeStyleState::GetCastName() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    if (event == nullptr) {
        return DisciplineState::GetCastName();
    }
    return String(event->disciplineType == DISCIPLINE_SNOWBOARDING ? "FreeStyleSnowboarding" : "FreeStyleSkiing");
}

// Without an event only the base sounds are set up; otherwise the discipline's sound set is
// created from its settings file in the game-state group.
void FreeStyleState::InitSound() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    if (event == nullptr) {
        BaseState::InitSound();
        return;
    }
    if (event->disciplineType == DISCIPLINE_SNOWBOARDING) {
        AudioRegistry::Instance()->Create("SnowboardingFreestyleState",
                                          "<CP>\\settings\\SnowboardingFreestyleStateSfx.txt", Cast::GROUP_GAMESTATE);
    } else {
        AudioRegistry::Instance()->Create("SkiingFreestyleState", "<CP>\\settings\\SkiingFreestyleStateSfx.txt",
                                          Cast::GROUP_GAMESTATE);
    }
}

// The mapper is chosen after InitGameCast because the balance-board mapper is built with the
// settings it creates; InitLogic must run before InitGameCast, which hands the logic to the rider
// controller.
bool FreeStyleState::OnInit() {
    InitLogic();
    InitGameCast();
    if (BalanceBoardInput::Instance()->IsActivated()) {
        inputMapper = new FreeStyleInputMapperWbc(settings);
    } else {
        inputMapper = new FreeStyleInputMapper();
    }
    InputController::Instance()->RegisterInputMapper(inputMapper);
    // Created once here, started and stopped by pose scoring, and released in Exit.
    poseLoop = SoundEngine::Instance()->CreateSfx(POSE_LOOP);
    InitHud();
    freeStyleLogic->InitHud();
    SpectatorSettings::Instance()->SetLodSettings(SPECTATOR_LOD);
    // Runs after the cast exists so the rider's animations can be checked.
    RequireRaceFiles();
    ResetGame(true);
    return true;
}

// The rider lands on the level's slope, and the tricks are its animations. A slope without
// ground under the start is not the disc's jump, and a score on it no record.
void FreeStyleState::RequireRaceFiles() const {
    RaceFiles::ReportMissingSettings(disciplineCast);
    const Level* const level = World::Instance()->activeLevel;
    RaceFiles::RequireGround(level);
    RaceFiles::RequireGroundUnder(level, {level->GetLevelStartPosition()});
    // A null character is checked when no controller was built.
    RaceFiles::RequireAnimations(characterController != nullptr ? characterController->character : nullptr);
}

void FreeStyleState::InitLogic() {
    freeStyleLogic = new FreeStyleLogic(this);
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    // Only the skiing freestyle competition selects skiing mode; any other event, or none, selects
    // boarding. This tests the competition type, while IsSkiing tests the discipline type.
    const bool skiing = event != nullptr && event->competitionType == SKIING_FREESTYLE;
    freeStyleLogic->mode = skiing ? FreeStyleLogic::MODE_SKIING : FreeStyleLogic::MODE_BOARDING;
}

void FreeStyleState::InitGameCast() {
    // Created first, because the rider controller below and the balance-board mapper are built
    // with it.
    settings = new FreeStyleSettings();
    AddTo(disciplineCast, settings, "Settings");
    // The HUD pieces exist only with a HUD; every later use checks them for null.
    if (hud != nullptr) {
        hudStatus = hud->ShowFreeStyleStatus(true);
        hudCounter = hud->ShowFreeStyleCounter(true);
        prewindHud = hud->ShowPrewindHud(true);
    }
    if (hudStatus != nullptr) {
        hudStatus->SetText(String(""));
    }
    ShowCounter(false);
    if (prewindHud != nullptr) {
        prewindHud->SetBalanceBoardActive(BalanceBoardInput::Instance()->IsActivated());
    }
    characterController = new FreeStyleCharacterController(freeStyleLogic, hudStatus, prewindHud, settings);
    characterController->listener = this;
    // The state updates and draws the rider itself, not the element containers.
    characterController->SetStatus(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER, true);
    // The list holds pointers into the rider, trail and particle systems; DestroyCast empties it
    // before any of them is deleted.
    characterController->FillTransparentObjects(transparentObjects);
    // The camera bone is looked up once, right after the rider exists; UpdateCamera reads it every
    // frame.
    cameraBoneIndex = FindCameraBone(characterController->character);
    AddTo(disciplineCast, characterController, "CharacterController");
    // Skiing gets the ski trail, every other case (no event included) the board trail.
    trailFx = IsSkiing() ? new TrailFx(TrailFx::TRAILTYPE_SKI, true) : new TrailFx(TrailFx::TRAILTYPE_BOARD, false);
    trailFx->FillTransparentObjects(transparentObjects);
    AddTo(disciplineCast, trailFx, "TrailFx");
    InitParticleSystems();
    InitCamera();
    InitLights();
    // Settings load only after every member has joined its cast, so the loaded values can reach
    // them; the event cast loads before the discipline cast.
    if (eventCast != nullptr) {
        CastManager::Instance()->LoadSettings(eventCast, CastPath(eventCast));
    }
    if (disciplineCast != nullptr) {
        CastManager::Instance()->LoadSettings(disciplineCast, CastPath(disciplineCast));
    }
    // Must follow the load, since it reads the thresholds from the loaded settings.
    InitAfterSettingsLoad();
}

void FreeStyleState::InitParticleSystems() {
    for (int i = 0; i < PARTICLE_SYSTEM_COUNT; ++i) {
        particleSystems[i].system = new FastParticleSystem();
        // Each system is also drawn with the transparent objects.
        transparentObjects.push_back(particleSystems[i].system);
        AddTo(disciplineCast, particleSystems[i].system, PARTICLE_NAMES[i]);
    }
}

void FreeStyleState::InitCamera() {
    cameraController = new FirstPersonController();
    // UpdateCamera later places this controller on the rider's camera bone every frame.
    camera = DisciplineHelper::CreateCamera(CAMERA_NAME, cameraController, perspectiveController, eventCast);
}

void FreeStyleState::InitLights() {
    light = new Light();
    // Both lights join the event cast; OnUpdate makes them active light slots 0 and 1 each frame.
    AddTo(eventCast, light, "Light");
    light->Enable(true);
    light2 = new Light();
    AddTo(eventCast, light2, "Light2");
    light2->Enable(true);
}

void FreeStyleState::InitAfterSettingsLoad() {
    for (ParticleInfo& info : particleSystems) {
        // Emission stays off until a landing message starts a burst timer.
        info.system->autoGenerateParticles = false;
    }
    // Truncated to int: a highest threshold of 750.9 gives 750; GetHighestThreshold keeps it at
    // least 1.
    freeStyleLogic->SetReferencePoints(static_cast<int>(settings->GetHighestThreshold()));
    for (int i = 0; i < 2; ++i) {
        const Vector2 threshold = settings->GetAudienceThreshold(i);
        // Each level's x and y are truncated to int the same way.
        freeStyleLogic->SetAudienceThreshold(i, static_cast<int>(threshold.x), static_cast<int>(threshold.y));
    }
}

void FreeStyleState::InitHud() {
    // Nothing is shown without a HUD.
    if (hud == nullptr) {
        return;
    }
    hudTimer = hud->ShowTimer(false);
    hudPlayer = hud->ShowPlayerHud(true);
    hudScore = hud->ShowScore(true);
    hudMultiplicator = hud->ShowFreeStyleMulti(true);
    // The title starts empty, and OnUpdate blanks it again every frame.
    hudTitle = hud->AddText(String(""), Align2d::ANCHOR_TOP_CENTER, FRect(-256.0f, 90.0f, 512.0f, 128.0f));
    if (hudTitle != nullptr) {
        hudTitle->SetStyle(TITLE_SIZE, HudText::FOREGROUND, HudItem::ALIGN_MIDDLE_CENTER, HudText::EFFECT_SHADOW);
    }
    ShowCounter(false);
}

bool FreeStyleState::Exit() {
    // The mapper leaves the input controller before it is deleted.
    if (inputMapper != nullptr) {
        InputController::Instance()->UnregisterInputMapper(inputMapper);
        DeleteAndClear(inputMapper);
    }
    DisciplineHelper::DestroyCamera(camera, true);
    // Only the pointer is cleared here; the controller is not deleted by this state.
    cameraController = nullptr;
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Stop();
    if (poseLoop != nullptr) {
        // The loop is stopped before its voice is released.
        poseLoop->Stop();
        SoundEngine::Instance()->ReleaseSfx(poseLoop);
        poseLoop = nullptr;
    }
    // The cast goes last, right before the base state's exit.
    DestroyCast();
    return DisciplineState::Exit();
}

// Every object leaves its cast before it is deleted.
void FreeStyleState::DestroyCast() {
    // Emptied first, because it points into the rider, the trail and the particle systems deleted
    // below.
    transparentObjects.clear();
    RemoveFrom(disciplineCast, characterController);
    RemoveFrom(eventCast, light);
    RemoveFrom(eventCast, light2);
    RemoveFrom(disciplineCast, trailFx);
    RemoveFrom(disciplineCast, settings);
    DeleteAndClear(characterController);
    DeleteAndClear(light);
    DeleteAndClear(light2);
    // Slot 1 is cleared after light2 is deleted, so the graphics manager no longer points to it.
    GraphicsManager::Instance()->SetActiveLight(1, nullptr);
    DeleteAndClear(trailFx);
    for (ParticleInfo& info : particleSystems) {
        RemoveFrom(disciplineCast, info.system);
        DeleteAndClear(info.system);
    }
    // Settings and logic are deleted last; the rider controller was built with both.
    DeleteAndClear(settings);
    DeleteAndClear(freeStyleLogic);
}

void FreeStyleState::SetScore(int value) {
    // Keeps the round score and the score HUD in step.
    score = value;
    if (hudScore != nullptr) {
        hudScore->SetScore(value);
    }
}

int FreeStyleState::CounterPoints() const {
    // The running points of a held pose live in the counter HUD; without it they count as 0.
    return hudCounter != nullptr ? hudCounter->GetPoints() : 0;
}

void FreeStyleState::ShowCounter(bool show) {
    if (hudCounter != nullptr) {
        hudCounter->SetVisible(show);
    }
}

void FreeStyleState::ResetCounter() {
    if (hudCounter != nullptr) {
        hudCounter->Reset();
    }
}

bool FreeStyleState::OnMessage(int message, void* data) {
    // Message ids are looked up by name on every call; handled messages return true, all others go
    // to the discipline state.
    MessageServer* const messages = MessageServer::Instance();
    SoundEngine* const sound = SoundEngine::Instance();
    if (message == messages->GetMessageId("OnFreeStyleTrickEnded")) {
        OnTrickEnded();
    } else if (message == messages->GetMessageId("OnFreeStyleTrickAborted")) {
        // An aborted trick's counter is cleared and hidden without adding anything to the score.
        ResetCounter();
        ShowCounter(false);
    } else if (message == messages->GetMessageId("OnFireCrashParticle")) {
        // The controller bursts its own hit particles.
    } else if (message == messages->GetMessageId("OnFireLongLandParticle")) {
        // Index 1 is the long-landing system and 2 the short-landing one, matching PARTICLE_NAMES.
        FireLandParticles(1);
    } else if (message == messages->GetMessageId("OnFireShortLandParticle")) {
        FireLandParticles(2);
    } else if (message == messages->GetMessageId("OnLanding")) {
        // The crowd cheers when the round score reaches cheerThreshold; with its default of 0, any
        // score of 0 or more cheers.
        if (settings != nullptr && score >= settings->cheerThreshold) {
            sound->PlaySfxRandom("WSD_CROWD_2D_CHEER", 4, 0.2f, 1.0f);
        } else {
            VoiceOver::Instance()->Play(VoiceOver::POOR_RESULT, 1, 10);
        }
    } else if (message == messages->GetMessageId("OnCrashed")) {
        sound->PlaySfxRandom("WSD_CROWD_2D_DISAPPOINT", 4, 0.2f, 1.0f);
        if (freeStyleLogic != nullptr) {
            // The logic is told of the crash; the halving of the round's points happens in
            // EndRound.
            freeStyleLogic->SetCrashed(true);
        }
    } else if (message == messages->GetMessageId("OnShowMultiplicator")) {
        if (hudMultiplicator != nullptr && settings != nullptr) {
            // Shows the configured prewind multiplier, 1.2 by default.
            hudMultiplicator->ShowMultiplicator(settings->prewindMulitplicator);
        }
    } else {
        return DisciplineState::OnMessage(message, data);
    }
    return true;
}

// A completed trick's points, with the prewind's multiplier when it hit; the display shows the
// trick's own points.
void FreeStyleState::OnTrickEnded() {
    if (characterController == nullptr || settings == nullptr) {
        return;
    }
    // The current trick selects the animated trick's entry, which the settings number 8 to 11.
    const FreeStyleSettings::TrickInfo& info = settings->GetTrickInfo(characterController->GetCurrentTrick());
    if (hudStatus != nullptr) {
        // The status shows the trick's unscaled points.
        hudStatus->StartDisplayScoreResult(static_cast<int>(info.trickPoints));
    }
    ShowCounter(true);
    float points = info.trickPoints;
    if (characterController->rightPrewind) {
        // Example: 100 trick points with a hit prewind at 1.2 add 120 to the score; the float
        // product is truncated to int.
        points *= settings->prewindMulitplicator;
    }
    SetScore(score + static_cast<int>(points));
    SoundEngine::Instance()->PlaySfx("WSD_MOVE_COMPLETE", 1.0f, 0.0f);
    SoundEngine::Instance()->PlaySfxRandom("WSD_CHEER_ONESHOT", 2, 0.2f, 1.0f);
}

void FreeStyleState::FireLandParticles(int index) {
    ParticleInfo& info = particleSystems[index];
    if (info.system == nullptr) {
        return;
    }
    // The burst is placed at the left toes as drawn.
    info.system->position = GetBoneMatrix(String("bindRig1:bjLeftToes")).GetTranslation();
    info.system->autoGenerateParticles = true;
    // UpdateParticles counts this down and switches emission off again when it runs out.
    info.timer = LAND_PARTICLE_TIME;
}

// The bone as the rider is drawn, with its scale: the bursts and the trail sit where the
// rider's feet are seen, on the same model matrix the camera follows.
Matrix4 FreeStyleState::GetBoneMatrix(const String& bone) const {
    // Identity is returned unchanged when there is no rider.
    Matrix4 matrix = Matrix4::IDENTITY;
    if (characterController != nullptr && characterController->character != nullptr) {
        characterController->character->FindBoneMatrix(bone.c_str(), matrix);
    }
    return matrix;
}
