// The game itself on the sample disc, started headless in the main menu on an empty storage
// folder: a run ends the process, so each is a death test in a fresh copy of this program, and
// the test reads what the run left in the storage folder afterwards.

#include "Console/os/OSFatal.h"
#include "Game/GameStates/StrapReminderState.h"
#include "Console/nand/NAND.h"
#include "Console/os/OSReport.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Main/GameState.h"
#include "Library/Platform/wii/MainWii.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/FactoryStandIn.h"
#include "Tests/Support/QuickReminderClock.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Stands in for the slope race, which the main menu starts by its name: it tells which level
// it was asked for and ends the run with its own exit code.
class RaceStandIn : public GameState {
public:
    static constexpr int EXIT_CODE = 42;

    void SetInitParameters(const std::vector<ParamEntry>& params) override {
        for (const ParamEntry& param : params) {
            if (param.name == "level") {
                level = param.value.c_str();
            }
        }
    }
    bool Init() override {
        OSReport("the race starts on level <%s>\n", level.c_str());
        std::_Exit(EXIT_CODE);
    }
    bool Exit() override { return true; }
    bool Update(float) override { return true; }
    bool Render() override { return true; }
    bool Render2d() override { return true; }
    const char* GetClassName() override { return "SkiingState"; }
    bool SystemMessage(const char*, void*, void*) override { return false; }
    bool OnMessage(int, void*) override { return false; }

private:
    std::string level;
};

// The remote points at the middle of an item of the 640 x 456 picture and presses A once the
// screen before has settled. One step a line: the pointer moves, then A is pressed 20 frames
// later. The frames count from the main menu's arrival: its loading takes its own time.
struct Click {
    int frame;
    int x;
    int y;
};

std::string ClickScript(std::initializer_list<Click> clicks) {
    std::string script = "0 0 type=core pos=0,0\n0 wait=MainMenuState\n";
    for (const Click& click : clicks) {
        const float x = static_cast<float>(click.x) / 320.0f - 1.0f;
        const float y = static_cast<float>(click.y) / 228.0f - 1.0f;
        script += std::to_string(click.frame - 20) + " 0 pos=" + std::to_string(x) + "," + std::to_string(y) + "\n";
        script += std::to_string(click.frame) + " 0 buttons=A\n";
        script += std::to_string(click.frame + 1) + " 0 buttons=-\n";
    }
    return script;
}

class GameBoot : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The run goes on in a fresh copy of this program, which makes folders of its own: the
        // storage folder the test reads afterwards is handed down to it.
        if (std::getenv(STORAGE_VARIABLE) == nullptr) {
            setenv(STORAGE_VARIABLE, (storage.Path() / "storage").c_str(), 1);
        }
        StrapReminderState::SetClock(&QuickReminderClock);
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    }
    void TearDown() override {
        StrapReminderState::SetClock(nullptr);
        unsetenv(STORAGE_VARIABLE);
    }

    // Starts the game headless in the main menu for so many frames, with the remotes played
    // from the script; does not come back.
    void Run(const char* frames, const std::string& script) {
        const std::string input = (disc.Outside() / "input.txt").string();
        FileTestDisc::WriteHost(input, script);
        std::vector<std::string> arguments = {"winter-games", disc.Root().string(), "--headless",
                                              "--storage",    Storage().string(),   "--frames",
                                              frames,         "--input",            input};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        // No null follows the last argument: the restart then has no command to run again.
        char unterminated[] = "not the end of the list";
        argv.push_back(unterminated);
        RunMain(static_cast<int>(arguments.size()), argv.data(), "MainMenuState");
    }

    static constexpr const char* STORAGE_VARIABLE = "WINTER_GAMES_BOOT_STORAGE";

    static std::filesystem::path Storage() { return std::getenv(STORAGE_VARIABLE); }
    std::filesystem::path ProfileFile() const {
        return Storage() / "title/00010000/57474d45/data" / SaveGameManager::PROFILE_FILE_NAMES[0];
    }

    TempFolder storage;
    FileTestDisc disc;
};

TEST_F(GameBoot, TheMainMenuOnAnEmptyStorageFolderMakesTheProfile) {
    ASSERT_FALSE(std::filesystem::exists(ProfileFile()));
    EXPECT_EXIT(Run("120", "0 0 type=core pos=0,0\n"), testing::ExitedWithCode(OS_EXIT_SHUTDOWN), "");
    EXPECT_TRUE(std::filesystem::exists(ProfileFile())) << ProfileFile();
}

// Top menu, quickplay, an empty slot of the character select, the new character saved, chosen,
// the remote, and the first downhill: the race is asked for with the event's level, and the
// profile holds the new character.
TEST_F(GameBoot, TheMenusLeadFromQuickplayThroughANewCharacterIntoTheRace) {
    // The stand-in takes the name even where the real race came into this program with the
    // object file of something else it uses.
    const FactoryStandIn<GameState, RaceStandIn> race("SkiingState");
    EventLogic* const events = EventLogic::Instance();
    events->Init();
    const DisciplineEvent* const downhill = events->GetEventByCompetition(SKIING_DOWNHILL, 0);
    ASSERT_NE(downhill, nullptr);
    const std::string report = std::string("the race starts on level <") + downhill->level.c_str() + ">";
    constexpr unsigned int NEW_SLOT = 8;
    const std::string script = ClickScript({{150, 320, 190},    // "Quickplay"
                                            {320, 85, 305},     // the empty ninth slot
                                            {470, 400, 383},    // "Save"
                                            {600, 404, 354},    // "Continue"
                                            {720, 315, 173},    // the remote
                                            {880, 215, 200}});  // the first downhill
    EXPECT_EXIT(Run("2000", script), testing::ExitedWithCode(RaceStandIn::EXIT_CODE), report);

    ASSERT_TRUE(NANDSetRoot(Storage().c_str()));
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    NandFileSystem::Instance()->Init();
    SaveGameManager* const saves = SaveGameManager::Instance();
    saves->Init();
    CharacterManager* const characters = CharacterManager::Instance();
    characters->ResetCharacterManager();
    characters->SetUsed(NEW_SLOT, false);
    EXPECT_TRUE(saves->LoadProfile(0));
    EXPECT_TRUE(characters->IsUsed(NEW_SLOT));
    saves->Exit();
    NandFileSystem::Instance()->Exit();
    characters->ResetCharacterManager();
    events->Init();
}

}  // namespace
