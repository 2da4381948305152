/*
 * Checks the Ranking overlay on top of OverlayTestSetup. The tests cover where one career player
 * lands among the gold, silver and bronze scores, how several players share places, which medal
 * texture and commentator line each place gets, what GetPlayerRank answers, and which input and
 * messages close the overlay. The fixture writes a stream mapping with one commentator line per
 * medal, so tests can compare VoiceOver's queued line with MedalLine. Rows are read back from the
 * ranking menu's items Entry1, Entry2 and so on.
 */
#include "Game/Disciplines/Ranking/Ranking.h"

#include "Game/Disciplines/OverlayMenu.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Sound/MusicPlayer.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What one row of the ranking shows.
struct RowView {
    bool visible;
    std::string rank;
    std::string name;
    std::string score;
    bool medal;
    bool highlighted;

    // Two hidden rows are equal whatever they hold, so HIDDEN matches any row that is not shown.
    bool operator==(const RowView& other) const {
        return visible == other.visible && (!visible || (rank == other.rank && name == other.name &&
                                                         score == other.score && medal == other.medal &&
                                                         highlighted == other.highlighted));
    }
};

// Prints rows in failure messages; a hidden row prints without its contents.
std::ostream& operator<<(std::ostream& out, const RowView& row) {
    if (!row.visible) {
        return out << "{hidden}";
    }
    return out << "{" << row.rank << " " << row.name << " " << row.score << (row.medal ? " medal" : "")
               << (row.highlighted ? " highlighted" : "") << "}";
}

// The ranking after a race of the first event of the first career stage (unless a test
// changes the mode), scores written as whole numbers, with the commentator's medal lines listed.
class RankingOverlay : public OverlayTestSetup {
protected:
    void SetUp() override {
        OverlayTestSetup::SetUp();
        EventLogic* const events = EventLogic::Instance();
        events->SetCurrentStageEvent(0, 0);
        events->SetCurrentEvent(events->GetEventByIndex(0));
        PlayerLogic::Instance()->gameMode = GAMEMODE_1P_CAREER;
        // The current event's competition type goes into every commentator stream name, so the
        // mapping and MedalLine must use the same type.
        competition = events->GetCurrentEvent()->competitionType;
        std::string list;
        for (const char* medal : Ranking::MEDAL_VOICES) {
            // One mapping line per medal voice, so that each medal line resolves to a stream.
            list += "\"" + std::string(VoiceOver::CalcStreamName(competition, medal, 1).c_str()) + "\" \"x\"\n";
        }
        disc.Write("streams.txt", list);
        MusicPlayer::Instance()->LoadMapping("streams.txt");
        ranking = std::make_unique<Ranking>();
        // Whole-number display lets rows be compared against strings such as "90".
        ranking->displayFormat = Highscore::DISPLAYFORMAT_INT;
    }
    void TearDown() override {
        // The ranking is destroyed before the voice-over and music are stopped and before the base
        // fixture tears down.
        ranking.reset();
        VoiceOver::Instance()->Stop();
        MusicPlayer::Instance()->Exit();
        OverlayTestSetup::TearDown();
    }

    // The medal scores of the event.
    static void Medals(float gold, float silver, float bronze) {
        // Writes the thresholds into entry 0 of stage 0's remote ranking, which these tests expect
        // the current event's ranking to read.
        CareerRanking& thresholds = EventLogic::Instance()->GetStage(0).wiiMoteRanking[0];
        thresholds.goldScore() = gold;
        thresholds.silverScore() = silver;
        thresholds.bronzeScore() = bronze;
    }

    RowView View(int row) const {
        // Row 0 is the menu item Entry1.
        const MenuItem* const item = ranking->menu->GetItem(("Entry" + std::to_string(row + 1)).c_str());
        const MenuText* const rank = dynamic_cast<const MenuText*>(item->GetChild("Rank"));
        return {Visible(item),
                Shown(item, "Rank"),
                Shown(item, "PlayerName"),
                Shown(item, "Score"),
                Visible(item->GetChild("MedalImage")),
                rank->textColor.green == OverlayMenu::PLAYER_COLOUR.green};
    }
    std::vector<RowView> Rows() const {
        std::vector<RowView> rows;
        for (int row = 0; row < Ranking::ROW_COUNT; ++row) {
            rows.push_back(View(row));
        }
        return rows;
    }
    std::string Character(int player) const {
        CharacterManager* const characters = CharacterManager::Instance();
        // A player's shown name is that of the character the player currently uses.
        return characters->GetCustomizationOptions(characters->GetCurrentCharacter(player)).GetName();
    }
    std::string MedalLine(const char* medal) const { return VoiceOver::CalcStreamName(competition, medal, 1).c_str(); }

