#include "Library/Main/MainProgram.h"

#include "Game/Bink/BinkPlayer.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameStates/StrapReminderState.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/ParticleFxPresets.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/CommonSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/3d/Render3d.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/DebugDisplay.h"
#include "Library/Main/GameSpeedFactor.h"
#include "Library/Main/GenericFactory.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Math/Math.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Util/TimeInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr const char* MAIN_MENU_STATE = "MainMenuState";
constexpr const char* CEREMONIAL_STATE = "CeremonialState";
constexpr const char* START_ARCHIVE = "data/VAZ.dat";
constexpr const char* SOUND_ARCHIVE = "data/Sound.dat";
constexpr const char* CHARACTER_ARCHIVE = "data/Characters.dat";

// The voice-over bank of a language; English for Dutch and anything unknown.
const char* VoiceOverBank(CommonSettings::Language language) {
    switch (language) {
        case CommonSettings::LANGUAGE_GERMAN:
            return "VoGerState";
        case CommonSettings::LANGUAGE_FRENCH:
            return "VoFraState";
        case CommonSettings::LANGUAGE_SPANISH:
            return "VoEspState";
        case CommonSettings::LANGUAGE_ITALIAN:
            return "VoItaState";
        default:
            return "VoEngState";
    }
}

GameState* CreateState(const char* name) {
    return GenericFactory<GameState>::Instance()->Create(name, true);
}

}  // namespace

MainProgram::~MainProgram() = default;

void MainProgram::Record(const char* step) {
    if (stepRecorder != nullptr) {
        stepRecorder->push_back(step);
    }
}

bool MainProgram::Init() {
    initialized = true;
    failedState.Free();
    InitCore();
    InitGraphics();
    Record("StrapReminderState::DoStrapReminder");
    StrapReminderState::DoStrapReminder();
    Record("SaveGameManager::Init");
    SaveGameManager::Instance()->Init();
    Record("CameraManager::Init");
    CameraManager::Instance()->Init();
    InitText();
    InitStuff();
    if (mainCallbacks != nullptr) {
        Record("MainCallbacks::OnInit");
        mainCallbacks->OnInit();
    }
    String::isInVAZ = false;
    game = nullptr;
    switchTimer = 0.0f;
    isFading = true;
    if (mainCallbacks != nullptr) {
        Record("MainCallbacks::OnStateSwitch");
        mainCallbacks->OnStateSwitch(nextGame.c_str(), nextParams);
    }
    Record("LoadingScreen::Render");
    LoadingScreen::Instance()->SetOpacity(1.0f);
    LoadingScreen::Instance()->Render(false);
    Record("Cursors::Init");
    Cursors::Instance()->Init();
    Record("BinkPlayer::Init");
    BinkPlayer::Instance()->Init();
    Record("DataFileSystem::Close(VAZ)");
    DataFileSystem* const archives = DataFileSystem::Instance();
    archives->Close(START_ARCHIVE, false);
    Record("DataFileSystem::Open(Sound)");
    archives->Open(SOUND_ARCHIVE, DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT);
    Record("DataFileSystem::Open(Characters)");
    archives->Open(CHARACTER_ARCHIVE, DataFileSystem::OM_LEAVE, DataFileSystem::MH_DEFAULT);
    Record("MainProgram::SwitchImmediately");
    // The name is copied: the switch empties nextGame while it still reads the name.
    const String first = nextGame;
    SwitchImmediately(first.c_str(), nextParams);
    return true;
}

void MainProgram::InitCore() {
    for (int i = 0; i < MAINFLAG_COUNT; ++i) {
        mainFlags[i] = false;
    }
    CommonSettings* const settings = CommonSettings::Instance();
    nextGame = settings->startState;
    nextParams = settings->startStateParams;
    Record("EventLogic::Init");
    EventLogic* const events = EventLogic::Instance();
    events->Init();
    if (settings->startState == MAIN_MENU_STATE) {
        events->SetCurrentEvent(nullptr);
    } else {
        events->SetCurrentEvent(events->FindEvent(settings->startCompetition,
                                                  settings->startLevel.c_str(),
                                                  settings->startEvent));
    }
    Record("FileSystem::SetShortcut");
    FileSystem* const files = FileSystem::Instance();
    files->SetShortcut("<PP>", settings->projectPath.c_str(), false);
    files->SetShortcut("<TP>", "Textures", false);
    files->SetShortcut("<CP>", settings->commonPath.c_str(), false);
    Record("TextureManager::Init");
    TextureManager::Instance()->Init();
}

