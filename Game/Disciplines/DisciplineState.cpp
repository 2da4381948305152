/*
 * Runs the life a discipline state has in common. The constructor registers the state as the
 * single instance and fills the element hooks. Init builds the world, rendering, level, default
 * camera, casts and overlays before the discipline's OnInit. Exit tears these down in a fixed
 * order and resets the required remotes. Each frame, Update handles the restart fade, the cursors
 * and the pause before the base update, the phase machine and the HUD. Render draws the fogged
 * level, and Render2d fades in the final score after the post-game delay.
 */
#include "Game/Disciplines/DisciplineState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudTextFormat.h"
#include "Game/Physics/Physics.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/StateLevel.h"
#include "Game/World/TerrainSoundTrigger.h"
#include "Game/World/World.h"
#include "Library/GameElements/ElementHooks.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/FirstPersonController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Math.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Debug/Debug.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"
#include "Library/Util/IRect.h"

#include <algorithm>
#include <cstring>

namespace {

// InitLevel loads the level named by the value of this parameter; when no parameter has this name,
// the level name stays empty.
constexpr const char* LEVEL_PARAMETER = "level";
// The region the frame is cleared in; the state widens it to the render target it draws into.
constexpr int CLEAR_WIDTH = 1024;
constexpr int CLEAR_HEIGHT = 768;
// Room for a final score line.
constexpr std::size_t TIME_TEXT_ROOM = 128;

// Fog is on only when the level both uses and allows it. Start and end are the faders' current
// values, so the fog distances follow any fade in progress.
void ApplyFog(RenderStatesBuffer& buffer, const Level& level) {
    buffer.Set(RenderStates::FOG, level.useFog && level.allowFog ? 1 : 0);
    buffer.Set(RenderStates::FOG_COLOR, level.fogColor);
    buffer.Set(RenderStates::FOG_START, level.fogStartFader.GetFadeValue());
    buffer.Set(RenderStates::FOG_END, level.fogEndFader.GetFadeValue());
}

// The frame's clear: the console's frame fits the fixed region; a larger render target (a wide
// window) is cleared whole, so that no stale picture stays at its edges.
IRect ClearRegion() {
    // Each side is the larger of the window's size and the fixed size; for example, a 1280x720
    // window gives a 1280x768 region.
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const int width = graphics->GetWindowWidth();
    const int height = graphics->GetWindowHeight();
    return IRect(0, 0, width > CLEAR_WIDTH ? width : CLEAR_WIDTH, height > CLEAR_HEIGHT ? height : CLEAR_HEIGHT);
}

}  // namespace

// The course elements of the world stand below the disciplines: they reach the running one
// through the element hooks, which it fills while it exists.
DisciplineState::DisciplineState() {
    // The lambdas capture this, so the destructor must clear them before the state goes away.
    singleInstance = this;
    ElementHooks* const hooks = ElementHooks::Instance();
    hooks->disciplinePlayer = [this](Vector3& position) {
        position = playerPosition;
        return true;
    };
    hooks->disciplineInPostGame = [this] { return phase == PHASE_POSTGAME; };
    hooks->checkpointPassed = [this](float goodTime, float badTime) { TriggerCheckpoint(goodTime, badTime); };
}

DisciplineState::~DisciplineState() {
    // Only the instance still registered clears the static and the hooks, so destroying a state
    // that was replaced leaves its successor's hooks in place.
    if (singleInstance == this) {
        singleInstance = nullptr;
        ElementHooks* const hooks = ElementHooks::Instance();
        hooks->disciplinePlayer = nullptr;
        hooks->disciplineInPostGame = nullptr;
        hooks->checkpointPassed = nullptr;
    }
}

void DisciplineState::SetInitParameters(const std::vector<ParamEntry>& params) {
    // A copy is kept because InitLevel reads the level name from it later, during Init.
    BaseState::SetInitParameters(params);
    initParams = params;
}

