#include "Game/Main.h"

#include "Game/GameServices.h"
#include "Library/File/StdFile.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/DebugDisplay.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/MainProgram.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/Math/Random.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Util/MersenneTwister.h"
#include "Library/Util/SystemTime.h"

#include <cstdio>
#include <cstring>

namespace {

// The game's one set of hooks; constructing it registers it with the program object.
Main mainStub;

constexpr unsigned int LONGEST_TEXT = 511;

}  // namespace

Main::~Main() = default;

void Main::OnInit() {
    PreInitMemory();
    Random::Seed(static_cast<int>(SystemTime::Instance()->GetTimeRaw() & RANDOM_SEED_MASK));
    MersenneTwister::Seed(MERSENNE_SEED);
}

void Main::OnExit() {}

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

void Main::InitFonts() {}

void Main::RegisterServices(ProgramSteps& steps, GameHooks& hooks) {
    GameServices::Register(steps, hooks);
}

void Main::PreInitMemory() {
    CastManager::Instance();
    DebugDisplay::Instance();
    // One string of the longest length from the temporary heap, so that its block class
    // exists before the first state fragments the heap.
    char text[LONGEST_TEXT + 1];
    std::memset(text, 'X', LONGEST_TEXT);
    text[LONGEST_TEXT] = '\0';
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

void Main::CheckMainFlags() {
    MainProgram* const program = MainProgram::Instance();
    for (int flag = 0; flag < MAINFLAG_COUNT; ++flag) {
        if (program->GetMainFlag(static_cast<MainFlag>(flag))) {
            // The messages come from the text database, which does not exist yet.
            return;
        }
    }
    if (SystemPopupMessage::systemMessageShow) {
        SystemPopupMessage::HideSystemMessage();
        StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, true);
    }
}
