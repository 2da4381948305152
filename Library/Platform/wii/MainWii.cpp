#include "Library/Platform/wii/MainWii.h"

#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Console/nand/NAND.h"
#include "Console/os/HostCrashReport.h"
#include "Console/os/HostHeapLimits.h"
#include "Console/os/OSFatal.h"
#include "Console/os/OSReset.h"
#include "Console/os/OSTime.h"
#include "Console/pad/PadHost.h"
#include "Console/pad/PadLiveSource.h"
#include "Console/pad/PadScript.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/CommonSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Debug/StackWalker.h"
#include "Library/Debug/Version.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/File/StdFile.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/HomeButton.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Platform/ResetRequests.h"
#include "Library/Platform/wii/CommandLine.h"
#include "Library/Platform/HostSignals.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Platform/wii/FatalErrorDrawing.h"
#include "Library/Platform/wii/FrameLoop.h"
#include "Library/Platform/wii/HostLanguage.h"
#include "Library/Platform/wii/StorageFolder.h"
#include "Library/Sound/SoundEngine.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#ifndef WG_SAMPLE_DISC
#define WG_SAMPLE_DISC "sample-disc"
#endif

namespace {

constexpr GXColor FATAL_TEXT{0xFF, 0xFF, 0xFF, 0x00};
constexpr GXColor FATAL_BACKGROUND{0x00, 0x00, 0xFF, 0x00};
constexpr unsigned int REPORT_SIZE = 4096;
constexpr const char* CONFIG_PATH = "common/config.xml";
// The player's mapping of keys, mouse and game pads, in the folder the game starts from (its
// documented default: Console/pad/input-mapping.txt).
constexpr const char* INPUT_MAPPING_PATH = "input-mapping.txt";
constexpr const char* START_ARCHIVE = "data/VAZ.dat";
// What the window's frame and the desktop's task bar call the program.
constexpr const char* WINDOW_TITLE = "Winter Games";
// The random seed of a run at a fixed frame time: any constant replays alike.
constexpr int REPLAY_SEED = 1;

// The console's language setting in the game's terms; Dutch and anything unknown read English.
CommonSettings::Language LanguageOf(u8 consoleLanguage) {
    switch (consoleLanguage) {
        case SC_LANG_GERMAN:
            return CommonSettings::LANGUAGE_GERMAN;
        case SC_LANG_FRENCH:
            return CommonSettings::LANGUAGE_FRENCH;
        case SC_LANG_SPANISH:
            return CommonSettings::LANGUAGE_SPANISH;
        case SC_LANG_ITALIAN:
            return CommonSettings::LANGUAGE_ITALIAN;
        default:
            return CommonSettings::LANGUAGE_ENGLISH;
    }
}

// A PC has no console settings: its language is the player's choice or the user's locale.
void SetConsoleLanguage(const CommandLine& options) {
    SCHostSettings console = SCGetHostSettings();
    console.language = options.language != 0 ? options.language : HostLanguageOfLocale();
    SCSetHostSettings(console);
}

// The black-out before the console leaves the program.
void BlackOut() {
    VISetBlack(true);
    VISetGamma(10);
    VIFlush();
    VIWaitForRetrace();
}

void MuteSound() {
    SoundEngine* const sound = SoundEngine::Instance();
    if (sound->isInitalised) {
        sound->SetMasterVolume(0.0f);
    }
}

void SaveScreenshot(const CommandLine& options) {
    if (options.screenshot != nullptr && !GXDevice::Get().SaveScreenshot(options.screenshot)) {
        OSReport("The screenshot %s cannot be written.\n", options.screenshot);
    }
}

bool LoadingScreenActive() {
    return LoadingScreen::Instance()->isActive;
}

void RenderLoadingWheel() {
    LoadingScreen::Instance()->RenderSimple();
}

// Whether the menu of that name is in front and settled: the game state under it is active,
// no menu is closing and no menu effect (the screens' slides and fades) runs.
bool IsMenuInFront(const char* name) {
    const MainProgram* const program = MainProgram::Instance();
    GameState* const game = program->GetGame();
    const MenuManager* const menus = MenuManager::Instance();
    Menu* const front = menus->GetFrontMenu();
    return game != nullptr && program->IsActiveState(game->GetClassName()) && front != nullptr &&
           front == menus->GetMenu(name, false) && menus->GetCloseCount() == 0 && menus->AreEffectsFinished();
}

// What a script's waits ask: the program's active state, or the menu in front (an overlay of a
// state, such as a race's results, is a menu, not a state).
bool IsActiveState(const char* name) {
    return MainProgram::Instance()->IsActiveState(name) || IsMenuInFront(name);
}

// A scripted run's shot: the last presented frame as a PNG.
void SaveShot(const char* file) {
    if (!GXDevice::Get().SaveScreenshot(file)) {
        OSReport("The screenshot %s cannot be written.\n", file);
    }
}

// The remotes' source for the whole run: a scripted file when the command line names one,
// else, with a window, the keyboard, mouse and game pads as the player's mapping file says
// (headless runs without a script have no remotes).
bool StartInput(const CommandLine& options) {
    static PadScript script;
    if (options.inputScript != nullptr) {
        if (!script.Load(options.inputScript)) {
            return false;
        }
        script.SetStateHook(IsActiveState);
        script.SetShotHook(SaveShot);
        PadHost::Get().SetSource(&script);
    } else if (!options.headless) {
        PadLiveMapping mapping;
        mapping.Load(INPUT_MAPPING_PATH);
        static PadLiveSource live(mapping);
        // The video mode is set by now: the window shows its picture in this shape.
        const GXDevice& device = GXDevice::Get();
        live.SetPictureShape(device.GetWindowWidth(), device.GetWindowHeight());
        live.Start();
        PadHost::Get().SetSource(&live);
    }
    WiiInput* const input = WiiInput::Instance();
    input->Init();
    input->SetAllActive(true);
    return true;
}

// What the fatal error screen cannot reach from below: everything that makes a sound stops
// under it.
void SilenceUnderFatalError() {
    GameHooks::Instance()->MuteVideo(true);
    ForceFeedback::Instance()->DisableUntilUpdate();
    SoundEngine::Instance()->DisableUntilUpdate();
}

// The fatal error screen, ready before anything is read from the disc.
void StartFatalErrorScreen() {
    FatalErrorScreen* const screen = FatalErrorScreen::Instance();
    FatalErrorScreen::Hooks hooks;
    hooks.doResetOrShutdown = DoResetOrShutdown;
    hooks.silence = SilenceUnderFatalError;
    hooks.enterRenderLock = [] { LoadingScreen::Instance()->EnterRenderLock(); };
    hooks.leaveRenderLock = [] { LoadingScreen::Instance()->LeaveRenderLock(); };
    screen->SetHooks(hooks);
    screen->SetDrawHook(FatalErrorDrawing::Draw);
    screen->Init();
}

// The internal storage in its host folder. Without it the game still runs: every save then
// fails as on a console whose storage is full.
void StartStorage(const CommandLine& options) {
    const std::string folder =
        options.storageRoot != nullptr ? std::string(options.storageRoot) : DefaultStorageFolder();
    if (NANDSetRoot(folder.c_str()) == FALSE || NANDInit() != NAND_RESULT_OK) {
        OSReport("The storage folder %s cannot be used; nothing will be saved.\n", folder.c_str());
    }
}

// Reports reach the player from the first file read on: each error and warning on a line of
// standard error, and the whole log in the file the command line names; so does a crash.
void StartReports(const CommandLine& options) {
    HostCrashReport::Install();
    ReportEcho::SetStandardError(true);
    if (options.logFile != nullptr) {
        Debug::Instance()->SetLogFilename(options.logFile);
    }
}

bool StartUp(const CommandLine& options, const char* startState) {
    // Before any of the program's threads allocates. Under an allocator that takes no limits
    // (the sanitizers') the program runs on as it would.
    HostHeapLimits::Apply();
    IsMainThread();
    OSSetErrorHandler(OS_ERROR_DSI, ErrorHandler);
    ClearResetAndPowerRequests();
    OSSetResetCallback(ResetCallback);
    OSSetPowerCallback(PowerCallback);
    HostSignals::Install();
    GXDevice& device = GXDevice::Get();
    device.SetDisplay(options.headless ? GXDevice::Display::Headless : GXDevice::Display::Automatic);
    device.SetWindowTitle(WINDOW_TITLE);
    // The window plays the television: its shape sets the console's picture shape before the
    // video mode is chosen from it.
    if (options.windowWidth > 0) {
        VISetHostWindow(u32(options.windowWidth), u32(options.windowHeight));
    }
    VIInit();
    SetConsoleLanguage(options);
    CommonSettings* const settings = CommonSettings::Instance();
    settings->region = REGION_EUROPA;
    settings->SetLanguage(LanguageOf(SCGetLanguage()));
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetFullScreen(true);
    graphics->Init(nullptr);
    if (options.fullscreen) {
        device.SetFullscreen(true);
    }
    StartFatalErrorScreen();
    if (!StartInput(options)) {
        return false;
    }
    if (DVDSetRoot(options.discRoot) == FALSE) {
        OSReport("The disc folder %s cannot be read.\n", options.discRoot);
        return false;
    }
    // The disc probe's long waits answer the buttons and show the wheel from here.
    StdFile::SetWaitHooks({.doResetOrShutdown = DoResetOrShutdown,
                           .isLoadingScreenActive = LoadingScreenActive,
                           .renderLoadingWheel = RenderLoadingWheel});
    DVDInit();
    StartStorage(options);
    FileSystem::Instance()->Init();
    HomeButton::Instance()->Init();
    if (!DataFileSystem::Instance()->Open(START_ARCHIVE, DataFileSystem::OM_ASYNC, DataFileSystem::MH_MEM1)) {
        Error("The archive %s cannot be read: the configuration %s is looked for beside it", START_ARCHIVE, CONFIG_PATH);
    }
    settings->ParseFile(CONFIG_PATH, CommonSettings::COMMON_SECTION);
    settings->ParseFile(CONFIG_PATH, CommonSettings::PLATFORM_SECTION);
    // Presentation waits for the retrace only where there is a screen to tear; headless runs
    // go as fast as they can.
    graphics->SetVSync(settings->vsync && device.HasWindow());
    if (startState != nullptr) {
        settings->startState = startState;
    }
    // A fixed frame time promises the same game from the same input: the clock's seed would
    // make every run's random draws, and so its race, another.
    if (options.frameTime > 0.0f) {
        settings->randomSeed = REPLAY_SEED;
    }
    MainProgram::Instance()->Init();
    return true;
}

void RunFrames(const CommandLine& options) {
    FrameLoop loop(CommonSettings::Instance()->timeSmoothing, options.frameTime);
    int framesDone = 0;
    while (!MainProgram::Instance()->HasFailed() && loop.RunFrame()) {
        ++framesDone;
        if (options.frames > 0 && framesDone == options.frames) {
            // The picture is taken now: a power request is carried out by whoever sees it
            // first, the loading screen's drawing among them, and that never comes back.
            SaveScreenshot(options);
            HostSignals::Note(HostSignals::REQUEST_POWER);
        }
    }
}

// The state the program could not make. Without any, the configuration named none: it comes
// from the start archive, which is then what the player has to look at.
std::string FailureText(const char* failedState) {
    char text[REPORT_SIZE];
    if (std::strcmp(failedState, "<none>") == 0) {
        std::snprintf(text, sizeof(text),
                      "The game cannot go on: there is no game state <%s>: the archive %s with the configuration %s "
                      "is damaged or missing.",
                      failedState, START_ARCHIVE, CONFIG_PATH);
    } else {
        std::snprintf(text, sizeof(text), "The game cannot go on: there is no game state <%s>.", failedState);
    }
    return text;
}

[[noreturn]] void ShutDown(const CommandLine& options) {
    MainProgram* const program = MainProgram::Instance();
    if (options.frames == 0) {
        SaveScreenshot(options);
    }
    ForceFeedback::Instance()->EnableMasterFlag(false);
    const HomeButton::ExitCode choice = HomeButton::Instance()->GetExitCode();
    HomeButton::Instance()->Exit();
    program->Exit();
    FatalErrorScreen::Instance()->Exit();
    GraphicsManager::Instance()->Exit();
    WiiInput::Instance()->Exit();
    InputController::Instance()->Exit();
    BlackOut();
    if (program->HasFailed()) {
        OSFatal(FATAL_TEXT, FATAL_BACKGROUND, FailureText(program->GetFailedState()).c_str());
    }
    const bool reset = IsResetRequested();
    const bool power = IsShutDownRequested();
    // The buttons win over the menu's choice, power over reset.
    if (power) {
        OSShutdownSystem();
    }
    if (reset || choice == HomeButton::EXIT_RESET) {
        OSRestart(0);
    }
    OSReturnToMenu();
}

}  // namespace

