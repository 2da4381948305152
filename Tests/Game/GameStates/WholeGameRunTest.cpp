// The whole game from power-on, headless on the sample disc, played by a scripted remote: the
// strap reminder and the logos, the main menu, quickplay with a new character, a downhill
// raced to the finish, its results and the way back to the menu. The run ends the process, so
// it is a death test in a fresh copy of this program; the test reads the profile the run left.

#include "Console/nand/NAND.h"
#include "Console/os/OSFatal.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/HighscoreTable.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/GameStates/StrapReminderState.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/NandFileSystem.h"
#include "Tests/Support/QuickReminderClock.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The script's steps: each waits for its screen (a game state or the menu in front), points
// at a spot of the 823 x 456 picture and presses A there, or presses A now and then with the
// pointer off every item, for the screens of a race that only want a press.
class RunScript {
public:
    RunScript() {
        // The skip of the logos is any button: 2 is one the main menu does not read, so the
        // taps that outlast the logos go nowhere.
        text = "0 0 type=core pos=-0.98,-0.98\n";
        Wait("LogoState");
        for (int tap = 1; tap < LOGO_FRAMES; tap += 2) {
            Line(tap, "buttons=2");
            Line(tap + 1, "buttons=-");
        }
        frame = LOGO_FRAMES;
    }

    void Click(const char* screen, int x, int y) {
        Wait(screen);
        char pointer[48];
        std::snprintf(pointer, sizeof(pointer), "pos=%.5f,%.5f", x / HALF_WIDTH - 1.0f, y / HALF_HEIGHT - 1.0f);
        Line(frame + 1, pointer);
        Line(frame + 20, "buttons=A");
        Line(frame + 21, "buttons=-");
        frame += 22;
    }

    void PressA(const char* screen, int frames) {
        Wait(screen);
        Line(frame + 1, "pos=-0.98,-0.98");
        for (int press = 10; press < frames; press += 10) {
            Line(frame + press, "buttons=A");
            Line(frame + press + 1, "buttons=-");
        }
        frame += frames;
    }

    void Wait(const char* screen) { text += std::to_string(frame) + " wait=" + screen + "\n"; }

    const std::string& Text() const { return text; }

private:
    static constexpr int LOGO_FRAMES = 400;
    static constexpr float HALF_WIDTH = 411.5f;
    static constexpr float HALF_HEIGHT = 228.0f;

    void Line(int at, const char* keys) { text += std::to_string(at) + " 0 " + keys + "\n"; }

    std::string text;
    int frame = 0;
};

constexpr unsigned int NEW_SLOT = 8;

class WholeGameRun : public ScriptedGameRun {
protected:
    void SetUp() override {
        // The fresh copy of this program makes folders of its own: the storage folder the test
        // reads afterwards is handed down to it.
        if (std::getenv(STORAGE_VARIABLE) == nullptr) {
            setenv(STORAGE_VARIABLE, (storage.Path() / "storage").c_str(), 1);
        }
        StrapReminderState::SetClock(&QuickReminderClock);
        ScriptedGameRun::SetUp();
    }
    void TearDown() override {
        StrapReminderState::SetClock(nullptr);
        unsetenv(STORAGE_VARIABLE);
    }
    std::filesystem::path Storage() const override { return std::getenv(STORAGE_VARIABLE); }

    // The profile the run saved, loaded as the game loads it.
    void LoadProfile() {
        ASSERT_TRUE(NANDSetRoot(Storage().c_str()));
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
        NandFileSystem::Instance()->Init();
        SaveGameManager* const saves = SaveGameManager::Instance();
        saves->Init();
        CharacterManager::Instance()->ResetCharacterManager();
        CharacterManager::Instance()->SetUsed(NEW_SLOT, false);
        ASSERT_TRUE(saves->LoadProfile(0));
    }
    void TearDownProfile() {
        SaveGameManager::Instance()->Exit();
        NandFileSystem::Instance()->Exit();
        CharacterManager::Instance()->ResetCharacterManager();
    }

    static constexpr const char* STORAGE_VARIABLE = "WINTER_GAMES_WHOLE_RUN_STORAGE";

    TempFolder storage;
};

// Power-on to the menu, quickplay, the empty ninth slot, the new character saved and chosen,
// the remote, the first downhill; the race's screens and its finish; "Main menu" on the
// results, and the quickplay screen again. The profile afterwards holds the character and its
// result in the downhill's table.
TEST_F(WholeGameRun, FromPowerOnThroughANewCharacterAndARaceBackToTheMenu) {
    RunScript script;
    script.Click("MainMenu", 405, 188);                    // "Quickplay"
    script.Click("CharacterSelectMenu", 109, 305);         // the empty ninth slot
    script.Click("CharacterCustomizationMenu", 514, 383);  // "Save"
    script.Click("CharacterSelectMenu", 519, 342);         // "Continue"
    script.Click("ControlSelectMenu", 405, 176);           // the remote
    script.Click("QuickplayEventSelectMenu", 276, 200);    // the first downhill
    script.PressA(SkiingState::CLASS_NAME, 300);           // tutorial, start, countdown, race
    script.PressA("CutsceneMenu", 150);                    // the finish's pictures, the highscores
    script.Click("RankingOverlayMenu", 411, 285);          // "Main menu"
    script.Wait("QuickplayEventSelectMenu");
    EXPECT_EXIT(Run(nullptr, script.Text(), 5000), testing::ExitedWithCode(OS_EXIT_SHUTDOWN), "");

    EventLogic* const events = EventLogic::Instance();
    events->Init();
    const DisciplineEvent* const downhill = events->GetEventByCompetition(SKIING_DOWNHILL, 0);
    ASSERT_NE(downhill, nullptr);
    const int eventIndex = events->FindEventIndex(*downhill);
    LoadProfile();
    EXPECT_TRUE(CharacterManager::Instance()->IsUsed(NEW_SLOT));
    const HighscoreTable* const table = Profile::Instance()->GetHighscoreTable(eventIndex, false);
    ASSERT_NE(table, nullptr);
    bool raced = false;
    for (int line = 0; line < HighscoreTable::ENTRY_COUNT; ++line) {
        const HighscoreEntry* const entry = table->GetEntry(line);
        raced = raced || (entry->characterIndex == static_cast<int>(NEW_SLOT) && !HighscoreTable::IsEmpty(*entry));
    }
    EXPECT_TRUE(raced);
    TearDownProfile();
    events->Init();
}

}  // namespace
