/*
 * Runs the game's states: start-up and shutdown as ordered ranges of steps, one main state with
 * overlays stacked over it and an optional error state on top, and the faded switch between main
 * states. Switch only records the next state and starts the timer; Update counts switchTimer down
 * from fadeTime while the loading screen's opacity rises, calls SwitchImmediately at zero, then
 * counts it back up to fadeTime while the picture fades out, and only then updates the states.
 * SwitchImmediately hands drawing to the loading screen's thread while the new state initialises.
 * Render draws the states, menus and loading screen in a fixed order.
 */
#include "Library/Main/MainProgram.h"

#include "Library/CommonSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/File/DataFileSystem.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/GameSpeedFactor.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Main/HomeButton.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/ProgramServices.h"
#include "Library/Math/Math.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuManager.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/Font.h"
#include "Library/Util/TimeInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// States whose archive ChooseArchive names directly.
constexpr const char* MAIN_MENU_STATE = "MainMenuState";
constexpr const char* CEREMONIAL_STATE = "CeremonialState";
// Every player's remote may open the home-button menu.
constexpr int HOME_PLAYERS = 4;

// Null when no class of that name is registered; callers then shut the program down through Fail.
GameState* CreateState(const char* name) {
    return GenericFactory<GameState>::Instance()->Create(name, true);
}

}  // namespace

MainProgram::MainProgram() {
    // Only the program's own steps; Init rebuilds the table with the services' and the game's.
    RegisterOwnSteps();
}

MainProgram::~MainProgram() = default;

void MainProgram::RegisterOwnSteps() {
    // Each step captures this, so the table is only run while the program object lives.
    steps.Set(ProgramSteps::START_CORE, [this] { InitCore(); });
    steps.Set(ProgramSteps::START_TEXT, [this] { InitText(); });
    steps.Set(ProgramSteps::EXIT_DEBUG_FONT, [this] {
        delete debugFont;
        debugFont = nullptr;
    });
    steps.Set(ProgramSteps::START_FONTS, [this] {
        if (mainCallbacks != nullptr) {
            mainCallbacks->InitFonts();
        }
    });
    steps.Set(ProgramSteps::START_GAME_HOOKS, [this] {
        if (mainCallbacks != nullptr) {
            mainCallbacks->OnInit();
        }
    });
    steps.Set(ProgramSteps::START_STRINGS, [] { String::isInVAZ = false; });
    steps.Set(ProgramSteps::START_FIRST_SWITCH, [this] { BeginFirstSwitch(); });
    steps.Set(ProgramSteps::START_FIRST_STATE, [this] { StartFirstState(); });
    steps.Set(ProgramSteps::EXIT_NEXT_STATE, [this] { nextGame.Free(); });
    steps.Set(ProgramSteps::EXIT_OVERLAYS, [this] { DestroyOverlays(); });
    steps.Set(ProgramSteps::EXIT_STATE, [this] { ExitState(); });
    steps.Set(ProgramSteps::EXIT_GAME_HOOKS, [this] {
        if (mainCallbacks != nullptr) {
            mainCallbacks->OnExit();
        }
    });
}

bool MainProgram::Init() {
    // Set first, so a Fail during start-up runs the full shutdown in Exit. Init always returns
    // true.
    initialized = true;
    failedState.Free();
    // Rebuilt in order: own steps, the library's services, then the game's RegisterServices, and
    // only then are all start steps run.
    steps.Clear();
    RegisterOwnSteps();
    ProgramServices::Register(steps, *this);
    GameHooks* const hooks = GameHooks::Instance();
    hooks->Clear();
    if (mainCallbacks != nullptr) {
        mainCallbacks->RegisterServices(steps, *hooks);
    }
    steps.Run(ProgramSteps::START_FIRST, ProgramSteps::START_LAST);
    return true;
}

void MainProgram::InitCore() {
    // The flags are cleared but their parameters keep their values.
    for (int i = 0; i < MAINFLAG_COUNT; ++i) {
        mainFlags[i] = false;
    }
    const CommonSettings* const settings = CommonSettings::Instance();
    nextGame = settings->startState;
    nextParams = settings->startStateParams;
}

void MainProgram::BeginFirstSwitch() {
    // switchTimer at 0 makes the first state fade in from full cover, like after any switch;
    // isFading makes Update end the loading when the fade-in is over.
    game = nullptr;
    switchTimer = 0.0f;
    isFading = true;
    if (mainCallbacks != nullptr) {
        mainCallbacks->OnStateSwitch(nextGame.c_str(), nextParams);
    }
}

