/*
 * Fills the program object's step table with the library's start-up and shut-down steps. Register
 * only stores a callable in each named slot; the program object runs them later in the fixed order
 * of its table. The start-up steps set file shortcuts and bring up textures, rendering, storage,
 * sound, menus, the persistent setting casts and cursors, then close the start archive and open
 * the sound and character archives. The shut-down steps close those two archives and take the
 * services down again. Steps that look up the "Global" cast add nothing if that cast does not
 * exist when they run.
 */
#include "Library/Main/ProgramServices.h"

#include "Library/CommonSettings.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Debug/FPSHistory.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/3d/Render3d.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/DebugDisplay.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/HomeButton.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/LogoScreenLogic.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/Main/MainProgram.h"
#include "Library/Main/ProgramSteps.h"
#include "Library/Menu/Cursors.h"
#include "Library/PopupMessage/PopupMessageMenuLogic.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundOverlay.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

namespace {

// A start-up step closes this archive and nothing here reopens it; the sound and character
// archives take its place, and only those two are closed at shut-down.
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

// Later steps build paths from these shortcuts, such as "<CP>\settings\shared.txt"; the texture
// shortcut is a fixed folder name, while the other two come from the common settings.
void SetShortcuts() {
    const CommonSettings* const settings = CommonSettings::Instance();
    FileSystem* const files = FileSystem::Instance();
    files->SetShortcut("<PP>", settings->projectPath.c_str(), false);
    files->SetShortcut("<TP>", "Textures", false);
    files->SetShortcut("<CP>", settings->commonPath.c_str(), false);
}

// Every sound falls silent and every stream pauses while the system speaks over the game: the
// home-button menu, a system message, a storage error, a popup.
bool IsSystemOverlayShown() {
    // Read by reference from the hook; an empty function object counts as no pending storage error
    // instead of being called.
    const std::function<bool()>& storageError = GameHooks::Instance()->isStorageErrorPending;
    return HomeButton::Instance()->IsShown() || SystemPopupMessage::systemMessageShow ||
           PopupMessage::popupMessageShown || (storageError && storageError());
}

// The overlay test is installed only after the sample manager starts, and ExitSamples removes it
// before the manager exits, so the two steps undo each other in reverse order.
void StartSamples(void* handle) {
    SampleManager::Instance()->Init(handle);
    SoundOverlay::SetTest(IsSystemOverlayShown);
}

void ExitSamples() {
    SoundOverlay::SetTest(nullptr);
    SampleManager::Instance()->Exit();
}

// The settings file is named after the bank, so German gives "<CP>\settings\VoGerState.txt"; the
// bank lives in the persistent group.
void CreateVoiceOverBank() {
    const char* const bank = VoiceOverBank(CommonSettings::Instance()->language);
    const String bankFile = String::Create("<CP>\\settings\\%s.txt", bank);
    AudioRegistry::Instance()->Create(bank, bankFile.c_str(), Cast::GROUP_PERSISTENT, 2);
}

// The menus open and close overlay states by name through the program, which sits above them.
void InitMenus() {
    // The manager makes one of every logic registered by then.
    PopupMessageMenuLogic::Register();
    LogoScreenLogic::Register();
    PassThroughMenuLogic::Register();
    // The manager's allocations during Init are charged to the menu group, and EndAllocGroup must
    // follow at once or the later steps would be charged there too.
    BeginAllocGroup(ALLOCGROUP_MENU);
    MenuManager::Instance()->Init();
    EndAllocGroup();
    // Overlays opened by a menu never get parameters, and the answer of PushOverlay, null for an
    // unknown class, is dropped.
    MenuManager::Instance()->SetOverlayHandlers(
        [](const char* name) { MainProgram::Instance()->PushOverlay(name, std::vector<GameState::ParamEntry>()); },
        [](const char* name) { MainProgram::Instance()->PopOverlay(name); });
}

// If the manager returns no cast, the debug display simply joins none.
void CreateMiscCast() {
    Cast* const misc =
        CastManager::Instance()->CreateCast("Misc", "<CP>\\Settings\\misc.txt", Cast::GROUP_PERSISTENT);
    if (misc != nullptr) {
        misc->AddMember(DebugDisplay::Instance(), "Debug Display", false, false);
    }
}

// As with the misc cast, a null cast leaves the common settings out of any cast.
void CreateGlobalCast() {
    Cast* const global =
        CastManager::Instance()->CreateCast("Global", "<CP>\\Settings\\global.txt", Cast::GROUP_PERSISTENT);
    if (global != nullptr) {
        global->AddMember(CommonSettings::Instance(), "Common Settings", false, false);
    }
}

// Rumble joins the "Global" cast, whose settings bring its patterns.
void InitForceFeedback() {
    ForceFeedback::Instance()->Init();
    // Rumble is given the cast's own path with its shortcuts decoded, so rumble and the cast refer
    // to the same file; without a "Global" cast, rumble is initialised but joins nothing and gets
    // no settings file.
    if (Cast* global = CastManager::Instance()->GetCast("Global")) {
        global->AddMember(ForceFeedback::Instance(), "Force Feedback", false, false);
        ForceFeedback::Instance()->SetSettingsFile(FileSystem::Instance()->DecodePath(global->GetPath().c_str()).c_str());
    }
}

// The helper is initialised either way, but it joins the "Global" cast only if that cast already
// exists.
void InitMenuHelper() {
    MenuHelper::Instance()->Init();
    if (Cast* global = CastManager::Instance()->GetCast("Global")) {
        global->AddMember(MenuHelper::Instance(), "MenuHelper", false, false);
    }
}

// Created with an empty path and with saving switched off, so it holds the menu manager as a
// member without a file of its own.
void CreateMenuCast() {
    if (Cast* menu = CastManager::Instance()->CreateCast("Menu", "", Cast::GROUP_PERSISTENT)) {
        menu->SetDoSave(false);
        menu->AddMember(MenuManager::Instance(), "MenuManager", false, false);
    }
}

// What covers the cursors besides popup messages, and when every remote points.
bool CoversCursors() {
    // Any one of these is enough; the storage test goes through GameHooks' method here, whereas
    // IsSystemOverlayShown calls the hook's function object itself.
    return SystemPopupMessage::systemMessageShow || LoadingScreen::Instance()->isActive ||
           GameHooks::Instance()->IsStorageErrorPending();
}

bool HomeMenuShown() {
    return HomeButton::Instance()->IsShown();
}

// Both conditions are set before Init. The shut-down step removes the covering condition by the
// same function pointer, so CoversCursors has to remain a named function whose address stays the
// same, not a lambda.
void InitCursors() {
    Cursors* const cursors = Cursors::Instance();
    cursors->AddCoveringCondition(&CoversCursors);
    cursors->SetPointingCondition(&HomeMenuShown);
    cursors->Init();
}

void ShowLoadingPicture() {
    LoadingScreen* const loading = LoadingScreen::Instance();
    // Full opacity at once, with no fade, so the picture covers the screen straight away.
    loading->SetOpacity(1.0f);
    loading->Render(false);
}

// The 3D helpers come up, and the frame history counts what the render queue draws from now on.
void StartRender3d() {
    Render3d::Instance()->Init();
    // The count is read at each call to the source, so it always reflects the render queue at that
    // moment.
    FPSHistory::Instance()->SetPolyCountSource([] { return RenderQueue::Instance()->GetPolyCount(); });
}

void CloseArchive(const char* name) {
    DataFileSystem::Instance()->Close(name, false);
}

void RegisterStartUp(ProgramSteps& steps, MainProgram& program) {
    steps.Set(ProgramSteps::START_SHORTCUTS, SetShortcuts);
    steps.Set(ProgramSteps::START_TEXTURES, [] { TextureManager::Instance()->Init(); });
    steps.Set(ProgramSteps::START_LOADING_SCREEN, [] { LoadingScreen::Instance()->Init(); });
    steps.Set(ProgramSteps::START_RENDER_2D, [] { Render2d::Instance()->Init(); });
    steps.Set(ProgramSteps::START_STORAGE, [] { NandFileSystem::Instance()->Init(); });
    steps.Set(ProgramSteps::START_CAMERAS, [] { CameraManager::Instance()->Init(); });
    steps.Set(ProgramSteps::START_MESSAGES, [] { MessageServer::Instance()->Init(); });
    steps.Set(ProgramSteps::START_RENDER_IMMEDIATE, [] { RenderImmediate::Init(); });
    steps.Set(ProgramSteps::START_RENDER_3D, StartRender3d);
    steps.Set(ProgramSteps::START_SOUND_ENGINE, [] { SoundEngine::Instance()->Init(); });
    // The program is captured by reference, so its handle is read when the step runs, not when it
    // is registered, and the program object must outlive the table.
    steps.Set(ProgramSteps::START_SAMPLES,
              [&program] { StartSamples(program.handle); });
    steps.Set(ProgramSteps::START_MUSIC,
              [] { MusicPlayer::Instance()->LoadMapping("<CP>/Sound/streams.txt"); });
    steps.Set(ProgramSteps::START_SHARED_SOUNDS, [] {
        AudioRegistry::Instance()->Create("Shared", "<CP>\\settings\\shared.txt", Cast::GROUP_PERSISTENT);
    });
    steps.Set(ProgramSteps::START_VOICE_OVER_BANK, CreateVoiceOverBank);
    steps.Set(ProgramSteps::START_MENUS, InitMenus);
    steps.Set(ProgramSteps::START_MODELS, [] { Granny::Instance()->Init(); });
    steps.Set(ProgramSteps::START_MISC_CAST, CreateMiscCast);
    steps.Set(ProgramSteps::START_GLOBAL_CAST, CreateGlobalCast);
    steps.Set(ProgramSteps::START_FORCE_FEEDBACK, InitForceFeedback);
    steps.Set(ProgramSteps::START_MENU_HELPER, InitMenuHelper);
    steps.Set(ProgramSteps::START_MENU_CAST, CreateMenuCast);
    // Loads settings only into the persistent casts that exist when this step runs, so the misc,
    // global and menu casts and their members have to be created first.
    steps.Set(ProgramSteps::START_LOAD_SETTINGS,
              [] { CastManager::Instance()->LoadAllSettings(Cast::GROUP_PERSISTENT); });
    steps.Set(ProgramSteps::START_LOADING_PICTURE, ShowLoadingPicture);
    steps.Set(ProgramSteps::START_CURSORS, InitCursors);
    steps.Set(ProgramSteps::START_CLOSE_START_ARCHIVE, [] { CloseArchive(START_ARCHIVE); });
    steps.Set(ProgramSteps::START_OPEN_SOUND_ARCHIVE, [] {
        // The sound archive opens synchronously; the character archive is opened with OM_LEAVE,
        // and both use the default memory handling.
        DataFileSystem::Instance()->Open(SOUND_ARCHIVE, DataFileSystem::OM_SYNC, DataFileSystem::MH_DEFAULT);
    });
    steps.Set(ProgramSteps::START_OPEN_CHARACTER_ARCHIVE, [] {
        DataFileSystem::Instance()->Open(CHARACTER_ARCHIVE, DataFileSystem::OM_LEAVE,
                                         DataFileSystem::MH_DEFAULT);
    });
}

// Besides undoing the start-up steps, these take down text (brought up by the program's InitText),
// the parameters' string database and the file system, none of which a start-up step here creates.
void RegisterShutDown(ProgramSteps& steps) {
    steps.Set(ProgramSteps::EXIT_CHARACTER_ARCHIVE, [] { CloseArchive(CHARACTER_ARCHIVE); });
    steps.Set(ProgramSteps::EXIT_SOUND_ARCHIVE, [] { CloseArchive(SOUND_ARCHIVE); });
    // The cursors exit first; then the covering condition is removed by the same pointer that
    // InitCursors added, and the pointing condition is cleared.
    steps.Set(ProgramSteps::EXIT_CURSORS, [] {
        Cursors::Instance()->Exit();
        Cursors::Instance()->RemoveCoveringCondition(&CoversCursors);
        Cursors::Instance()->SetPointingCondition(nullptr);
    });
    steps.Set(ProgramSteps::EXIT_FORCE_FEEDBACK, [] { ForceFeedback::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_MENU_HELPER, [] { MenuHelper::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_RENDER_2D, [] { Render2d::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_RENDER_3D, [] { Render3d::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_RENDER_IMMEDIATE, [] { RenderImmediate::Exit(); });
    steps.Set(ProgramSteps::EXIT_MESSAGES, [] { MessageServer::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_MENUS, [] { MenuManager::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_TEXT, [] {
        TextDisplay::Instance()->Exit();
        TextManager::Instance()->Exit();
    });
    steps.Set(ProgramSteps::EXIT_LOADING_SCREEN, [] { LoadingScreen::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_MODELS, [] { Granny::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_CAMERAS, [] { CameraManager::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_SOUND_BANKS, [] { AudioRegistry::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_MUSIC, [] { MusicPlayer::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_SOUND_ENGINE, [] { SoundEngine::Instance()->Exit(); });
    // Clears the sound-overlay test before the sample manager exits, the reverse of StartSamples.
    steps.Set(ProgramSteps::EXIT_SAMPLES, ExitSamples);
    steps.Set(ProgramSteps::EXIT_STRING_DATABASE, [] { Parameters::DestroyStringDatabase(); });
    steps.Set(ProgramSteps::EXIT_STORAGE, [] { NandFileSystem::Instance()->Exit(); });
    steps.Set(ProgramSteps::EXIT_FILE_SYSTEM, [] { FileSystem::Instance()->Exit(); });
}

}  // namespace

// Start-up steps first, then shut-down steps; both only fill slots, and nothing runs here.
void ProgramServices::Register(ProgramSteps& steps, MainProgram& program) {
    RegisterStartUp(steps, program);
    RegisterShutDown(steps);
}
