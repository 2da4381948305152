// The whole game from power-on, headless on the sample disc, played by a scripted remote: the
// strap reminder and the logos, the main menu, quickplay with a new character, a downhill
// raced to the finish, its results and the way back to the menu and its options. The run ends
// the process, so it is a death test in a fresh copy of this program; the test reads the
// profile the run left.

#include "Console/nand/NAND.h"
#include "Console/os/OSFatal.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/HighscoreTable.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/GameStates/CreditsState.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuKeyboard.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Support/DrawnKeys.h"
#include "Tests/Support/HandedDownStorageRun.h"
#include "Tests/Support/MenuRunScript.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleKeyboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The script's steps: each waits for its screen (a game state or the menu in front), points
// at a spot and presses A there, or presses A now and then with the pointer off every item,
// for the screens of a race that only want a press. A spot is the middle of the item it is
// meant for: the pointer hits where the cursor's tip is drawn.
class RunScript : public MenuRunScript {
public:
    // A run from power-on: the strap reminder, the logos skipped, then the main menu.
    RunScript() : MenuRunScript(CLICK_SETTLE) {
        // The skip of the logos is any button: 2 is one the main menu does not read, so the
        // taps that outlast the logos go nowhere.
        Wait("LogoState");
        for (int tap = 1; tap < LOGO_FRAMES; tap += 2) {
            Line(tap, "buttons=2");
            Line(tap + 1, "buttons=-");
        }
        frame = LOGO_FRAMES;
    }

    // A run that starts in the main menu.
    static RunScript FromTheMenu() { return RunScript(MenuStart{}); }

    void PressA(const char* screen, int frames) {
        Wait(screen);
        Line(frame + 1, "pos=-0.98,-0.98");
        for (int press = 10; press < frames; press += 10) {
            Press(frame + press);
        }
        frame += frames;
    }

    // A picture of the frame that many frames before the script's end so far: the screen the
    // last step was on, before its press.
    void Shot(int back, const std::filesystem::path& file) {
        text += std::to_string(frame - back) + " shot=" + file.string() + "\n";
    }

private:
    struct MenuStart {};
    explicit RunScript(MenuStart) : MenuRunScript(CLICK_SETTLE) {}

    static constexpr int LOGO_FRAMES = 400;
    static constexpr int CLICK_SETTLE = 20;
};

constexpr unsigned int NEW_SLOT = 8;

// Every frame of a run counts as a console frame at 30 a second, however slowly the host draws
// it: the race plays the same way on every machine.
constexpr float RUN_FRAME_TIME = 1.0f / 30.0f;

class WholeGameRun : public HandedDownStorageRun {
protected:
    WholeGameRun() : HandedDownStorageRun("WINTER_GAMES_WHOLE_RUN_STORAGE") {}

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
};

// The options' audio screen: the effects volume one step down, then "Save" or "Back".
void StepEffectsDown(RunScript& script) {
    script.Click("MainMenu", 412, 302);          // "Options"
    script.Click("OptionsMenu", 412, 136);       // "Sound"
    script.Click("OptionsAudioMenu", 412, 173);  // the effects' "-"
}

float EffectsVolume() {
    return SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_SFX).volume;
}

constexpr const char* NEW_NAME = "Ada";

// The name entry as the run shows it, laid out and drawn from the sample disc's own menu files on
// the run's headless screen: the spots of the keys that clear the offered name, type the new one
// and confirm it, where the keyboard draws them. Its menus and drawing are ended again before
// the run starts the game (in the fresh copy of the program, which finds the spots itself).
class NameEntryKeys : public SampleMenusTestSetup {
public:
    bool Find(std::vector<Vector2>& spots) {
        SetUp();
        const bool found = !HasFatalFailure() && Drawn(spots);
        TearDown();
        return found;
    }

private:
    void TestBody() override {}

    bool Drawn(std::vector<Vector2>& spots) {
        std::string error;
        if (!SampleCharacterMenus::Write(disc.Root(), error) || !SampleKeyboard::Write(disc.Root(), error)) {
            ADD_FAILURE() << error;
            return false;
        }
        savedScreen.Save();
        DrawnKeys::OnTheHeadlessScreen();
        UseTexts(0);
        StartMenus();
        const Menu* const menu =
            MenuManager::Instance()->ShowMenu("EnterNameMenu", MenuManager::OPEN_IMMEDIATELY, false);
        const MenuKeyboard* const keyboard =
            menu != nullptr ? dynamic_cast<const MenuKeyboard*>(menu->GetItem(MenuKeyboard::CLASS_NAME)) : nullptr;
        const bool found = keyboard != nullptr && Spell(DrawnKeys(*keyboard), spots);
        StopMenus();
        savedScreen.Restore();
        return found;
    }