void MainProgram::StartFirstState() {
    // The name is copied: the switch empties nextGame while it still reads the name.
    const String first = nextGame;
    SwitchImmediately(first.c_str(), nextParams);
}

bool MainProgram::Exit() {
    // Without Init only the overlay and state steps run. After Init all three ranges run in order;
    // initialized is cleared before the last, so an Exit called during it runs only the middle
    // range. Always returns true.
    const bool wasInitialized = initialized;
    if (wasInitialized) {
        steps.Run(ProgramSteps::EXIT_FIRST, ProgramSteps::EXIT_PARTICLE_PRESETS);
    }
    steps.Run(ProgramSteps::EXIT_OVERLAYS, ProgramSteps::EXIT_STATE);
    if (!wasInitialized) {
        return true;
    }
    initialized = false;
    steps.Run(ProgramSteps::EXIT_CHARACTER_ARCHIVE, ProgramSteps::EXIT_LAST);
    return true;
}

void MainProgram::ExitState() {
    if (game == nullptr) {
        return;
    }
    // The state exits before the animation library does; the state is then deleted and its memory
    // handed back.
    game->Exit();
    Granny::Instance()->Exit();
    delete game;
    game = nullptr;
    ReleaseUnusedMemory();
}

void MainProgram::ReleaseUnusedMemory() {
    // The frames still in flight may read the blocks of the state just deleted: their pages go
    // once the render thread has drawn them. Not waited for here: a wait at the switch held the
    // next event's load behind the render thread's whole release; the next state's blocks may
    // take free pages meanwhile (they come back zeroed at their first touch).
    GraphicsManager::Instance()->ReleaseUnusedMemory([] { ReturnFreeHeapPages(); });
}

void MainProgram::DestroyOverlays() {
    // The newest overlay exits first.
    for (auto it = overlayStates.rbegin(); it != overlayStates.rend(); ++it) {
        if (it->state != nullptr) {
            it->state->Exit();
            delete it->state;
            it->state = nullptr;
        }
    }
    overlayStates.clear();
    overlayStates.shrink_to_fit();
}

bool MainProgram::OnMessage(int message, void* data) {
    // By index: an overlay may push or pop overlays (itself too) while it handles a message.
    // When the one just handled is no longer in its place, the next one has moved there.
    for (std::size_t i = 0; i < overlayStates.size();) {
        GameState* const state = overlayStates[i].state;
        state->OnMessage(message, data);
        // Example: overlays A, B, C and A pops itself at index 0: B is now at 0, so i stays 0 and
        // B is handled next.
        if (i < overlayStates.size() && overlayStates[i].state == state) {
            ++i;
        }
    }
    if (game != nullptr) {
        game->OnMessage(message, data);
    }
    // Always false; the overlays present and then the main state each get the message.
    return false;
}

void MainProgram::Switch(const char* name, const std::vector<GameState::ParamEntry>& params) {
    nextGame = name;
    // params may be nextParams itself.
    if (&params != &nextParams) {
        nextParams = params;
    }
    // The timer at fadeTime starts the fade-out; the state only changes when UpdateSwitch brings
    // it to zero.
    switchTimer = fadeTime;
    if (mainCallbacks != nullptr) {
        mainCallbacks->OnStateSwitch(name, params);
    }
}

String MainProgram::ChooseArchive(const char* name) const {
    // The main menu and ceremonial states have fixed archives; any other state takes the current
    // event's archive, or none without an event id.
    if (std::strcmp(name, MAIN_MENU_STATE) == 0) {
        return String("data/MainMenu.dat");
    }
    if (std::strcmp(name, CEREMONIAL_STATE) == 0) {
        return String("data/Ceremonial.dat");
    }
    const String eventId = GameHooks::Instance()->CurrentEventId();
    if (!eventId.IsEmpty()) {
        return String::Create("data/Event_%s.dat", eventId.c_str());
    }
    return String();
}

void MainProgram::Fail(const char* name) {
    failedState = name != nullptr && name[0] != '\0' ? name : "<none>";
    // The draw thread must not go on drawing over a program that is shutting down.
    LoadingScreen* const loading = LoadingScreen::Instance();
    if (loading->isThreadedRendering) {
        loading->EndThreadedRendering();
    }
    Exit();
}

