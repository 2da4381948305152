/*
 * Tests the highscore overlay against a table the fixture fills with named scores. The tests check
 * the overlay's ranking, its five visible rows, score formatting, scrolling, controls and showing,
 * and read back what each menu row displays. Rows are found through the menu items "Entry1" to
 * "Entry5" and their "Rank", "Score", "PlayerName" and "Portrait" children. A second fixture adds
 * a prepared storage and profile, so that merging a result can be followed by a profile save and
 * checked against the written file.
 */
#include "Game/Disciplines/Highscore/Highscore.h"

#include "Game/Disciplines/Highscore/HighscoreTable.h"
#include "Game/Disciplines/OverlayMenu.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/GameStates/SaveLoadErrorMenuLogic.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/NandFileSystem.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Tests/Console/nand/NandTestStorage.h"
#include "Tests/Game/Disciplines/Highscore/HighscoreResult.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"
#include "Tools/Text/TextDatabaseWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A highscore overlay over a race, on a table of the scores given (higher wins).
class HighscoreOverlay : public OverlayTestSetup {
protected:
    // The overlay is created only after the base setup and is released before the base teardown,
    // so its menu lives within the base's lifetime. The arguments build the form shown over a
    // race; the main-menu form is built in its own test.
    void SetUp() override {
        OverlayTestSetup::SetUp();
        highscore = std::make_unique<Highscore>(false, 0, true);
        highscore->highscoreTable = &table;
    }
    // The popup flag is static and outlives the test, so it is cleared here or a test that sets it
    // would leak into the next.
    void TearDown() override {
        highscore.reset();
        PopupMessage::popupMessageShown = false;
        OverlayTestSetup::TearDown();
    }

    // Merges one entry per score, named Holder0, Holder1 and so on, with the character index
    // cycling 0 to 7. For example, {100, 90} gives Holder0 at 100 with character 0 and Holder1 at
    // 90 with character 1.
    void Fill(const std::vector<float>& scores) {
        int character = 0;
        for (const float score : scores) {
            table.Merge(Result(("Holder" + std::to_string(character)).c_str(), score, character % 8), true);
            ++character;
        }
    }
    // Rows are counted from 1, matching the menu's item names.
    MenuItem* Row(int row) const { return highscore->menu->GetItem(("Entry" + std::to_string(row)).c_str()); }
    // Reads one child's shown text from each visible row, top to bottom, so a comparison always
    // covers exactly VISIBLE_ROWS rows, whatever the scroll.
    std::vector<std::string> Column(const char* item) const {
        std::vector<std::string> texts;
        for (int row = 1; row <= Highscore::VISIBLE_ROWS; ++row) {
            texts.push_back(Shown(Row(row), item));
        }
        return texts;
    }
    // A row counts as the player's when its rank text has the player colour's green component;
    // only that component is compared.
    bool Highlighted(int row) const {
        const MenuText* const rank = dynamic_cast<const MenuText*>(Row(row)->GetChild("Rank"));
        return rank->textColor.green == OverlayMenu::PLAYER_COLOUR.green;
    }

    // The table is declared before the overlay, so it is destroyed after the overlay that points
    // at it.
    HighscoreTable table;
    std::unique_ptr<Highscore> highscore;
};

// Ranks are zero-based. Merged into 100, 90, 80, 50, the 85 lands at index 2 and the 60 at index
// 4, shown as rows 3 and 5. The best player is therefore index 1, and centring index 2 in five
// rows gives offset 2 - 2 = 0.
TEST_F(HighscoreOverlay, ANewEntryAheadOfAnEarlierOnePushesItDownAndTheBestIsCentredWherePossible) {
    Fill({100, 90, 80, 50});
    Players({60, 85});
    CharacterManager::Instance()->SetCurrentCharacter(3, 1);
    HighscoreEntry entries[] = {Result("First", 60), Result("Second", 85, 3)};
    highscore->AddPlayerEntries(entries, 2);
    EXPECT_EQ(highscore->playerRanks[0], 4);
    EXPECT_EQ(highscore->playerRanks[1], 2);
    EXPECT_EQ(highscore->playerRanks[2], Highscore::NO_RANK);
    EXPECT_EQ(highscore->BestPlayerIndex(), 1);
    EXPECT_EQ(highscore->scrollOffset, 0);
    EXPECT_EQ(Column("PlayerName"), (std::vector<std::string>{"Holder0", "Holder1", "Second", "Holder2", "First"}));
    EXPECT_EQ(Column("Score"), (std::vector<std::string>{"100", "90", "85", "80", "60"}));
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(Highlighted(row), row == 3 || row == 5) << row;
    }
}