bool DisciplineState::Init() {
    MenuManager* const menus = MenuManager::Instance();
    // Loaded hidden; ShowPlayerConfirm and HidePlayerConfirm work on this menu later.
    playerConfirmMenu = menus->LoadMenu(PLAYER_CONFIRM_MENU, false);
    if (playerConfirmMenu != nullptr) {
        playerConfirmMenu->menuVisible = false;
    }
    // Only player 0 is active to begin with.
    SetActivePlayer(0);
    PlayerLogic* const players = PlayerLogic::Instance();
    WiiInput* const remotes = WiiInput::Instance();
    // Every remote is switched off, then only the ones in use are switched on: each human player's
    // mapped remote in multiplayer, otherwise remote 0 alone. This happens before BaseState::Init.
    remotes->SetAllActive(false);
    if (players->gameMode == GAMEMODE_MULTIPLAYER) {
        for (int i = 0; i < players->GetHumanPlayerCount(); ++i) {
            remotes->SetActive(players->GetWiiMote(i), true);
        }
    } else {
        remotes->SetActive(0, true);
    }
    // If the base fails, nothing below is built and OnInit never runs.
    if (!BaseState::Init()) {
        return false;
    }
    // The world must exist before the level loads into it. The level must exist before the default
    // camera is added through StateLevel. The discipline cast must exist before the perspective
    // controller joins it.
    InitWorld();
    InitRendering();
    InitLevel();
    InitDefaultCamera();
    InitDisciplineCasts();
    CreateEventCast();
    if (disciplineCast != nullptr) {
        disciplineCast->AddMember(perspectiveController, "Default Perspective Controller", false, false);
    }
    CreateOverlays();
    players->InitState();
    // The discipline fills its casts from their files in its own start, once its members are in
    // them: every load makes the file's dynamic objects anew, so a load here as well would put
    // each course section, range or prop into the event twice.
    if (!OnInit()) {
        return false;
    }
    // Runs after OnInit, once the discipline has set up its result overlays' content.
    ApplyResultFormats();
    cutsceneMenu = menus->LoadMenu(CUTSCENE_MENU, false);
    // The menu stays loaded but closed, ready for Render2d to show during the post-game.
    menus->CloseMenu(CUTSCENE_MENU, MenuManager::CLOSE_KEEP_LOADED, false);
    // Read last, so the audio menu starts from the sound groups' current volumes.
    InitVolumes();
    TerrainSoundTrigger::soundTriggersEnabled = false;
    return true;
}

void DisciplineState::InitWorld() {
    StateLevel::StartWorld();
}

void DisciplineState::InitRendering() {
    TechniqueManager::Instance()->Init();
    SpectatorSettings::Instance()->OnGameStateInit();
}

void DisciplineState::InitLevel() {
    String levelName;
    for (const ParamEntry& entry : initParams) {
        // The first entry whose name matches "level" exactly, with case counted, wins.
        if (std::strcmp(entry.name.c_str(), LEVEL_PARAMETER) == 0) {
            levelName = entry.value;
            break;
        }
    }
    // The props cast takes the name GetCastName gives, for example "Ski" for a SkiState class.
    levelPropsCast = StateLevel::Load(levelName, GetCastName());
    ReplaceVideoWallTextures();
}

void DisciplineState::ReplaceVideoWallTextures() {
    // Without an image-space video wall target, the walls keep their own textures.
    const RenderTarget* const target = VisualFxImageSpace::Instance()->videoWallTarget;
    if (target != nullptr) {
        StateLevel::ShowOnVideoWalls(target->GetTexture());
    }
}

void DisciplineState::InitDefaultCamera() {
    // The field of view is converted to radians: 65 degrees × π / 180 ≈ 1.134.
    perspectiveController = new PerspectiveController(DEFAULT_FOV_DEGREES * Math::PI / 180.0f, DEFAULT_ASPECT,
                                                      DEFAULT_NEAR_CLIP, DEFAULT_FAR_CLIP);
    firstPersonController = new FirstPersonController();
    firstPersonController->SetPosition(Vector3::ZERO);
    defaultCamera = StateLevel::AddActiveCamera(DEFAULT_CAMERA, perspectiveController, firstPersonController);
    // oldCamera starts as the default camera's own name; GuardDefaultCamera swaps it later.
    oldCamera = DEFAULT_CAMERA;
}