void MainProgram::SwitchImmediately(const char* name,
                                    const std::vector<GameState::ParamEntry>& params) {
    // Both may be this object's own pending switch, which the end of the switch empties.
    const String stateName = name != nullptr ? name : "";
    if (game != nullptr) {
        // Overlays go before the main state, and the memory is handed back before the next state
        // is created.
        DestroyOverlays();
        game->Exit();
        delete game;
        game = nullptr;
        Granny::Instance()->Exit();
        ReleaseUnusedMemory();
    }
    LoadingScreen* const loading = LoadingScreen::Instance();
    // Only an active loading is handed to the draw thread.
    if (loading->isActive) {
        loading->BeginThreadedRendering();
    }
    GameHooks* const hooks = GameHooks::Instance();
    hooks->BeforeStateCreated();
    game = CreateState(stateName.c_str());
    String archive;
    if (game == nullptr) {
        Error("MainProgram::SetGame Unknown GameState <%s>", stateName.c_str());
        // An unknown name shuts the program down through Fail; the pending switch is still emptied
        // below.
        Fail(stateName.c_str());
    } else {
        // Full cover while the new state initialises.
        loading->SetOpacity(1.0f);
        game->SetInitParameters(params);
        Granny::Instance()->Init();
        ForceFeedback::Instance()->ResetRumbles();
        game->InitSound();
        archive = ChooseArchive(stateName.c_str());
        // Opened asynchronously into MEM2 before Init and closed only once the switch is done.
        if (!archive.IsEmpty()) {
            DataFileSystem::Instance()->Open(archive.c_str(), DataFileSystem::OM_ASYNC,
                                             DataFileSystem::MH_MEM2);
        }
        game->Init();
        hooks->ElementsLoaded();
        // The draw thread stops before the state's first updates and the completion callback.
        if (loading->isActive) {
            loading->EndThreadedRendering();
        }
        game->Update(0.0f);
        game->Update(0.0f);
        if (mainCallbacks != nullptr) {
            mainCallbacks->OnStateSwitchComplete(stateName.c_str(), params);
        }
    }
    // The pending switch is emptied here, which is why the name was copied.
    nextParams.clear();
    nextParams.shrink_to_fit();
    nextGame = "";
    if (!archive.IsEmpty()) {
        DataFileSystem::Instance()->Close(archive.c_str(), false);
    }
    hooks->AfterStateInitialised();
}

GameState* MainProgram::PushOverlay(const char* name,
                                    const std::vector<GameState::ParamEntry>& params) {
    GameState* const state = CreateState(name);
    // An unknown overlay shuts the program down and returns null.
    if (state == nullptr) {
        Message("MainProgram::SetGame Unknown Overlay GameState <%s>", name != nullptr ? name : "");
        Fail(name);
        return nullptr;
    }
    // Pushed before Init, so an Init that looks the overlay up by name finds it.
    overlayStates.push_back(OverlayState{String(name), state});
    state->SetInitParameters(params);
    state->Init();
    return state;
}

void MainProgram::PopOverlay(const char* name) {
    PopOverlay(GetOverlay(name));
}

void MainProgram::PopOverlay(GameState* state) {
    // Null, or an overlay not on the stack, does nothing; otherwise Exit, removal and deletion, in
    // that order.
    if (state == nullptr) {
        return;
    }
    const auto Find = [this, state] {
        return std::find_if(overlayStates.begin(), overlayStates.end(),
                            [state](const OverlayState& overlay) { return overlay.state == state; });
    };
    if (Find() == overlayStates.end()) {
        return;
    }
    state->Exit();
    // Exit may push or pop overlays itself, which moves the entry.
    const auto entry = Find();
    if (entry != overlayStates.end()) {
        overlayStates.erase(entry);
    }
    delete state;
}

GameState* MainProgram::GetOverlay(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    // The oldest overlay of that name.
    for (const OverlayState& overlay : overlayStates) {
        if (overlay.name == name) {
            return overlay.state;
        }
    }
    return nullptr;
}

bool MainProgram::IsActiveState(const char* name) const {
    // A fade-in still to run keeps the states from their update in the next frame.
    if (name == nullptr || !nextGame.IsEmpty() || switchTimer < fadeTime) {
        return false;
    }
    // The top state is the error state, else the newest overlay, else the main state; it matches
    // by class name, not by the name an overlay was pushed under.
    GameState* const top = errorState != nullptr       ? errorState
                           : !overlayStates.empty()   ? overlayStates.back().state
                                                      : game;
    return top != nullptr && std::strcmp(top->GetClassName(), name) == 0;
}