    static bool Spell(const DrawnKeys& keys, std::vector<Vector2>& spots) {
        spots.assign(1, Vector2());
        bool found = keys.OfType(MenuKeyboard::KEY_TYPE_CLEAR, spots.back());
        for (const char* letter = NEW_NAME; *letter != '\0'; ++letter) {
            spots.emplace_back();
            found = found && keys.Typing(*letter, spots.back());
        }
        spots.emplace_back();
        return found && keys.OfType(MenuKeyboard::KEY_TYPE_OK, spots.back());
    }

    menutest::SavedReferenceScreen savedScreen;
};

// The new character's looks and name: a woman (the first press of "Gender" turns the new
// man into one), the fourth hair colour from its popup, a name typed on the keyboard over
// the one it offers (the keyboard starts with a capital) at the keys where it draws them.
void MakeTheNewCharacter(RunScript& script, const std::vector<Vector2>& nameKeys) {
    const struct {
        const char* screen;
        int x;
        int y;
    } looks[] = {
        {"CharacterCustomizationMenu", 328, 140},       // "Gender"
        {"CharacterCustomizationMenu", 328, 298},       // "Hair colour"
        {"CharacterCustomizationPopupMenu", 443, 163},  // the fourth colour's ring
        {"CharacterCustomizationPopupMenu", 412, 346},  // "OK"
        {"CharacterCustomizationMenu", 328, 97},        // the name
    };
    for (const auto& spot : looks) {
        script.Click(spot.screen, spot.x, spot.y);
    }
    for (const Vector2& key : nameKeys) {
        script.Click("EnterNameMenu", static_cast<int>(key.x + 0.5f), static_cast<int>(key.y + 0.5f));
    }
    script.Click("CharacterCustomizationMenu", 524, 382);  // "Save"
}

constexpr int NEW_HAIR_COLOUR = 3;