void DisciplineState::InitDisciplineCasts() {
    const String name = GetCastName();
    CastManager* const casts = CastManager::Instance();
    // For the cast name "Ski" this gives the cast "Ski" with "<CP>\Settings\Ski.txt", and the cast
    // "SkiSettings" with "<CP>\Settings\SkiSettings.txt".
    disciplineCast = casts->CreateCast(name, String::Create("<CP>\\Settings\\%s.txt", name.c_str()),
                                       Cast::GROUP_GAMESTATE);
    disciplineSettingsCast = casts->CreateCast(String::Create("%sSettings", name.c_str()),
                                               String::Create("<CP>\\Settings\\%sSettings.txt", name.c_str()),
                                               Cast::GROUP_GAMESTATE);
}

void DisciplineState::InitVolumes() {
    SoundEngine* const sound = SoundEngine::Instance();
    // Group volumes are scaled to whole percentages and truncated; for example, 0.755 becomes 75.
    sfxVolume = static_cast<int>(100.0f * sound->GetGroupSettings(SoundEngine::SG_SFX).volume);
    musicVolume = static_cast<int>(100.0f * sound->GetGroupSettings(SoundEngine::SG_MUSIC).volume);
    voiceVolume = static_cast<int>(100.0f * sound->GetGroupSettings(SoundEngine::SG_VOICE_OVERS).volume);
}

bool DisciplineState::Exit() {
    VoiceOver::Instance()->Stop();
    Cursors::Instance()->SetActiveCursor(0);
    SetActivePlayer(0);
    allowOnMessage = false;
    DeleteHud();
    // The camera is removed before the controllers it was built from are deleted.
    StateLevel::RemoveCamera(defaultCamera);
    delete perspectiveController;
    perspectiveController = nullptr;
    delete firstPersonController;
    firstPersonController = nullptr;
    ExitOverlays();
    HidePlayerConfirm();
    MenuManager* const menus = MenuManager::Instance();
    menus->CloseMenu(CUTSCENE_MENU, MenuManager::CLOSE_IMMEDIATELY, false);
    menus->CloseMenu(PLAYER_CONFIRM_MENU, MenuManager::CLOSE_QUEUED, false);
    menus->CloseAllMenus(MenuManager::CLOSE_QUEUED);
    ClearStateMenuFields();
    TechniqueManager::Instance()->Exit();
    // The world's elements go before the collision world they are registered in.
    World::Instance()->Exit();
    // Event objects go before their cast, and both go before the physics world shuts down.
    DeleteEventObjects();
    DestroyEventCast();
    Physics::Instance()->Exit();
    disciplineCast = nullptr;
    disciplineSettingsCast = nullptr;
    levelPropsCast = nullptr;
    Cursors::Instance()->SetActiveCursor(0);
    WiiInput* const remotes = WiiInput::Instance();
    // Only remote 0 stays required, and the balance board is released.
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        remotes->SetRequired(i, i == 0);
    }
    BalanceBoardInput::Instance()->isRequired = false;
    // The edited percentages are applied before the base state exits.
    StoreVolumes();
    return BaseState::Exit();
}

void DisciplineState::ClearStateMenuFields() {
    pauseMenu = nullptr;
    pauseAudioMenu = nullptr;
    exitYesNoMenu = nullptr;
    restartYesNoMenu = nullptr;
    playerConfirmMenu = nullptr;
    cutsceneMenu = nullptr;
    bestTimesMenu = nullptr;
}