void MainProgram::InitGraphics() {
    Record("LoadingScreen::Init");
    LoadingScreen::Instance()->Init();
    Record("VisualFxImageSpace::CreateRenderTargets");
    VisualFxImageSpace::Instance()->CreateRenderTargets();
    Record("Render2d::Init");
    Render2d::Instance()->Init();
}

// The text database, the debug font and the text layout join once text drawing exists; until
// then the program runs without them.
void MainProgram::InitText() {}

void MainProgram::InitStuff() {
    Record("MessageServer::Init");
    MessageServer::Instance()->Init();
    Record("RenderImmediate::Init");
    RenderImmediate::Init();
    Record("Render3d::Init");
    Render3d::Instance()->Init();
    InitSound();
    Record("MenuManager::Init");
    BeginAllocGroup(ALLOCGROUP_MENU);
    MenuManager::Instance()->Init();
    EndAllocGroup();
    Record("Granny::Init");
    Granny::Instance()->Init();
    InitGlobalCasts();
    Record("CharacterManager::Init");
    CharacterManager::Instance()->Init();
    if (mainCallbacks != nullptr) {
        Record("MainCallbacks::InitFonts");
        mainCallbacks->InitFonts();
    }
}

void MainProgram::InitSound() {
    Record("SoundEngine::Init");
    SoundEngine::Instance()->Init();
    Record("SampleManager::Init");
    SampleManager::Instance()->Init(handle);
    Record("MusicPlayer::LoadMapping");
    MusicPlayer::Instance()->LoadMapping("<CP>/Sound/streams.txt");
    Record("AudioRegistry::Create(Shared)");
    AudioRegistry* const registry = AudioRegistry::Instance();
    registry->Create("Shared", "<CP>\\settings\\shared.txt", Cast::GROUP_PERSISTENT);
    Record("AudioRegistry::Create(VoiceOver)");
    const char* const bank = VoiceOverBank(CommonSettings::Instance()->language);
    const String bankFile = String::Create("<CP>\\settings\\%s.txt", bank);
    registry->Create(bank, bankFile.c_str(), Cast::GROUP_PERSISTENT, 2);
    Record("VoiceOver::Init");
    VoiceOver::Instance()->Init();
}

void MainProgram::InitGlobalCasts() {
    CastManager* const casts = CastManager::Instance();
    Record("CastManager::CreateCast(Misc)");
    if (Cast* misc = casts->CreateCast("Misc", "<CP>\\Settings\\misc.txt", Cast::GROUP_PERSISTENT)) {
        misc->AddMember(DebugDisplay::Instance(), "Debug Display", false, false);
    }
    Record("CastManager::CreateCast(Global)");
    Cast* const global = casts->CreateCast("Global", "<CP>\\Settings\\global.txt", Cast::GROUP_PERSISTENT);
    if (global != nullptr) {
        global->AddMember(CommonSettings::Instance(), "Common Settings", false, false);
        global->AddMember(EventLogic::Instance(), "Event Logic", false, false);
    }
    Record("VisualFxImageSpace::Init");
    VisualFxImageSpace* const imageSpace = VisualFxImageSpace::Instance();
    imageSpace->Init();
    imageSpace->params->AddToGlobalCast();
    Record("ParticleFxPresets::Init");
    ParticleFxPresets::Instance()->Init();
    Record("SpectatorSettings::OnGameInit");
    SpectatorSettings::Instance()->OnGameInit();
    Record("MenuHelper::Init");
    MenuHelper::Instance()->Init();
    if (global != nullptr) {
        global->AddMember(MenuHelper::Instance(), "MenuHelper", false, false);
    }
    Record("CastManager::CreateCast(Menu)");
    if (Cast* menu = casts->CreateCast("Menu", "", Cast::GROUP_PERSISTENT)) {
        menu->SetDoSave(false);
        menu->AddMember(MenuManager::Instance(), "MenuManager", false, false);
    }
    Record("CastManager::LoadAllSettings");
    casts->LoadAllSettings(Cast::GROUP_PERSISTENT);
}