// The 95 and the 10 merge into 100, 90 at indices 1 and 3. The names shown are those of the
// characters the two players use, and the entry at index 3 keeps character 5. The fifth row is
// still empty.
TEST_F(HighscoreOverlay, AddingThePlayersTakesTheirCharactersNamesAndScores) {
    Fill({100, 90});
    Players({95, 10});
    CharacterManager::Instance()->SetCurrentCharacter(5, 1);
    highscore->AddPlayerScores();
    EXPECT_EQ(highscore->playerRanks[0], 1);
    EXPECT_EQ(highscore->playerRanks[1], 3);
    const std::string first = CharacterManager::Instance()->GetCustomizationOptions(0).GetName();
    const std::string second = CharacterManager::Instance()->GetCustomizationOptions(5).GetName();
    EXPECT_EQ(Column("PlayerName"), (std::vector<std::string>{"Holder0", first, "Holder1", second, Text(75001)}));
    EXPECT_EQ(table.GetEntry(3)->characterIndex, 5);
}

// The 10 lands at index 9. Centring it would need offset 9 - 2 = 7, which is clamped to 10 - 5 =
// 5, so ranks 6 to 10 show and the player's row is the last.
TEST_F(HighscoreOverlay, ABestEntryAtTheBottomScrollsToTheLastFiveRows) {
    Fill({100, 90, 80, 70, 60, 50, 40, 30, 20});
    Players({10});
    highscore->AddPlayerScore(0, false);
    EXPECT_EQ(highscore->playerRanks[0], 9);
    EXPECT_EQ(highscore->scrollOffset, 5);
    EXPECT_EQ(Column("Rank"), (std::vector<std::string>{"6.", "7.", "8.", "9.", "10."}));
    EXPECT_TRUE(Highlighted(5));
    EXPECT_FALSE(Highlighted(4));
}

// Ten scores fill the table, and a 10 below its lowest 15 is not merged, so the rank stays
// NO_RANK.
TEST_F(HighscoreOverlay, AResultThatDoesNotEnterHighlightsNothing) {
    Fill({100, 90, 80, 70, 60, 50, 40, 30, 20, 15});
    Players({10});
    highscore->AddPlayerScore(0, false);
    EXPECT_EQ(highscore->playerRanks[0], Highscore::NO_RANK);
    for (int row = 1; row <= 5; ++row) {
        EXPECT_FALSE(Highlighted(row)) << row;
    }
}

// Even with no entries, ranks count 1 to 5, scores show a dash, names show the empty-name text and
// portraits are hidden. After one entry, row 1's portrait takes character 0's customization.
TEST_F(HighscoreOverlay, AnEmptyTableShowsNumberedEmptyRowsWithoutPortraits) {
    highscore->Refresh();
    EXPECT_EQ(Column("Rank"), (std::vector<std::string>{"1.", "2.", "3.", "4.", "5."}));
    EXPECT_EQ(Column("Score"), std::vector<std::string>(5, "-"));
    EXPECT_EQ(Column("PlayerName"), std::vector<std::string>(5, Text(Highscore::EMPTY_NAME_TEXT)));
    for (int row = 1; row <= 5; ++row) {
        EXPECT_FALSE(Visible(Row(row)->GetChild("Portrait"))) << row;
    }
    Fill({70});
    highscore->Refresh();
    const MenuPortrait* const portrait = dynamic_cast<const MenuPortrait*>(Row(1)->GetChild("Portrait"));
    EXPECT_TRUE(Visible(portrait));
    EXPECT_STREQ(portrait->settings.GetName(), CharacterManager::Instance()->GetCustomizationOptions(0).GetName());
}

// Two entries tied at 100 both show "1.", the next shows "3.", and the empty rows continue from
// their row position.
TEST_F(HighscoreOverlay, EmptyRowsContinueTheNumberingAfterSharedRanks) {
    Fill({100, 100, 90});
    highscore->Refresh();
    EXPECT_EQ(Column("Rank"), (std::vector<std::string>{"1.", "1.", "3.", "4.", "5."}));
}

// Character index 4000 names no slot, so the stored name still shows but the portrait stays
// hidden.
TEST_F(HighscoreOverlay, ACharacterIndexNamingNoSlotShowsNoPortrait) {
    table.Merge(Result("Damaged", 50, 4000), true);
    highscore->Refresh();
    EXPECT_EQ(Shown(Row(1), "PlayerName"), "Damaged");
    EXPECT_FALSE(Visible(Row(1)->GetChild("Portrait")));
}