// Power-on to the menu, quickplay, the empty ninth slot made into a new character, saved and
// chosen, the remote; two competitions further and back again to the first downhill; the
// race's screens and its finish; "Main menu" on the results, and the quickplay screen again.
// Up to the top menu and into the options, where the effects go a step down and are saved;
// there the power button ends the run (the frames run out). The profile afterwards holds the
// character as made, its result in the downhill's table and the volume.
TEST_F(WholeGameRun, FromPowerOnThroughANewCharacterAndARaceBackToTheMenu) {
    // The pictures of the menu, the race and its results stay beside the test program for a
    // person to look at.
    const std::filesystem::path pictures[] = {std::filesystem::current_path() / "whole-run-main-menu.png",
                                              std::filesystem::current_path() / "whole-run-race.png",
                                              std::filesystem::current_path() / "whole-run-results.png"};
    for (const std::filesystem::path& picture : pictures) {
        std::filesystem::remove(picture);
    }
    std::vector<Vector2> nameKeys;
    ASSERT_TRUE(NameEntryKeys().Find(nameKeys));
    RunScript script;
    script.Click("MainMenu", 412, 188);             // "Quickplay"
    script.Shot(5, pictures[0]);
    script.Click("CharacterSelectMenu", 115, 304);  // the empty ninth slot
    MakeTheNewCharacter(script, nameKeys);
    script.Click("CharacterSelectMenu", 526, 343);       // "Continue"
    script.Click("ControlSelectMenu", 412, 174);         // the remote
    for (int page = 0; page < 2; ++page) {
        script.Click("QuickplayEventSelectMenu", 712, 98);  // the next competition
    }
    for (int page = 0; page < 2; ++page) {
        script.Click("QuickplayEventSelectMenu", 111, 98);   // the one before
    }
    script.Click("QuickplayEventSelectMenu", 285, 245);  // the first downhill
    script.PressA(SkiingState::CLASS_NAME, 300);         // tutorial, start, countdown, race
    script.Shot(1, pictures[1]);
    script.PressA("CutsceneMenu", 150);                  // the finish's pictures, the highscores
    script.Click("RankingOverlayMenu", 412, 285);        // "Main menu"
    script.Shot(5, pictures[2]);
    script.Click("QuickplayEventSelectMenu", 134, 382);  // "Back"
    script.Click("ControlSelectMenu", 253, 332);         // "Back"
    script.Click("CharacterSelectMenu", 134, 382);       // "Back"
    StepEffectsDown(script);
    script.Click("OptionsAudioMenu", 309, 355);  // "Save"
    script.Wait("OptionsMenu");
    EXPECT_EXIT(Run(nullptr, script.Text(), 3600, RUN_FRAME_TIME), testing::ExitedWithCode(OS_EXIT_SHUTDOWN), "");
    // Written, and pictures rather than a blank screen (one colour packs into a few kilobytes).
    for (const std::filesystem::path& picture : pictures) {
        EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
        std::error_code failure;
        EXPECT_GT(std::filesystem::file_size(picture, failure), 20000u) << picture;
    }

    EventLogic* const events = EventLogic::Instance();
    events->Init();
    const DisciplineEvent* const downhill = events->GetEventByCompetition(SKIING_DOWNHILL, 0);
    ASSERT_NE(downhill, nullptr);
    const int eventIndex = events->FindEventIndex(*downhill);
    LoadProfile();
    CharacterManager* const characters = CharacterManager::Instance();
    EXPECT_TRUE(characters->IsUsed(NEW_SLOT));
    const CustomizationOptions& looks = characters->GetCustomizationOptions(NEW_SLOT);
    EXPECT_EQ(looks.gender, CustomizationOptions::GENDER_FEMALE);
    EXPECT_EQ(looks.hairColor, NEW_HAIR_COLOUR);
    EXPECT_STREQ(looks.GetName(), NEW_NAME);
    EXPECT_FLOAT_EQ(EffectsVolume(), 0.9f);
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

// The home menu's buttons under the pointer: the console's menu and the reset.
constexpr const char* CONSOLE_MENU_BUTTON = "0,0.0965";
constexpr const char* RESET_BUTTON = "0,0.456";

// The effects turned down a step and saved; the home menu's reset restarts the game. The
// restarted game starts with the saved volume: turned down once more and left with "Back",
// which puts it back, and saved again unchanged, the profile still holds the first change.
TEST_F(WholeGameRun, AnAudioSettingSavedInTheOptionsIsKeptAfterARestart) {
    RunScript first = RunScript::FromTheMenu();
    StepEffectsDown(first);
    first.Click("OptionsAudioMenu", 309, 355);  // "Save"
    first.Home("OptionsMenu", RESET_BUTTON);
    EXPECT_EXIT(Run(MainMenuState::CLASS_NAME, first.Text(), 2500), testing::ExitedWithCode(OS_EXIT_RESTART), "");

    RunScript second = RunScript::FromTheMenu();
    StepEffectsDown(second);
    second.Click("OptionsAudioMenu", 514, 355);  // "Back"
    second.Click("OptionsMenu", 412, 136);       // "Sound"
    second.Click("OptionsAudioMenu", 309, 355);  // "Save"
    second.Home("OptionsMenu", RESET_BUTTON);
    EXPECT_EXIT(Run(MainMenuState::CLASS_NAME, second.Text(), 2500), testing::ExitedWithCode(OS_EXIT_RESTART), "");

    LoadProfile();
    EXPECT_FLOAT_EQ(EffectsVolume(), 0.9f);
    TearDownProfile();
}

// The options' "Credits" switch to the credits state; A leaves it for the main menu, which
// opens the options again; there the home menu leaves for the console's menu.
TEST_F(WholeGameRun, TheCreditsLeaveOnAForTheOptions) {
    RunScript script = RunScript::FromTheMenu();
    script.Click("MainMenu", 412, 302);     // "Options"
    script.Click("OptionsMenu", 412, 307);  // "Credits"
    script.PressA(CreditsState::CLASS_NAME, 20);
    script.Home("OptionsMenu", CONSOLE_MENU_BUTTON);
    EXPECT_EXIT(Run(MainMenuState::CLASS_NAME, script.Text(), 2500), testing::ExitedWithCode(OS_EXIT_RETURN_TO_MENU), "");
}

// Each way down from the top menu and its "Back" up again: quickplay's and the career's
// character select, the multiplayer's player count, the options. Back on top, the home menu
// resets; a "Back" that went nowhere would leave the run waiting to its last frame, which
// powers off instead.
TEST_F(WholeGameRun, EveryScreenBelowTheTopMenuGoesBackToIt) {
    RunScript script = RunScript::FromTheMenu();
    script.Click("MainMenu", 412, 188);             // "Quickplay"
    script.Click("CharacterSelectMenu", 134, 382);  // "Back"
    script.Click("MainMenu", 412, 131);             // "Career"
    script.Click("CharacterSelectMenu", 134, 382);  // "Back"
    script.Click("MainMenu", 412, 245);             // "Multiplayer"
    script.Click("PlayerCountMenu", 204, 384);      // "Back"
    script.Click("MainMenu", 412, 302);             // "Options"
    script.Click("OptionsMenu", 204, 384);          // "Back"
    script.Home("MainMenu", RESET_BUTTON);
    EXPECT_EXIT(Run(MainMenuState::CLASS_NAME, script.Text(), 2500), testing::ExitedWithCode(OS_EXIT_RESTART), "");
}

}  // namespace