    CompetitionType competition = NO_COMPETITION;
    std::unique_ptr<Ranking> ranking;
};

const RowView HIDDEN{false, "", "", "", false, false};

TEST_F(RankingOverlay, OnePlayerTakesThePlaceOfTheMedalScoreTheyReachOrBeat) {
    struct Case {
        float score;
        int place;
        const char* voice;
        std::vector<RowView> rows;
    };
    // Higher scores win here, so 100 is gold. A score at or above a medal score takes that place
    // and pushes the lower medal rows down.
    Medals(100, 80, 60);
    ranking->highestWins = true;
    const std::string player = Character(0);
    const Case cases[] = {
        {90, 2, "MS",
         {{true, "1.", "Gold", "100", true, false}, {true, "2.", player, "90", true, true},
          {true, "3.", "Bronze", "60", true, false}, HIDDEN, HIDDEN}},
        {110, 1, "MG",
         {{true, "1.", player, "110", true, true}, {true, "2.", "Silver", "80", true, false},
          {true, "3.", "Bronze", "60", true, false}, HIDDEN, HIDDEN}},
        {50, 4, "",
         {{true, "1.", "Gold", "100", true, false}, {true, "2.", "Silver", "80", true, false},
          {true, "3.", "Bronze", "60", true, false}, {true, "4.", player, "50", false, true}, HIDDEN}},
        // Equal to the silver score: the player stands before it and takes its place.
        {80, 2, "MS",
         {{true, "1.", "Gold", "100", true, false}, {true, "2.", player, "80", true, true},
          {true, "3.", "Bronze", "60", true, false}, HIDDEN, HIDDEN}},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the overlay and clears the menus and the voice queue, so no row or
        // queued line carries over.
        ranking.reset();
        menus->UnloadAllMenus();
        VoiceOver::Instance()->Stop();
        ranking = std::make_unique<Ranking>();
        ranking->displayFormat = Highscore::DISPLAYFORMAT_INT;
        ranking->highestWins = true;
        Players({c.score});
        ranking->Show(true);
        EXPECT_EQ(Rows(), c.rows) << c.score;
        EXPECT_EQ(ranking->GetPlayerRank(0), c.place) << c.score;
        // A place with a medal queues that medal's line, while place 4 queues nothing.
        EXPECT_EQ(std::string(VoiceOver::Instance()->GetQueued().c_str()), *c.voice ? MedalLine(c.voice) : "")
            << c.score;
    }
}

// Equal to two medal scores at once, the player stands before both and takes the place of
// the better one; the other shares the player's place.
TEST_F(RankingOverlay, APlayerEqualToTwoMedalScoresStandsBeforeBoth) {
    Medals(100, 80, 80);
    ranking->highestWins = true;
    Players({80});
    ranking->Show(true);
    const std::vector<RowView> rows = {{true, "1.", "Gold", "100", true, false},
                                       {true, "2.", Character(0), "80", true, true},
                                       {true, "2.", "Bronze", "80", true, false},
                                       HIDDEN,
                                       HIDDEN};
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(ranking->GetPlayerRank(0), 2);
    EXPECT_EQ(std::string(VoiceOver::Instance()->GetQueued().c_str()), MedalLine("MS"));
}

TEST_F(RankingOverlay, WhereTimesWinTheFastestMedalScoreIsGold) {
    // highestWins is not set here, and the expected rows show the lowest score winning: 60 is
    // gold, and 70 falls between gold and silver.
    Medals(60, 80, 100);
    Players({70});
    ranking->Show(true);
    EXPECT_EQ(View(0), (RowView{true, "1.", "Gold", "60", true, false}));
    EXPECT_EQ(View(1), (RowView{true, "2.", Character(0), "70", true, true}));
    EXPECT_EQ(ranking->GetPlayerRank(0), 2);
}