void DoResetOrShutdown() {
    const bool reset = IsResetRequested();
    if ((!reset && !IsShutDownRequested()) || GameHooks::Instance()->IsSaving()) {
        return;
    }
    ForceFeedback::Instance()->EnableMasterFlag(false);
    PrepareToLeave();
    if (reset) {
        OSRestart(0);
    }
    OSShutdownSystem();
}

void PrepareToLeave() {
    MuteSound();
    BlackOut();
}

void ReturnToDataManager() {
    PrepareToLeave();
    OSReturnToDataManager();
}

void ErrorHandler(OSError /*error*/, OSContext* /*context*/, u32 /*dsisr*/, u32 /*dar*/) {
    // The list of return addresses starts at the context's stack pointer and stops at a null
    // frame: the host's context holds none, so the list is empty.
    char text[REPORT_SIZE] = {};
    StackWalker::Print(text, "", 2);
    OSFatal(FATAL_TEXT, FATAL_BACKGROUND, text);
}

void OSPanic(const char* file, int line, const char* message, ...) {
    char text[REPORT_SIZE];
    va_list args;
    va_start(args, message);
    int length = std::vsnprintf(text, sizeof(text), message != nullptr ? message : "", args);
    va_end(args);
    if (length < 0) {
        length = 0;
    }
    if (static_cast<unsigned int>(length) < sizeof(text)) {
        std::snprintf(text + length, sizeof(text) - length,
                      " in \"%s\" on line %d.\n Version: %s (S%s D%s) @ %s\n"
                      "\nAddress:    Back Chain LR Save\n",
                      file != nullptr ? file : "", line, Version::buildVersion,
                      Version::sourceVersion, Version::dataVersion, Version::buildDateTime);
    }
    // The host gives no stack pointer (OSGetStackPointer answers 0), so the frame list stops
    // at once.
    OSFatal(FATAL_TEXT, FATAL_BACKGROUND, text);
}

float TickSeconds(OSTick from, OSTick to) {
    const s32 difference = static_cast<s32>(to - from);
    return static_cast<float>(difference) / static_cast<float>(OS_TIMER_CLOCK);
}

const char* GetDefaultDiscRoot() {
    return WG_SAMPLE_DISC;
}

int RunMain(int argc, char** argv, const char* startState) {
    CommandLine options;
    switch (options.Parse(argc, argv, GetDefaultDiscRoot())) {
        case CommandLine::RESULT_HELP:
            std::fputs(CommandLine::Usage(), stdout);
            return 0;
        case CommandLine::RESULT_ERROR:
            std::fprintf(stderr, "%s: %s %s\n%s", argc > 0 ? argv[0] : "winter-games", options.error,
                         options.errorArgument, CommandLine::Usage());
            return 2;
        case CommandLine::RESULT_RUN:
            break;
    }
    OSSetRestartCommand(argc, argv);
    StartReports(options);
    if (!StartUp(options, startState)) {
        return 1;
    }
    RunFrames(options);
    ShutDown(options);
}