GameState* MainProgram::SetErrorState(const char* name,
                                      const std::vector<GameState::ParamEntry>& params) {
    // A null name removes the error state.
    if (name == nullptr) {
        delete errorState;
        errorState = nullptr;
        return nullptr;
    }
    GameState* const state = CreateState(name);
    // An unknown name shuts the program down and leaves errorState as it was.
    if (state == nullptr) {
        Message("MainProgram::SetErrorState Unknown Error GameState <%s>", name);
        Fail(name);
        return nullptr;
    }
    state->SetInitParameters(params);
    state->Init();
    // The new state is initialised before the old one is deleted.
    delete errorState;
    errorState = state;
    return state;
}

void MainProgram::SetMainFlag(MainFlag flag, bool value, int param) {
    // Flags IsFlag rejects, and an unchanged value with an unchanged parameter, are ignored, so
    // the callback fires only on a change.
    if (!IsFlag(flag) || (mainFlags[flag] == value && mainFlagParams[flag] == param)) {
        return;
    }
    mainFlags[flag] = value;
    mainFlagParams[flag] = param;
    if (mainCallbacks != nullptr) {
        mainCallbacks->OnMainFlagsChanged();
    }
}

bool MainProgram::Update(float dt) {
    // Each frame: real-time clocks, then game time (dt times the speed factor), the home button,
    // the switch or fade-in, then the states and cursors.
    isNotStandingOnWbcTimer += dt;
    SoundEngine::Instance()->Update(dt);
    GameHooks* const hooks = GameHooks::Instance();
    hooks->UpdateRealTime(dt);
    GameSpeedFactor::Instance()->Update(dt);
    TimeInfo::Instance()->Update(dt);
    CommonSettings* const settings = CommonSettings::Instance();
    const float gdt = dt * settings->gameSpeedFactor;
    settings->onScreenDisplayEnabled = false;
    hooks->UpdateGameTime(gdt);
    // Controllers are checked only while home is not pressed; a press that cannot open the menu
    // (no state, a loading, a fatal error) falls through to the normal update.
    if (!IsHomePressed()) {
        CheckControllerConnections();
        CheckExtensionControllers();
        CheckBalanceBoard();
    } else if (CanOpenHomeMenu()) {
        // The game stands still from here on, its cursors too.
        HomeButton::Instance()->Show();
        return true;
    }
    // Three phases: a pending switch, the fade-in after it, and play; the loading ends on the
    // first frame of play after any fade.
    if (!nextGame.IsEmpty()) {
        UpdateSwitch(gdt);
    } else if (!UpdateFadeIn(gdt)) {
        if (isFading) {
            LoadingScreen::Instance()->EndLoading();
            LoadingScreen::Instance()->CleanUp();
        }
        isFading = false;
        InputController* const input = InputController::Instance();
        // Input is enabled only while the states update.
        input->enabled = true;
        UpdateStates(gdt);
        input->enabled = false;
    }
    Cursors::Instance()->Update(gdt);
    return true;
}

// Example with fadeTime 1 and gdt 0.1: switchTimer falls from 1 to 0 over ten frames while the
// opacity rises by 0.1 each; the sound stops on the frame it passes 0.5 (0.6 to 0.5). A timer
// already at or below zero switches at once.
void MainProgram::UpdateSwitch(float gdt) {
    isFading = true;
    const float before = switchTimer;
    if (before > 0.0f) {
        switchTimer = before - gdt;
    }
    if (fadeTime > 0.0f && before / fadeTime > 0.5f && switchTimer / fadeTime <= 0.5f &&
        game != nullptr) {
        game->ExitSound();
    }
    LoadingScreen* const loading = LoadingScreen::Instance();
    if (switchTimer <= 0.0f) {
        loading->showLoadingDots = true;
        // Copied because the switch empties nextGame.
        const String name = nextGame;
        SwitchImmediately(name.c_str(), nextParams);
        loading->SetOpacity(1.0f);
        // One picture at full cover right after the switch.
        Render();
    } else {
        loading->SetOpacity(Math::Clamp(1.0f - switchTimer / fadeTime, 0.0f, 1.0f));
    }
}