bool DisciplineState::Update(float deltaTime) {
    // The restart fade, the cursors and the pause button are handled even while paused. A pause
    // toggle ends the frame, and the tutorial still updates during a pause.
    HandleFading();
    UpdateCursors();
    if (HandlePauseButton()) {
        return false;
    }
    UpdateTutorial(deltaTime);
    if (isPaused) {
        return false;
    }
    if (!BaseState::Update(deltaTime)) {
        return false;
    }
    UpdateResultOverlays(deltaTime);
    UpdatePhase(deltaTime);
    GuardDefaultCamera();
    VisualFxImageSpace::Instance()->Update(deltaTime);
    UpdateHud(deltaTime);
    UpdatePlayerConfirm(deltaTime);
    SpectatorSettings::Instance()->Update(deltaTime);
    // cameraUpdateTime decides whether the camera follows before or after the discipline's
    // OnUpdate; with CUT_MANUAL, neither call here moves it.
    if (cameraUpdateTime == CUT_BEFORE) {
        UpdateCamera(deltaTime);
    }
    if (!OnUpdate(deltaTime)) {
        return false;
    }
    if (cameraUpdateTime == CUT_AFTER) {
        UpdateCamera(deltaTime);
    }
    return true;
}

void DisciplineState::HandleFading() {
    // Acts only once the fade has finished and was started as a restart fade.
    if (!ScreenFader::Instance()->FinishedFading() || fadeType != FT_RESTART) {
        return;
    }
    // The order is: reset the cursor, unpause, hide the confirm menu and the results, restart the
    // race, then fade back in.
    Cursors::Instance()->SetActiveCursor(0);
    Pause(false);
    HidePlayerConfirm();
    HideResults();
    Restart();
    FadeIn();
}

void DisciplineState::UpdateCursors() {
    // Cursors show in the overlay phase, or during a pause once the fade is over, and never while
    // the tutorial is shown.
    const bool show = !IsTutorialShown() &&
                      (phase == PHASE_OVERLAY || (isPaused && ScreenFader::Instance()->FinishedFading()));
    Cursors::Instance()->ShowAllCursors(show);
}

bool DisciplineState::CanPause() const {
    const MenuManager* const menus = MenuManager::Instance();
    // Pausing is refused while any result overlay or the tutorial is up, while an audio, exit or
    // restart dialog is loaded, and in the post-game, coin-toss and best-times phases.
    return !IsStatisticShown() && !IsTutorialShown() && !menus->IsMenuLoaded(PAUSE_AUDIO_MENU, false) &&
           !menus->IsMenuLoaded(EXIT_YES_NO_MENU, false) && !menus->IsMenuLoaded(RESTART_YES_NO_MENU, false) &&
           !IsRankingShown() && !IsHighscoreShown() && phase != PHASE_POSTGAME && phase != PHASE_TOSSCOIN &&
           phase != PHASE_BESTTIMES;
}

bool DisciplineState::HandlePauseButton() {
    const ScreenFader* const fader = ScreenFader::Instance();
    // The button is ignored until the fade is done, its alpha is at least 1 and the menu effects
    // have finished.
    if (!fader->FinishedFading() || fader->GetAlpha() < 1.0f || !MenuManager::Instance()->AreEffectsFinished()) {
        return false;
    }
    PlayerLogic* const players = PlayerLogic::Instance();
    // Players are checked in index order, and the first active player who presses pause toggles
    // it; that player's cursor becomes the active one.
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        if (!players->IsActive(player) || !PlayerInput(player, INPUT_PAUSE) || !CanPause()) {
            continue;
        }
        if (!Pause(!isPaused)) {
            return false;
        }
        Cursors::Instance()->SetActiveCursor(player);
        // On pausing, the rumbles stop and the required flags are saved so LoadRequiredState can
        // restore them. After that, only the pausing player's remote is required.
        if (isPaused) {
            ForceFeedback::Instance()->ResetRumbles();
            SaveRequiredState();
            ClearRequiredWiimotes();
            WiiInput::Instance()->SetRequired(players->GetWiiMote(player), true);
        }
        return true;
    }
    return false;
}

void DisciplineState::GuardDefaultCamera() {
    CameraManager* const cameras = CameraManager::Instance();
    const String active = cameras->GetActiveCameraId(0);
    // Acts only when view 0's active camera is the default one, compared without case. For
    // example, with "DefaultCamera" active and oldCamera "PreRace", PreRace becomes active and
    // oldCamera becomes "DefaultCamera".
    if (active.c_str() == nullptr || strcasecmp(active.c_str(), DEFAULT_CAMERA) != 0) {
        return;
    }
    cameras->SetActiveCamera(oldCamera, false, 0.0f, 0);
    oldCamera = active;
}

