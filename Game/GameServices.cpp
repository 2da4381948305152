/*
 * Wires the game layer into the program. It registers game element, menu item and state classes
 * with their factories, and files start-up and shut-down functions for the game's singletons under
 * ProgramSteps slots. It also fills GameHooks, ElementHooks and the camera manager's fade hooks
 * with lambdas that call those singletons. Start-up and shut-down functions filed here run only
 * when the program reaches their slots. Since the lambdas capture nothing and fetch each singleton
 * at call time, every call sees the instance as it is then.
 */
#include "Game/GameServices.h"

#include "Game/Bink/BinkPlayer.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/GameElements/CourseElements.h"
#include "Game/GameElements/Lensflares.h"
#include "Game/GameElements/SnowDummy.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameStates/BalanceBoardCalibrationState.h"
#include "Game/GameStates/MainMenu/MenuFlakes.h"
#include "Game/Menu/GameMenuEffectClasses.h"
#include "Game/GameStates/MenuCharacter.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/GameStates/MenuStandardButton.h"
#include "Game/GameStates/MenuTransformer.h"
#include "Game/GameStates/SaveLoadErrorMenuLogic.h"
#include "Game/GameStates/SelectionLogic.h"
#include "Game/GameStates/StrapReminderState.h"
#include "Game/GameStates/SystemMessageState.h"
#include "Game/Hud/HudMapSettings.h"
#include "Game/Hud/MenuPlayerItem.h"
#include "Game/Menu/MenuModel.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Game/VisualFx/GameTechniques.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/ParticleFxPresets.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/StartPosition.h"
#include "Game/World/TerrainSoundTrigger.h"
#include "Game/World/World.h"
#include "Library/CommonSettings.h"
#include "Library/GameElements/ElementHooks.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/GameElements/GameElement.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Main/CastManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/ProgramElements.h"
#include "Library/Main/ProgramSteps.h"

