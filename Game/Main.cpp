/*
 * Supplies the game's callbacks to the program object. OnInit readies the services and memory,
 * creates and registers the input mapper, and seeds both random generators. Each state switch
 * first probes the disc and opens the loading screen. After the switch completes, and whenever the
 * main flags change, CheckMainFlags turns the first set controller flag into a system message.
 * Fonts are created by InitFonts and deleted by OnExit, which also unregisters and deletes the
 * mapper.
 */
#include "Game/Main.h"
#include "Library/CommonSettings.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"

#include "Game/GameServices.h"
#include "Game/Input/wii/InputMapperGame.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/File/StdFile.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/DebugDisplay.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/MainProgram.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/Math/Random.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Text/TextManager.h"
#include "Library/Util/MersenneTwister.h"
#include "Library/Util/SystemTime.h"

#include <cstdio>
#include <cstring>

namespace {

// The game's one set of hooks; constructing it registers it with the program object.
Main mainStub;

// Stack buffers in PreInitMemory add one byte for the terminator, 512 in all.
constexpr unsigned int LONGEST_TEXT = 511;

}  // namespace

Main::~Main() = default;

void Main::OnInit() {
    PreInitMemory();
    // Main owns the mapper; OnExit deletes it.
    inputMapper = new InputMapperGame();
    InputController::Instance()->RegisterInputMapper(inputMapper);
    const int fixedSeed = CommonSettings::Instance()->randomSeed;
    // A negative configured seed means seed from the clock. The mask keeps 28 bits, so the int
    // stays non-negative (at most 268435455).
    Random::Seed(fixedSeed >= 0 ? fixedSeed : static_cast<int>(SystemTime::Instance()->GetTimeRaw() & RANDOM_SEED_MASK));
    // The Mersenne generator gets the same fixed seed on every run, whatever randomSeed is.
    MersenneTwister::Seed(MERSENNE_SEED);
}

void Main::OnExit() {
    ExitFonts();
    if (inputMapper != nullptr) {
        // Unregistered before deletion so the controller holds no pointer to freed memory. Setting
        // it to null makes a second OnExit skip this block.
        InputController::Instance()->UnregisterInputMapper(inputMapper);
        delete inputMapper;
        inputMapper = nullptr;
    }
}

void Main::OnStateSwitch(const char* name, const std::vector<GameState::ParamEntry>& params) {
    PrepareLoadingScreen(name, params);
}

void Main::OnStateSwitchComplete(const char* /*name*/,
                                 const std::vector<GameState::ParamEntry>& /*params*/) {
    CheckMainFlags();
}

void Main::OnMainFlagsChanged() {
    CheckMainFlags();
}

void Main::ExitFonts() {
    // Before the text display lets go of its registry, as the program's debug font.
    delete menuFont;
    menuFont = nullptr;
    // Slots left null by a failed AddFont are deleted harmlessly.
    for (Font*& font : hudFonts) {
        delete font;
        font = nullptr;
    }
    delete symbolFont;
    symbolFont = nullptr;
}

Font* Main::AddFont(const char* file, const char* name) {
    // The file name is appended to the configured font texture path.
    const String path = CommonSettings::Instance()->fontTexturePath + file;
    Font* const font = new Font();
    if (!font->Create(path.c_str(), Font::CHARSET_EUROPE)) {
        // Reported by the font; texts asking for it keep the font they have.
        delete font;
        return nullptr;
    }
    TextDisplay::Instance()->AddFont(name, font);
    return font;
}

void Main::InitFonts() {
    // A second call does nothing once the menu font exists. If normal.tga failed, the next call
    // tries again.
    if (menuFont != nullptr) {
        return;
    }
    menuFont = AddFont("normal.tga", MENU_FONT_NAMES[0]);
    if (menuFont == nullptr) {
        // Without the menu font, neither the HUD fonts nor the symbol font are attempted.
        return;
    }
    // The same Font object is registered under all four names, "normal" again included.
    for (const char* name : MENU_FONT_NAMES) {
        TextDisplay::Instance()->AddFont(name, menuFont);
    }
    // Each HUD slot may end up null on its own if its file is missing.
    for (int i = 0; i < HUD_FONT_COUNT; ++i) {
        hudFonts[i] = AddFont(HUD_FONTS[i].file, HUD_FONTS[i].name);
    }
    symbolFont = AddFont(SYMBOL_FONT.file, SYMBOL_FONT.name);
}

void Main::RegisterServices(ProgramSteps& steps, GameHooks& hooks) {
    GameServices::Register(steps, hooks);
}

void Main::PreInitMemory() {
    // Called only to construct these singletons before the first state.
    CastManager::Instance();
    DebugDisplay::Instance();
    InputController::Instance();
    // One string of the longest length from the temporary heap, so that its block class
    // exists before the first state fragments the heap.
    char text[LONGEST_TEXT + 1];
    std::memset(text, 'X', LONGEST_TEXT);
    text[LONGEST_TEXT] = '\0';
    // The hint is pushed only around the String's construction, so only that allocation draws on
    // the temporary heap.
    PushHint(HEAPHINT_MEM1_TEMP, false);
    String longest(text);
    PopHint();
    char copy[LONGEST_TEXT + 1];
    std::snprintf(copy, sizeof(copy), "%s", longest.c_str());
}

void Main::PrepareLoadingScreen(const char* name,
                                const std::vector<GameState::ParamEntry>& /*params*/) {
    StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, true);
    LoadingScreen::Instance()->BeginLoading(name, "LoadingScreen", "Progressbar");
}

// Flags are tested in enum order, and only the first set flag is shown, so lower flags take
// precedence. While a message is shown, force feedback is disabled until the next update. If no
// flag is set and a message is showing, it is hidden and the disc is probed again.
void Main::CheckMainFlags() {
    MainProgram* const program = MainProgram::Instance();
    for (int index = 0; index < MAINFLAG_COUNT; ++index) {
        const MainFlag flag = static_cast<MainFlag>(index);
        if (!program->GetMainFlag(flag)) {
            continue;
        }
        const char* const text = TextManager::Instance()->GetText(MainFlagTextId(flag), 0);
        SystemPopupMessage::DisplaySystemMessage(MainFlagMessage(text, flag, program->GetMainFlagParam(flag)));
        ForceFeedback::Instance()->DisableUntilUpdate();
        return;
    }
    if (SystemPopupMessage::systemMessageShow) {
        SystemPopupMessage::HideSystemMessage();
        StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, true);
    }
}

int Main::MainFlagTextId(MainFlag flag) {
    switch (flag) {
        case MAINFLAG_REMOTE_DISCONNECTED:
            return TEXT_REMOTE_DISCONNECTED;
        case MAINFLAG_EXTENSION_CONNECTED:
            return TEXT_EXTENSION_CONNECTED;
        case MAINFLAG_BALANCEBOARD_DISCONNECTED:
            return TEXT_BOARD_DISCONNECTED;
        case MAINFLAG_BALANCEBOARD_BATTERY:
            return TEXT_BOARD_BATTERY;
        default:
            // Every other flag, board-related or not, shows this text.
            return TEXT_NOT_ON_BOARD;
    }
}

String Main::MainFlagMessage(const char* text, MainFlag flag, int param) {
    String message(text);
    if (flag == MAINFLAG_REMOTE_DISCONNECTED || flag == MAINFLAG_EXTENSION_CONNECTED) {
        // The flag's parameter counts from 0, so param 0 puts "1" in the message. Other flags keep
        // their text unchanged.
        const String number(param + 1);
        message.Replace("%number%", number.c_str(), 0, false);
    }
    return message;
}