bool MainProgram::Exit() {
    const bool wasInitialized = initialized;
    if (wasInitialized) {
        Record("BinkPlayer::Exit");
        BinkPlayer::Instance()->Exit();
        Record("SpectatorSettings::OnGameExit");
        SpectatorSettings::Instance()->OnGameExit();
        Record("CharacterManager::Exit");
        CharacterManager::Instance()->Exit();
        nextGame.Free();
        Record("VisualFxImageSpace::Exit");
        VisualFxImageSpace::Instance()->Exit();
        Record("ParticleFxPresets::Exit");
        ParticleFxPresets::Instance()->Exit();
    }
    Record("MainProgram::DestroyOverlays");
    DestroyOverlays();
    if (game != nullptr) {
        Record("GameState::Exit");
        game->Exit();
        Granny::Instance()->Exit();
        delete game;
        game = nullptr;
    }
    if (!wasInitialized) {
        return true;
    }
    initialized = false;
    Record("DataFileSystem::Close(Characters)");
    DataFileSystem* const archives = DataFileSystem::Instance();
    archives->Close(CHARACTER_ARCHIVE, false);
    Record("DataFileSystem::Close(Sound)");
    archives->Close(SOUND_ARCHIVE, false);
    Record("EventLogic::Exit");
    EventLogic::Instance()->Exit();
    Record("Cursors::Exit");
    Cursors::Instance()->Exit();
    Record("MenuHelper::Exit");
    MenuHelper::Instance()->Exit();
    if (mainCallbacks != nullptr) {
        Record("MainCallbacks::OnExit");
        mainCallbacks->OnExit();
    }
    Record("Render2d::Exit");
    Render2d::Instance()->Exit();
    Record("Render3d::Exit");
    Render3d::Instance()->Exit();
    Record("RenderImmediate::Exit");
    RenderImmediate::Exit();
    Record("MessageServer::Exit");
    MessageServer::Instance()->Exit();
    Record("MenuManager::Exit");
    MenuManager::Instance()->Exit();
    CloseGraphics();
    Record("CameraManager::Exit");
    CameraManager::Instance()->Exit();
    CloseSound();
    Record("Parameters::DestroyStringDatabase");
    Parameters::DestroyStringDatabase();
    Record("SaveGameManager::Exit");
    SaveGameManager::Instance()->Exit();
    Record("FileSystem::Exit");
    FileSystem::Instance()->Exit();
    return true;
}

void MainProgram::CloseGraphics() {
    Record("VisualFxImageSpace::DestroyRenderTargets");
    VisualFxImageSpace::Instance()->DestroyRenderTargets();
    Record("LoadingScreen::Exit");
    LoadingScreen::Instance()->Exit();
    Record("Granny::Exit");
    Granny::Instance()->Exit();
}

void MainProgram::CloseSound() {
    Record("VoiceOver::Exit");
    VoiceOver::Instance()->Exit();
    Record("AudioRegistry::Exit");
    AudioRegistry::Instance()->Exit();
    Record("MusicPlayer::Exit");
    MusicPlayer::Instance()->Exit();
    Record("SoundEngine::Exit");
    SoundEngine::Instance()->Exit();
    Record("SampleManager::Exit");
    SampleManager::Instance()->Exit();
}

void MainProgram::DestroyOverlays() {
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
        if (i < overlayStates.size() && overlayStates[i].state == state) {
            ++i;
        }
    }
    if (game != nullptr) {
        game->OnMessage(message, data);
    }
    return false;
}

void MainProgram::Switch(const char* name, const std::vector<GameState::ParamEntry>& params) {
    nextGame = name;
    if (&params != &nextParams) {
        nextParams = params;
    }
    switchTimer = fadeTime;
    if (mainCallbacks != nullptr) {
        mainCallbacks->OnStateSwitch(name, params);
    }
}

String MainProgram::ChooseArchive(const char* name) const {
    if (std::strcmp(name, MAIN_MENU_STATE) == 0) {
        return String("data/MainMenu.dat");
    }
    if (std::strcmp(name, CEREMONIAL_STATE) == 0) {
        return String("data/Ceremonial.dat");
    }
    const EventLogic* const events = EventLogic::Instance();
    if (events->GetCurrentEvent() != nullptr) {
        return String::Create("data/Event_%s.dat", events->GetCurrentId().c_str());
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
        DestroyOverlays();
        game->Exit();
        delete game;
        game = nullptr;
        Granny::Instance()->Exit();
    }
    LoadingScreen* const loading = LoadingScreen::Instance();
    if (loading->isActive) {
        loading->BeginThreadedRendering();
    }
    SpectatorSettings::Instance()->OnGameStateExit();
    game = CreateState(stateName.c_str());
    String archive;
    if (game == nullptr) {
        Error("MainProgram::SetGame Unknown GameState <%s>", stateName.c_str());
        Fail(stateName.c_str());
    } else {
        loading->SetOpacity(1.0f);
        game->SetInitParameters(params);
        Granny::Instance()->Init();
        game->InitSound();
        archive = ChooseArchive(stateName.c_str());
        if (!archive.IsEmpty()) {
            DataFileSystem::Instance()->Open(archive.c_str(), DataFileSystem::OM_ASYNC,
                                             DataFileSystem::MH_MEM2);
        }
        game->Init();
        GameElement::DeclareAllGameElementsInitialized();
        if (loading->isActive) {
            loading->EndThreadedRendering();
        }
        game->Update(0.0f);
        game->Update(0.0f);
        if (mainCallbacks != nullptr) {
            mainCallbacks->OnStateSwitchComplete(stateName.c_str(), params);
        }
    }
    nextParams.clear();
    nextParams.shrink_to_fit();
    nextGame = "";
    if (!archive.IsEmpty()) {
        DataFileSystem::Instance()->Close(archive.c_str(), false);
    }
    SpectatorSettings::Instance()->OnAfterGameStateInit();
}