TEST_F(RankingOverlay, SeveralPlayersAreRankedByScoreWithSharedPlacesAndAMissingTimeLast) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_MULTIPLAYER;
    CharacterManager::Instance()->SetCurrentCharacter(4, 2);
    // The lowest score wins. Player 1's 0 counts as no time, so it is shown as 500000 and placed
    // last. Players 0 and 3 tie on 70 and share place 2, so the next place is 4. In multiplayer no
    // medal line is queued.
    Players({70, 0, 65, 70});
    ranking->Show(true);
    const std::vector<RowView> rows = {{true, "1.", Character(2), "65", true, false},
                                       {true, "2.", Character(0), "70", true, false},
                                       {true, "2.", Character(3), "70", true, false},
                                       {true, "4.", Character(1), "500000", false, false},
                                       HIDDEN};
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(ranking->GetPlayerRank(1), 4);
    EXPECT_EQ(ranking->GetPlayerRank(3), 2);
    EXPECT_EQ(std::string(VoiceOver::Instance()->GetQueued().c_str()), "");
    // Where high scores win, no score is a score of 0.
    ranking->highestWins = true;
    // GetPlayerRank follows the changed highestWins without a new Show.
    EXPECT_EQ(ranking->GetPlayerRank(1), 4);
    EXPECT_EQ(ranking->GetPlayerRank(0), 1);
}

TEST_F(RankingOverlay, TheMedalImageTakesTheTextureOfThePlace) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_MULTIPLAYER;
    Players({3, 1, 2});
    ranking->highestWins = true;
    ranking->Show(true);
    for (int row = 0; row < 3; ++row) {
        const MenuItem* const item = ranking->menu->GetItem(("Entry" + std::to_string(row + 1)).c_str());
        const MenuImage* const medal = dynamic_cast<const MenuImage*>(item->GetChild("MedalImage"));
        // The medal image in row n shows medals[n], and each of the three textures exists.
        EXPECT_EQ(medal->GetTexture(), ranking->medals[row]) << row;
        EXPECT_NE(ranking->medals[row], nullptr);
    }
}

TEST_F(RankingOverlay, APlayerOutsideTheResultsHasNoPlace) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_MULTIPLAYER;
    Players({3, 1});
    // Only two players have results, so player 3 has no place and gets 0.
    EXPECT_EQ(ranking->GetPlayerRank(3), 0);
}

TEST_F(RankingOverlay, ItStaysUpUntilAnActivePlayerContinues) {
    Medals(100, 80, 60);
    Players({1, 2});
    // Player 1 is inactive, so its continue press below is expected to be ignored.
    PlayerLogic::Instance()->SetActive(1, false);
    EXPECT_FALSE(ranking->IsShown());
    ranking->Show(true);
    EXPECT_TRUE(ranking->IsShown());
    EXPECT_TRUE(IsUp(Ranking::MENU_NAME));
    EXPECT_TRUE(Visible(ranking->menu, "Background"));
    EXPECT_TRUE(ranking->shouldShow);
    remotes.Press(1, Ranking::ACTION_CONTINUE);
    ranking->Update(0.1f);
    EXPECT_TRUE(ranking->shouldShow);
    remotes.Press(0, Ranking::ACTION_CONTINUE);
    ranking->Update(0.1f);
    EXPECT_FALSE(ranking->shouldShow);
    // Shows the overlay again to test the message path: only RankingContinue is handled, and it
    // closes the ranking just as a continue press does.
    ranking->Show(true);
    EXPECT_FALSE(ranking->OnMessage(Message("HighscoreContinue"), nullptr));
    EXPECT_TRUE(ranking->OnMessage(Message("RankingContinue"), nullptr));
    EXPECT_FALSE(ranking->shouldShow);
    // Show(false) hides the overlay together with its background.
    ranking->Show(false);
    EXPECT_FALSE(ranking->IsShown());
    EXPECT_FALSE(Visible(ranking->menu, "Background"));
}

}  // namespace