namespace {

// Compared with the configured start state to choose how InitEvents sets the current event.
constexpr const char* MAIN_MENU_STATE = "MainMenuState";
constexpr const char* STRAP_REMINDER_STATE = "StrapReminderState";

// The event table; a state started from the configuration runs with its event current, the
// main menu with none, and the strap reminder, which leads to the menus, leaves it unset.
void InitEvents() {
    const CommonSettings* const settings = CommonSettings::Instance();
    EventLogic* const events = EventLogic::Instance();
    // The table is initialised before FindEvent is asked for the configured event.
    events->Init();
    if (settings->startState == MAIN_MENU_STATE) {
        events->SetCurrentEvent(nullptr);
    } else if (settings->startState != STRAP_REMINDER_STATE) {
        // The event is looked up from the configured competition, level and event, and whatever
        // FindEvent returns becomes current.
        events->SetCurrentEvent(events->FindEvent(settings->startCompetition,
                                                  settings->startLevel.c_str(),
                                                  settings->startEvent));
    }
}

// When no cast named "Global" exists, the event logic is simply not added.
void AddEventsToGlobalCast() {
    if (Cast* global = CastManager::Instance()->GetCast("Global")) {
        global->AddMember(EventLogic::Instance(), "Event Logic", false, false);
    }
}

void InitImageSpace() {
    VisualFxImageSpace* const imageSpace = VisualFxImageSpace::Instance();
    imageSpace->Init();
    // The image-space parameters can join the global cast only once Init has run.
    imageSpace->params->AddToGlobalCast();
}

// Each function is filed under a named ProgramSteps slot, so it runs at that slot's place in
// start-up.
void RegisterStartUp(ProgramSteps& steps) {
    steps.Set(ProgramSteps::START_EVENTS, InitEvents);
    steps.Set(ProgramSteps::START_IMAGE_SPACE_TARGETS,
              [] { VisualFxImageSpace::Instance()->CreateRenderTargets(); });
    steps.Set(ProgramSteps::START_STRAP_REMINDER, [] { StrapReminderState::DoStrapReminder(); });
    steps.Set(ProgramSteps::START_SAVE_GAMES, [] { SaveGameManager::Instance()->Init(); });
    steps.Set(ProgramSteps::START_VOICE_OVER, [] { VoiceOver::Instance()->Init(); });
    steps.Set(ProgramSteps::START_EVENTS_IN_GLOBAL_CAST, AddEventsToGlobalCast);
    steps.Set(ProgramSteps::START_IMAGE_SPACE, InitImageSpace);
    steps.Set(ProgramSteps::START_PARTICLE_PRESETS, [] { ParticleFxPresets::Instance()->Init(); });
    steps.Set(ProgramSteps::START_SPECTATORS, [] { SpectatorSettings::Instance()->OnGameInit(); });
    steps.Set(ProgramSteps::START_CHARACTERS, [] { CharacterManager::Instance()->Init(); });
    steps.Set(ProgramSteps::START_VIDEO, [] { BinkPlayer::Instance()->Init(); });
}

// The exit functions are likewise filed by slot. Their place in shut-down is set by the slot
// names, not by the order of these calls.
void RegisterShutDown(ProgramSteps& steps) {
    steps.Set(ProgramSteps::EXIT_VIDEO, [] { BinkPlayer::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_SPECTATORS, [] { SpectatorSettings::Instance()->OnGameExit(); });
    steps.Set(ProgramSteps::EXIT_CHARACTERS, [] { CharacterManager::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_IMAGE_SPACE, [] { VisualFxImageSpace::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_PARTICLE_PRESETS, [] { ParticleFxPresets::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_EVENTS, [] { EventLogic::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_IMAGE_SPACE_TARGETS,
              [] { VisualFxImageSpace::Instance()->DestroyRenderTargets(); });
    steps.Set(ProgramSteps::EXIT_VOICE_OVER, [] { VoiceOver::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_SAVE_GAMES, [] { SaveGameManager::Instance()->Exit(); });
}

// Gives an empty string when no event is current.
String CurrentEventId() {
    const EventLogic* const events = EventLogic::Instance();
    return events->GetCurrentEvent() != nullptr ? events->GetCurrentId() : String();
}

// Gives null when the world has no active level.
const Frustum* ActiveLevelFrustum() {
    const Level* const level = World::Instance()->activeLevel;
    return level != nullptr ? &level->currentCameraFrustum : nullptr;
}

// Faded camera switches cover the screen with the game's fader.
void RegisterCameraFades() {
    ScreenFadeHooks fades;
    // The camera manager calls these when a faded switch runs, so its fades use the game's
    // ScreenFader.
    fades.fade = [](float target, float time) { ScreenFader::Instance()->Fade(target, time); };
    fades.setFadeColor = [](const Color& color) { ScreenFader::Instance()->SetFadeColor(color); };
    fades.finishedFading = [] { return ScreenFader::Instance()->FinishedFading(); };
    CameraManager::Instance()->SetScreenFadeHooks(fades);
}

// The voice-over advances on real time and the fader on game time. Game-time pauses therefore hold
// the fader but not the voice-over.
void RegisterHooks(GameHooks& hooks) {
    hooks.updateRealTime = [](float dt) { VoiceOver::Instance()->Update(dt); };
    hooks.updateGameTime = [](float dt) { ScreenFader::Instance()->Update(dt); };
    hooks.render2dTop = [] { ScreenFader::Instance()->Render2d(); };
    hooks.beforeStateCreated = [] { SpectatorSettings::Instance()->OnGameStateExit(); };
    hooks.elementsLoaded = [] { GameElement::DeclareAllGameElementsInitialized(); };
    hooks.afterStateInitialised = [] { SpectatorSettings::Instance()->OnAfterGameStateInit(); };
    hooks.isSaving = [] { return SaveGameManager::Instance()->IsSaving(); };
    hooks.isVideoPlaying = [] { return BinkPlayer::Instance()->isPlaying; };
    hooks.pauseVideo = [](bool pause) { BinkPlayer::Instance()->Pause(pause); };
    hooks.muteVideo = [](bool mute) { BinkPlayer::Instance()->MuteAllAudio(mute); };
    hooks.frozenPicture = []() -> Texture* {
        const RenderTarget* const target = VisualFxImageSpace::Instance()->fullScreenTarget;
        return target != nullptr ? target->GetTexture() : nullptr;
    };
    hooks.isStorageErrorPending = [] { return SaveGameManager::Instance()->fileSystemError; };
    SelectionLogic::Register();
    MenuItem::RegisterItemClass<MenuStandardButton>();
    MenuItem::RegisterItemClass<MenuTransformer>();
    MenuItem::RegisterItemClass<MenuPortrait>();
    MenuItem::RegisterItemClass<MenuCharacter>();
    MenuItem::RegisterItemClass<MenuModel>();
    MenuItem::RegisterItemClass<MenuPlayerItem>();
    HudMapSettings::Register();
    SaveLoadErrorMenuLogic::Register();
    SystemMessageState::Register();
    BalanceBoardCalibrationState::Register();
    // The profile deleter removes profile 0 and reports success only when the save manager's
    // status is STATUS_OK afterwards.
    PopupMessage::SetProfileDeleter([] {
        SaveGameManager* const saves = SaveGameManager::Instance();
        saves->DeleteProfile(0);
        return saves->GetStatus() == STATUS_OK;
    });
    hooks.currentEventId = CurrentEventId;
    ElementHooks* const elements = ElementHooks::Instance();
    elements->activeLevelFrustum = ActiveLevelFrustum;
    elements->particleEffectCount = [] { return static_cast<int>(ParticleFxPresets::EFFECT_COUNT); };
    // The element layer's int index is cast to the preset enum. It should lie below EFFECT_COUNT,
    // the count reported just above.
    elements->particleEffect = [](int index) {
        return ParticleFxPresets::Instance()->GetEffect(static_cast<ParticleFxPresets::Effect>(index));
    };
    // The terrain query returns the ground point and normal below the point, passing null for the
    // last argument.
    elements->terrain = [](const Vector3& point, Vector3& ground, Vector3& normal) {
        return DisciplineHelper::CalcTerrain(point, ground, normal, nullptr);
    };
}

// Settings name particle effects by class; the element itself lies below the factory.
void RegisterParticleElement() {
    FactoryRegister<GameElement, GeParticleSystem>::RegisterOnce(GeParticleSystem::CLASS_NAME);
}

}  // namespace

// Class registrations come first, then the start-up and shut-down steps, the program hooks and the
// camera fade hooks.
void GameServices::Register(ProgramSteps& steps, GameHooks& hooks) {
    GameTechniques::Register();
    RegisterParticleElement();
    TerrainSoundTrigger::Register();
    Cutscene::Register();
    CourseElements::Register();
    SnowDummy::Register();
    MenuFlakes::Register();
    GameMenuEffectClasses::Register();
    ProgramElements::Register();
    Lensflares::Register();
    Sector::Register();
    SectorGeometry::Register();
    StartPosition::Register();
    RegisterStartUp(steps);
    RegisterShutDown(steps);
    RegisterHooks(hooks);
    RegisterCameraFades();
}