GameState* MainProgram::PushOverlay(const char* name,
                                    const std::vector<GameState::ParamEntry>& params) {
    GameState* const state = CreateState(name);
    if (state == nullptr) {
        Message("MainProgram::SetGame Unknown Overlay GameState <%s>", name != nullptr ? name : "");
        Fail(name);
        return nullptr;
    }
    overlayStates.push_back(OverlayState{String(name), state});
    state->SetInitParameters(params);
    state->Init();
    return state;
}

void MainProgram::PopOverlay(const char* name) {
    PopOverlay(GetOverlay(name));
}

void MainProgram::PopOverlay(GameState* state) {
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
    for (const OverlayState& overlay : overlayStates) {
        if (overlay.name == name) {
            return overlay.state;
        }
    }
    return nullptr;
}

GameState* MainProgram::SetErrorState(const char* name,
                                      const std::vector<GameState::ParamEntry>& params) {
    if (name == nullptr) {
        delete errorState;
        errorState = nullptr;
        return nullptr;
    }
    GameState* const state = CreateState(name);
    if (state == nullptr) {
        Message("MainProgram::SetErrorState Unknown Error GameState <%s>", name);
        Fail(name);
        return nullptr;
    }
    state->SetInitParameters(params);
    state->Init();
    delete errorState;
    errorState = state;
    return state;
}

void MainProgram::SetMainFlag(MainFlag flag, bool value, int param) {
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
    isNotStandingOnWbcTimer += dt;
    SoundEngine::Instance()->Update(dt);
    VoiceOver::Instance()->Update(dt);
    GameSpeedFactor::Instance()->Update(dt);
    TimeInfo::Instance()->Update(dt);
    CommonSettings* const settings = CommonSettings::Instance();
    const float gdt = dt * settings->gameSpeedFactor;
    settings->onScreenDisplayEnabled = false;
    ScreenFader::Instance()->Update(gdt);
    if (!nextGame.IsEmpty()) {
        UpdateSwitch(gdt);
    } else if (!UpdateFadeIn(gdt)) {
        if (isFading) {
            LoadingScreen::Instance()->EndLoading();
            LoadingScreen::Instance()->CleanUp();
        }
        isFading = false;
        UpdateStates(gdt);
    }
    Cursors::Instance()->Update(gdt);
    return true;
}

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
        const String name = nextGame;
        SwitchImmediately(name.c_str(), nextParams);
        loading->SetOpacity(1.0f);
        Render();
    } else {
        loading->SetOpacity(Math::Clamp(1.0f - switchTimer / fadeTime, 0.0f, 1.0f));
    }
}

bool MainProgram::UpdateFadeIn(float gdt) {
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
    if (PopupMessage::popupMessageShown || SaveGameManager::Instance()->fileSystemError) {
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

bool MainProgram::Render() {
    if (game == nullptr || LoadingScreen::Instance()->isThreadedRendering) {
        return false;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    if (!graphics->BeginRender()) {
        return false;
    }
    game->Render();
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
    LoadingScreen::Instance()->Render(false);
    ScreenFader::Instance()->Render2d();
    render2d->End();
    graphics->EndRender();
    return true;
}

bool MainProgram::Present() {
    if (game == nullptr) {
        return false;
    }
    GraphicsManager::Instance()->Present();
    return true;
}

MainCallbacks::MainCallbacks() {
    MainProgram::Instance()->SetCallbacks(this);
}

MainCallbacks::~MainCallbacks() {
    MainProgram* const program = MainProgram::Instance();
    if (program->GetCallbacks() == this) {
        program->SetCallbacks(nullptr);
    }
}

void MainCallbacks::OnInit() {}

void MainCallbacks::OnExit() {}

void MainCallbacks::OnStateSwitch(const char*, const std::vector<GameState::ParamEntry>&) {}

void MainCallbacks::OnStateSwitchComplete(const char*, const std::vector<GameState::ParamEntry>&) {}

void MainCallbacks::OnMainFlagsChanged() {}

void MainCallbacks::InitFonts() {}