void DisciplineState::UpdateCamera(float deltaTime) {
    // Render draws the level in its fog (ApplyFog).
    StateLevel::FollowCamera(deltaTime, true);
}

bool DisciplineState::Render() {
    // When the base render fails, nothing of the discipline is drawn.
    if (!BaseState::Render()) {
        return false;
    }
    // The fog settings go into this buffer, which is reset once drawing is done.
    RenderStatesBuffer buffer;
    const Level* const level = World::Instance()->activeLevel;
    if (level != nullptr) {
        ApplyFog(buffer, *level);
    }
    RenderResultOverlays();
    if (clearFramebufferDuringRendering) {
        GraphicsManager* const graphics = GraphicsManager::Instance();
        graphics->SetClearFlags(true, true);
        // The clear uses the level's background colour, or black when no level is active.
        graphics->ColorRegion(ClearRegion(), level != nullptr ? level->backgroundColor : Color::BLACK);
    }
    const MenuManager* const menus = MenuManager::Instance();
    // The world is skipped only when menu effects are finished and a full-screen menu covers it.
    if (!(menus->AreEffectsFinished() && menus->IsFullScreen())) {
        World* const world = World::Instance();
        world->Render();
        SpectatorSettings::Instance()->Render();
        // Opaque passes come before transparent ones: world, spectators, discipline opaque, world
        // transparent, then discipline transparent.
        RenderOpaque();
        world->RenderTransparent();
        RenderTransparent();
    }
    buffer.Reset();
    return true;
}

bool DisciplineState::Render2d() {
    if (!BaseState::Render2d()) {
        return false;
    }
    VisualFxImageSpace::Instance()->Render2d();
    RenderHud2d();
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    // The final score shows only in the post-game, with an event, once timeInPhase has passed the
    // event's raceTimeDelay.
    if (phase != PHASE_POSTGAME || event == nullptr || timeInPhase <= event->raceTimeDelay) {
        return true;
    }
    // The fade ramps over FINAL_SCORE_FADE_TIME; for example, with a 2 s delay, 2.15 s gives (0.15
    // / 0.3) = 0.5, and from 2.3 s on it stays at 1.
    const float alpha = Math::Clamp((timeInPhase - event->raceTimeDelay) / FINAL_SCORE_FADE_TIME, 0.0f, 1.0f);
    MenuManager* const menus = MenuManager::Instance();
    // The cutscene menu is shown again whenever it is missing or hidden.
    if (cutsceneMenu == nullptr || !menus->IsMenuVisible(cutsceneMenu)) {
        cutsceneMenu = menus->ShowMenu(CUTSCENE_MENU, 0, false);
    }
    RenderFinalScore(alpha);
    return true;
}

String DisciplineState::GetCastName() {
    const char* const className = GetClassName();
    if (className == nullptr) {
        return String();
    }
    // The kept length is the position of the last letter of "State" in the name, less four.
    int last = -1;
    // Every letter of "State" (S, t, a, e) counts. For "SkiState" the last match is the 'e' at
    // index 7, so 3 characters remain: "Ski". A name with none of these letters is kept whole, and
    // a last match at index 4 or lower gives an empty name.
    for (int i = 0; className[i] != '\0'; ++i) {
        if (std::strchr("State", className[i]) != nullptr) {
            last = i;
        }
    }
    if (last < 0) {
        return String(className);
    }
    const int kept = last - 4;
    if (kept <= 0) {
        return String();
    }
    return String::Create("%.*s", kept, className);
}

// These defaults do nothing or answer 0; the disciplines override them as needed.
void DisciplineState::OnPauseStateChanged(bool) {}

float DisciplineState::GetRaceTime() {
    return 0.0f;
}

float DisciplineState::GetClockTime() {
    // By default, the clock shows the race time with nothing added.
    return GetRaceTime();
}

void DisciplineState::OnRestart() {}

void DisciplineState::RenderFinalScore(float) {}

void DisciplineState::AddObjectToCast(Cast* cast, Object* object, const char* name) {
    if (cast != nullptr) {
        cast->AddMember(object, name, false, false);
    }
}