bool MainProgram::UpdateFadeIn(float gdt) {
    // Runs while switchTimer is below fadeTime: an overshoot below 0 restarts at 0, then the timer
    // climbs by gdt and the opacity 1 - timer / fadeTime falls to 0.
    if (!(switchTimer < fadeTime)) {
        return false;
    }
    isFading = true;
    if (switchTimer < 0.0f) {
        switchTimer = 0.0f;
    } else {
        switchTimer += gdt;
    }
    const float opacity = fadeTime > 0.0f ? 1.0f - switchTimer / fadeTime : 0.0f;
    LoadingScreen::Instance()->SetOpacity(Math::Clamp(opacity, 0.0f, 1.0f));
    return true;
}

void MainProgram::UpdateStates(float gdt) {
    MenuManager* const menus = MenuManager::Instance();
    // A popup or a pending storage error freezes the states and updates only the menus; an error
    // state freezes everything else, menus included; otherwise only the top overlay, or else the
    // main state, updates, then the menus.
    if (PopupMessage::popupMessageShown || GameHooks::Instance()->IsStorageErrorPending()) {
        menus->Update(gdt);
        return;
    }
    if (errorState != nullptr) {
        errorState->Update(gdt);
        return;
    }
    if (!overlayStates.empty()) {
        overlayStates.back().state->Update(gdt);
    } else if (game != nullptr) {
        game->Update(gdt);
    }
    menus->Update(gdt);
}

bool MainProgram::IsHomePressed() const {
    const InputController* const input = InputController::Instance();
    // A press by any player counts.
    for (int player = 0; player < HOME_PLAYERS; ++player) {
        if (input->ReadInput(HomeButton::HOME_ACTION, player) != 0.0f) {
            return true;
        }
    }
    return false;
}

bool MainProgram::CanOpenHomeMenu() const {
    return game != nullptr && !LoadingScreen::Instance()->isActive && !FatalErrorScreen::Instance()->wasError;
}

void MainProgram::RenderFrozenPicture() {
    Render2d* const render2d = Render2d::Instance();
    render2d->Begin(true, true);
    // Drawn in place of the game while the home menu is shown.
    if (Texture* const picture = GameHooks::Instance()->FrozenPicture()) {
        render2d->RenderQuad(Align2d::fullscreenRect, picture, Color::WHITE, nullptr, true);
    }
    render2d->End();
}

void MainProgram::RenderHomeMenu() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // Clears a fixed 1024 x 768 region before the home menu goes over the finished frame.
    graphics->ColorRegion(IRect(0, 0, 1024, 768), Color::BLACK);
    graphics->Sync();
    HomeButton::Instance()->Render();
    graphics->Sync();
}

bool MainProgram::Render() {
    // No picture while no state exists or the draw thread owns the screen.
    if (game == nullptr || LoadingScreen::Instance()->isThreadedRendering) {
        return false;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    if (!graphics->BeginRender()) {
        return false;
    }
    // Order: game (or frozen picture), overlays, error state in 3D; then the game's 2D, each
    // overlay's 2D outside a batch, and a last batch with menus, cursors, error state, loading
    // screen and the top hook.
    const bool homeMenuShown = HomeButton::Instance()->IsShown();
    if (homeMenuShown) {
        RenderFrozenPicture();
    } else {
        game->Render();
    }
    for (const OverlayState& overlay : overlayStates) {
        overlay.state->Render();
    }
    if (errorState != nullptr) {
        errorState->Render();
    }
    Render2d* const render2d = Render2d::Instance();
    render2d->Begin(true, true);
    game->Render2d();
    render2d->End();
    for (const OverlayState& overlay : overlayStates) {
        overlay.state->Render2d();
    }
    render2d->Begin(true, true);
    MenuManager::Instance()->Render();
    Cursors::Instance()->Render();
    Debug::Instance()->ClearOnScreenMessage();
    if (errorState != nullptr) {
        errorState->Render2d();
    }
    // Inside the frame, so the loading screen draws at once.
    LoadingScreen::Instance()->Render(false);
    GameHooks::Instance()->Render2dTop();
    render2d->End();
    if (homeMenuShown) {
        RenderHomeMenu();
    }
    graphics->EndRender();
    return true;
}

bool MainProgram::Present() {
    // Presents only while a state exists; Render leaves this to the caller.
    if (game == nullptr) {
        return false;
    }
    GraphicsManager::Instance()->Present();
    return true;
}