TEST_F(HighscoreOverlay, ScoresAreWrittenInTheEventsFormat) {
    struct Case {
        float value;
        Highscore::DisplayFormat format;
        const char* text;
    };
    // 75.456 s is 1 minute 15 s with hundredths cut to 45. 59.999 is cut to 0:59.99, not rounded
    // up. The integer form rounds 2.5 to 3 and clamps 3e12 to the largest int. An unknown format
    // value gives "0".
    const Case cases[] = {
        {75.456f, Highscore::DISPLAYFORMAT_TIME, "1:15.45"},  {2.5f, Highscore::DISPLAYFORMAT_INT, "3"},
        {12.5f, Highscore::DISPLAYFORMAT_FLOAT, "12.50"},     {59.999f, Highscore::DISPLAYFORMAT_TIME, "0:59.99"},
        {3e12f, Highscore::DISPLAYFORMAT_INT, "2147483647"}, {7.0f, static_cast<Highscore::DisplayFormat>(7), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Highscore::FormatString(c.value, c.format).c_str(), c.text) << c.value;
    }
    // Only the integer format changes the stored value; a time keeps 2.5 as it is.
    EXPECT_EQ(Highscore::ApplyDisplayFormat(2.5f, Highscore::DISPLAYFORMAT_INT), 3.0f);
    EXPECT_EQ(Highscore::ApplyDisplayFormat(2.5f, Highscore::DISPLAYFORMAT_TIME), 2.5f);
    // Refresh writes the score column in the overlay's own display format.
    highscore->displayFormat = Highscore::DISPLAYFORMAT_TIME;
    Fill({75.456f});
    highscore->Refresh();
    EXPECT_EQ(Shown(Row(1), "Score"), "1:15.45");
}

TEST_F(HighscoreOverlay, ATimeFormatAskingForMoreThanThreeIntegersIsNotUsed) {
    // The text manager is emptied and given a time format with four conversions, one of them a
    // string; the built-in minutes:seconds.hundredths form is used instead.
    TextManager::Instance()->Exit();
    const std::string texts = TextDatabaseWriter::Write({{Highscore::TIME_FORMAT_TEXT, "%d min %s %d %d"}});
    TextManager::Instance()->AddText(texts.data(), texts.size());
    EXPECT_STREQ(Highscore::FormatString(75.456f, Highscore::DISPLAYFORMAT_TIME).c_str(), "1:15.45");
    TextManager::Instance()->Exit();
    // A format with three integer conversions is used as given, filled with 1, 15 and 45 for
    // 75.456.
    const std::string own = TextDatabaseWriter::Write({{Highscore::TIME_FORMAT_TEXT, "%dm %02ds %02d"}});
    TextManager::Instance()->AddText(own.data(), own.size());
    EXPECT_STREQ(Highscore::FormatString(75.456f, Highscore::DISPLAYFORMAT_TIME).c_str(), "1m 15s 45");
}

// The offset stays between 0 and 5, that is ten table rows minus five shown. Both scroll messages
// report themselves handled.
TEST_F(HighscoreOverlay, ScrollingStaysWithinTheTable) {
    highscore->ScrollUp();
    EXPECT_EQ(highscore->scrollOffset, 0);
    for (int i = 0; i < 7; ++i) {
        highscore->ScrollDown();
    }
    EXPECT_EQ(highscore->scrollOffset, 5);
    EXPECT_EQ(Column("Rank")[0], "6.");
    EXPECT_TRUE(highscore->OnMessage(Message("HighscoreScrollUp"), nullptr));
    EXPECT_EQ(highscore->scrollOffset, 4);
    EXPECT_TRUE(highscore->OnMessage(Message("HighscoreScrollDown"), nullptr));
    EXPECT_EQ(highscore->scrollOffset, 5);
}