void DisciplineState::ForgetMember(Cast* cast, Object* object) {
    if (cast != nullptr && object != nullptr) {
        cast->RemoveMember(object);
    }
}

void DisciplineState::LoadCastSettings(Cast* cast) {
    if (cast != nullptr) {
        CastManager::Instance()->LoadSettings(cast, cast->GetPath().c_str());
    }
}

void DisciplineState::RenderTimeLine(int textId, float time, float y, int color, float alpha) {
    int parts[3] = {};
    // The time is split into minutes, seconds and hundredths, in that order, for the three
    // integers of the format.
    DisciplineHelper::GetTimeString(time, parts[0], parts[1], parts[2]);
    const char* const format = TextManager::Instance()->GetText(textId, 0);
    char text[TIME_TEXT_ROOM];
    // A failed format is only warned about; the line is still drawn with the buffer's contents.
    if (!HudTextFormat::FormatIntegers(format, parts, 3, text, sizeof(text))) {
        Warning("DisciplineState: text %d is no format of minutes, seconds and hundredths\n", textId);
    }
    Hud::RenderHudText(String(text), Vector2(0.0f, y), Align2d::ANCHOR_TOP_CENTER,
                       static_cast<Hud::TextColor>(std::clamp(color, 0, Hud::TC_COUNT - 1)), 1.0f, alpha);
}

void DisciplineState::SetActivePlayer(int index) {
    PlayerLogic* const players = PlayerLogic::Instance();
    // Clears every player, then activates one; the two-index overload adds a second player on top.
    players->SetAllActive(false);
    players->SetActive(index, true);
}

void DisciplineState::SetActivePlayer(int index, int index2) {
    SetActivePlayer(index);
    PlayerLogic::Instance()->SetActive(index2, true);
}

bool DisciplineState::IsBalanceBoardUsed() const {
    // The balance board is used only when the players chose it and the discipline has no coin
    // toss.
    return PlayerLogic::Instance()->useBalanceBoard && !hasTossCoin;
}

void DisciplineState::SetActiveWiimotesAsRequired() {
    WiiInput* const remotes = WiiInput::Instance();
    // All required flags are cleared first, so only the mapped remote of each active player ends
    // up required.
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        remotes->SetRequired(i, false);
    }
    PlayerLogic* const players = PlayerLogic::Instance();
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        if (players->IsActive(player)) {
            remotes->SetRequired(players->GetWiiMote(player), true);
        }
    }
}

void DisciplineState::ClearRequiredWiimotes() {
    WiiInput* const remotes = WiiInput::Instance();
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        remotes->SetRequired(i, false);
    }
    // The balance board is released along with the remotes.
    BalanceBoardInput::Instance()->isRequired = false;
}

void DisciplineState::SaveRequiredState() {
    const WiiInput* const remotes = WiiInput::Instance();
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        // Remote flags fill the first PLAYER_COUNT slots, and the balance board's flag goes in the
        // last slot.
        requiredState[i] = remotes->IsRequired(i);
    }
    requiredState[PLAYER_COUNT] = BalanceBoardInput::Instance()->isRequired;
}

void DisciplineState::LoadRequiredState() {
    WiiInput* const remotes = WiiInput::Instance();
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        remotes->SetRequired(i, requiredState[i]);
    }
    BalanceBoardInput::Instance()->isRequired = requiredState[PLAYER_COUNT];
}

bool DisciplineState::PlayerInput(int player, int action) {
    const int remote = PlayerLogic::Instance()->GetWiiMote(player);
    // The player is mapped to a remote, and any input value above zero counts as pressed.
    return InputController::Instance()->ReadInput(action, remote) > 0.0f;
}

bool DisciplineState::AnyPlayerInput(int action, bool activeOnly) {
    const PlayerLogic* const players = PlayerLogic::Instance();
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        // With activeOnly false, all four players' remotes are tested, active or not.
        if ((!activeOnly || players->IsActive(player)) && PlayerInput(player, action)) {
            return true;
        }
    }
    return false;
}