// Remotes are not released between the scroll steps, so at the third update remotes 0 and 1 both
// hold a control. The offset going from 1 back to 0 shows that remote 0's up was taken and remote
// 1's down was not read.
TEST_F(HighscoreOverlay, InAGameTheFirstActivePlayerGivingAControlScrollsOrContinues) {
    Players({1, 2});
    highscore->Show(true);
    EXPECT_TRUE(highscore->IsShown());
    EXPECT_TRUE(Visible(highscore->menu, "Background"));
    // Remote 2's player takes no part; remote 1's does.
    remotes.Press(2, Highscore::ACTION_SCROLL_DOWN);
    highscore->Update(0.1f, false);
    EXPECT_EQ(highscore->scrollOffset, 0);
    remotes.Press(1, Highscore::ACTION_SCROLL_DOWN);
    highscore->Update(0.1f, false);
    EXPECT_EQ(highscore->scrollOffset, 1);
    // The first player giving a control ends the round: player 1's scroll is not read.
    remotes.Press(0, Highscore::ACTION_SCROLL_UP);
    highscore->Update(0.1f, false);
    EXPECT_EQ(highscore->scrollOffset, 0);
    remotes.ReleaseAll();
    // Continuing is only the wish to go on; the discipline's state closes the menu.
    EXPECT_FALSE(highscore->OnMessage(Message("HighscoreContinue"), nullptr));
    EXPECT_TRUE(highscore->shouldShow);
    remotes.Press(1, Highscore::ACTION_CONTINUE);
    highscore->Update(0.1f, false);
    EXPECT_FALSE(highscore->shouldShow);
    EXPECT_TRUE(highscore->IsShown());
    EXPECT_FALSE(highscore->OnMessage(Message("RankingContinue"), nullptr));
}

// Over a race, Back is hidden and disabled while Continue shows. Show(false) clears both the shown
// state and the wish to show.
TEST_F(HighscoreOverlay, ShownOverARaceItOffersContinueAndHidesBack) {
    EXPECT_FALSE(Visible(highscore->menu, "Back"));
    EXPECT_FALSE(Enabled(highscore->menu, "Back"));
    EXPECT_TRUE(Visible(highscore->menu, "Continue"));
    EXPECT_TRUE(Visible(highscore->menu, "TitleBackground"));
    EXPECT_FALSE(highscore->IsShown());
    EXPECT_FALSE(IsUp(Highscore::MENU_NAME));
    highscore->Show(true);
    EXPECT_TRUE(IsUp(Highscore::MENU_NAME));
    highscore->Show(false);
    EXPECT_FALSE(highscore->IsShown());
    EXPECT_FALSE(highscore->shouldShow);
    // Hidden, it stays loaded for the next race.
    EXPECT_TRUE(menus->IsMenuLoaded(Highscore::MENU_NAME, false));
}

// Built from the main menu, the overlay is shown at once, with Back instead of Continue and no
// background. Remote 0's continue closes it, and here the continue message is handled and closes
// it as well.
TEST_F(HighscoreOverlay, FromTheMainMenuRemoteZeroScrollsAndCloses) {
    highscore.reset();
    highscore = std::make_unique<Highscore>(true, -1, false);
    highscore->highscoreTable = &table;
    EXPECT_TRUE(Visible(highscore->menu, "Back"));
    EXPECT_TRUE(Enabled(highscore->menu, "Back"));
    EXPECT_FALSE(Visible(highscore->menu, "Continue"));
    EXPECT_FALSE(Visible(highscore->menu, "Background"));
    EXPECT_TRUE(highscore->IsShown());
    remotes.Press(0, Highscore::ACTION_SCROLL_DOWN);
    highscore->Update(0.1f, true);
    EXPECT_EQ(highscore->scrollOffset, 1);
    remotes.ReleaseAll();
    remotes.Press(0, Highscore::ACTION_CONTINUE);
    highscore->Update(0.1f, true);
    EXPECT_FALSE(highscore->IsShown());
    highscore->Show(true);
    EXPECT_TRUE(highscore->OnMessage(Message("HighscoreContinue"), nullptr));
    EXPECT_FALSE(highscore->IsShown());
    EXPECT_FALSE(highscore->shouldShow);
}

// An open popup stops both showing and reading, and so does a save-game file system error. Once
// both clear, the scroll-down still held is read.
TEST_F(HighscoreOverlay, WhileAPopupIsUpItNeitherShowsNorReads) {
    PopupMessage::popupMessageShown = true;
    highscore->Show(true);
    EXPECT_FALSE(highscore->IsShown());
    EXPECT_FALSE(highscore->shouldShow);
    remotes.Press(0, Highscore::ACTION_SCROLL_DOWN);
    highscore->Update(0.1f, false);
    EXPECT_EQ(highscore->scrollOffset, 0);
    PopupMessage::popupMessageShown = false;
    SaveGameManager::Instance()->fileSystemError = true;
    highscore->Update(0.1f, false);
    EXPECT_EQ(highscore->scrollOffset, 0);
    SaveGameManager::Instance()->fileSystemError = false;
    highscore->Update(0.1f, false);
    EXPECT_EQ(highscore->scrollOffset, 1);
}

// With no table, nothing is ranked, the rows still number their ranks, and the best score is the
// empty score.
TEST_F(HighscoreOverlay, WithoutATableNothingIsMergedOrWritten) {
    highscore->highscoreTable = nullptr;
    Players({50});
    highscore->AddPlayerScore(0, false);
    EXPECT_EQ(highscore->playerRanks[0], Highscore::NO_RANK);
    EXPECT_EQ(Shown(Row(1), "Rank"), "1.");
    EXPECT_EQ(highscore->GetBestScore(), HighscoreEntry::EMPTY_SCORE);
}

// After its menu is unloaded elsewhere, Show and Refresh leave the overlay hidden and its menu
// pointer null.
TEST_F(HighscoreOverlay, AMenuUnloadedBehindItsBackIsNotTouchedAgain) {
    menus->UnloadAllMenus();
    highscore->Show(true);
    highscore->Refresh();
    EXPECT_FALSE(highscore->IsShown());
    EXPECT_EQ(highscore->menu, nullptr);
}

// The overlay over a storage that is ready: saving the profile after merging the results.
class HighscoreSaving : public HighscoreOverlay {
protected:
    // NAND is rooted in the temporary folder before it is initialised; then the file system and
    // the save manager start and the profiles are prepared. Any failed step stops the test here.
    void SetUp() override {
        HighscoreOverlay::SetUp();
        ASSERT_TRUE(NANDSetRoot((storage.Path() / "storage").c_str()));
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
        NandFileSystem::Instance()->Init();
        saves->Init();
        Profile::Instance()->Reset();
        ASSERT_TRUE(saves->PrepareProfiles());
    }
    // The simulated NAND result, the profile and the error flag belong to shared singletons, so
    // they are restored for the next test.
    void TearDown() override {
        NANDSimulateResult(NAND_RESULT_OK);
        saves->Exit();
        NandFileSystem::Instance()->Exit();
        Profile::Instance()->Reset();
        saves->fileSystemError = false;
        HighscoreOverlay::TearDown();
    }

    // Reads the raw bytes of the first profile's save file. The first character of NAND_HOME_DIR
    // is dropped so that the directory joins under the storage folder as a relative path.
    std::string ProfileFile() const {
        return TempFolder::ReadFile(storage.Path() / "storage" / std::string(NAND_HOME_DIR).substr(1) / "pf_bt1_1.sav");
    }

    TempFolder storage;
    SaveGameManager* const saves = SaveGameManager::Instance();
};

// Saving is asked for on the profile's own table, so the file changes, no error menu opens, and
// reloading the profile gives 42 as its best score.
TEST_F(HighscoreSaving, TheMergedResultsAreSavedWithTheProfile) {
    Players({42});
    const std::string before = ProfileFile();
    highscore->highscoreTable = Profile::Instance()->GetHighscoreTable(0, false);
    highscore->AddPlayerScore(0, true);
    EXPECT_NE(ProfileFile(), before);
    EXPECT_FALSE(menus->IsMenuLoaded(SaveLoadErrorMenuLogic::MENU_NAME, false));
    // The saved profile holds the result.
    Profile::Instance()->Reset();
    ASSERT_TRUE(saves->LoadProfile(0));
    EXPECT_EQ(Profile::Instance()->GetHighscoreTable(0, false)->GetBestScore(), 42.0f);
}

// A simulated ECC error on save opens the save/load error menu, while the merged 42 stays in the
// in-memory table.
TEST_F(HighscoreSaving, AFailedSaveShowsTheStorageErrorAndKeepsTheMergedTable) {
    Players({42});
    NANDSimulateResult(NAND_RESULT_ECC_CRIT);
    highscore->AddPlayerScore(0, true);
    EXPECT_TRUE(IsUp(SaveLoadErrorMenuLogic::MENU_NAME));
    EXPECT_EQ(table.GetBestScore(), 42.0f);
}

// A direct save that fails leaves the manager in error. Even after the NAND result is restored,
// adding a score with saving asked for writes nothing and opens no error menu.
TEST_F(HighscoreSaving, AStorageAlreadyInErrorIsNotWrittenTo) {
    Players({42});
    NANDSimulateResult(NAND_RESULT_ECC_CRIT);
    EXPECT_FALSE(saves->SaveProfile(0));
    NANDSimulateResult(NAND_RESULT_OK);
    const std::string before = ProfileFile();
    highscore->AddPlayerScore(0, true);
    EXPECT_EQ(ProfileFile(), before);
    EXPECT_FALSE(menus->IsMenuLoaded(SaveLoadErrorMenuLogic::MENU_NAME, false));
}

}  // namespace
