/*
 * Checks HighscoreTable, a table of ten lines that results enter through CalcRank and Merge, in
 * lowest-wins or highest-wins order, with tied scores sharing a rank. Scores and Ranks copy every
 * line in table order so whole tables can be compared. StoredTable encodes lines of name, score
 * and character with SaveImageEncoder, and Load reads them back through SaveGame inside the
 * matching "Highscores" section, so loading can be checked for recomputed ranks and for character
 * indexes outside the slots.
 */
#include "Game/Disciplines/Highscore/HighscoreTable.h"

#include "Game/SaveGame/SaveGame.h"
#include "Tests/Game/Disciplines/Highscore/HighscoreResult.h"
#include "Tests/Support/SaveImageEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<float> Scores(const HighscoreTable& table) {
    std::vector<float> scores;
    for (int i = 0; i < HighscoreTable::ENTRY_COUNT; ++i) {
        scores.push_back(table.GetEntry(i)->score);
    }
    return scores;
}

std::vector<int> Ranks(const HighscoreTable& table) {
    std::vector<int> ranks;
    for (int i = 0; i < HighscoreTable::ENTRY_COUNT; ++i) {
        ranks.push_back(table.GetEntry(i)->rank);
    }
    return ranks;
}

TEST(HighscoreTable, AFreshTableIsEmptyWithEveryLineFirst) {
    const HighscoreTable table;
    EXPECT_EQ(table.GetBestScore(), HighscoreEntry::EMPTY_SCORE);
    // All ten empty lines tie, so each one has rank 1.
    EXPECT_EQ(Ranks(table), std::vector<int>(10, 1));
    for (int i = 0; i < HighscoreTable::ENTRY_COUNT; ++i) {
        EXPECT_STREQ(table.GetEntry(i)->playerName.c_str(), "");
        EXPECT_EQ(table.GetEntry(i)->characterIndex, HighscoreEntry::NO_CHARACTER);
    }
    // Out-of-range line numbers give null instead of a line.
    EXPECT_EQ(table.GetEntry(-1), nullptr);
    EXPECT_EQ(table.GetEntry(10), nullptr);
}

TEST(HighscoreTable, WhereAResultEntersAnEmptyTable) {
    struct Case {
        float score;
        bool highestWins;
        int position;
    };
    const Case cases[] = {
        {-0.5f, true, HighscoreTable::NOT_ENTERED},   // a negative score never enters
        {-0.5f, false, HighscoreTable::NOT_ENTERED},
        {0.0f, true, 0},                               // under highest-wins 0 enters at the top
        {0.0f, false, 0},
        {499999.0f, false, 0},                         // anything below the empty line's count
        {500000.0f, false, HighscoreTable::NOT_ENTERED},
    };
    const HighscoreTable table;
    for (const Case& c : cases) {
        // CalcRank only reports the position a result would take; the const table stays empty.
        EXPECT_EQ(table.CalcRank(Result("A", c.score), c.highestWins), c.position)
            << c.score << " " << c.highestWins;
    }
}

TEST(HighscoreTable, ResultsAreSortedByTheWinMode) {
    HighscoreTable fastest;
    HighscoreTable farthest;
    // With highest wins false, the lines sort ascending (58, 62.5, 71.25); with true, they sort
    // descending.
    for (float score : {62.5f, 58.0f, 71.25f}) {
        fastest.Merge(Result("A", score), false);
        farthest.Merge(Result("A", score), true);
    }
    EXPECT_EQ(Scores(fastest)[0], 58.0f);
    EXPECT_EQ(Scores(fastest)[2], 71.25f);
    EXPECT_EQ(Scores(farthest)[0], 71.25f);
    EXPECT_EQ(Scores(farthest)[2], 58.0f);
    EXPECT_EQ(fastest.GetBestScore(), 58.0f);
    // The seven empty lines below the three results share rank 4.
    EXPECT_EQ(Ranks(fastest), (std::vector<int>{1, 2, 3, 4, 4, 4, 4, 4, 4, 4}));
}

TEST(HighscoreTable, ANewBestMovesEveryLineDownAndDropsTheLast) {
    HighscoreTable table;
    for (int i = 0; i < HighscoreTable::ENTRY_COUNT; ++i) {
        // This fills all ten lines with names "0" to "9", scores 10 to 19 and characters 0 to 9.
        table.Merge(Result(std::to_string(i).c_str(), 10.0f + i, i), false);
    }
    // Under lowest wins, 30 is worse than the last line's 19, so the result would not enter.
    EXPECT_EQ(table.CalcRank(Result("late", 30.0f), false), HighscoreTable::NOT_ENTERED);
    EXPECT_EQ(table.Merge(Result("best", 5.0f, 11), false), 0);
    EXPECT_STREQ(table.GetEntry(0)->playerName.c_str(), "best");
    EXPECT_EQ(table.GetEntry(0)->characterIndex, 11);
    EXPECT_STREQ(table.GetEntry(1)->playerName.c_str(), "0");
    EXPECT_STREQ(table.GetEntry(9)->playerName.c_str(), "8");
    EXPECT_EQ(Ranks(table), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(HighscoreTable, AnEqualScoreEntersBelowAndSharesTheRank) {
    HighscoreTable table;
    table.Merge(Result("first", 50.0f), true);
    // An equal score goes below the line already there, at position 1.
    EXPECT_EQ(table.Merge(Result("second", 50.0f), true), 1);
    table.Merge(Result("third", 40.0f), true);
    EXPECT_STREQ(table.GetEntry(0)->playerName.c_str(), "first");
    EXPECT_STREQ(table.GetEntry(1)->playerName.c_str(), "second");
    // The two 50s share rank 1, so 40 gets rank 3, not 2.
    EXPECT_EQ(Ranks(table), (std::vector<int>{1, 1, 3, 4, 4, 4, 4, 4, 4, 4}));
}

TEST(HighscoreTable, ARejectedResultChangesNothing) {
    HighscoreTable table;
    table.Merge(Result("A", 10.0f), true);
    EXPECT_EQ(table.Merge(Result("B", -1.0f), true), HighscoreTable::NOT_ENTERED);
    EXPECT_EQ(Scores(table)[1], HighscoreEntry::EMPTY_SCORE);
    table.ResetHighscoreEntries();
    EXPECT_EQ(table.GetBestScore(), HighscoreEntry::EMPTY_SCORE);
}

// A table's lines as the format stores them: name, score, character.
std::vector<u8> StoredTable(const std::vector<float>& scores, int character) {
    // Each line is encoded as text, float and int, the order in which ProcessLoadSave reads it.
    SaveImageEncoder encoder;
    encoder.BeginSection("Highscores");
    for (float score : scores) {
        encoder.Text("P");
        encoder.Float(score);
        encoder.Int(character);
    }
    encoder.EndSection();
    return encoder.Finish();
}

bool Load(HighscoreTable& table, std::vector<u8> image) {
    SaveGame save;
    // Load reports success only if SaveGame saw no error in the section calls.
    save.BeginRead(image.data(), static_cast<int>(image.size()));
    save.BeginSection("Highscores");
    table.ProcessLoadSave(save);
    save.EndSection();
    save.EndRead();
    return !save.WasError();
}

TEST(HighscoreTable, LoadingRecomputesTheRanksFromTheStoredScores) {
    HighscoreTable table;
    // The image holds no ranks. Each rank is one plus the number of lines that score better: the
    // three 3s rank 1, 5 ranks 4, the two 6s rank 5, 7 ranks 7, and the -100s rank 8.
    ASSERT_TRUE(Load(table, StoredTable({3, 3, 3, 5, 6, 6, 7, -100, -100, -100}, 4)));
    EXPECT_EQ(Ranks(table), (std::vector<int>{1, 1, 1, 4, 5, 5, 7, 8, 8, 8}));
    EXPECT_EQ(table.GetEntry(0)->characterIndex, 4);
}

TEST(HighscoreTable, AStoredCharacterOutsideTheSlotsShowsNone) {
    // Characters -2, 12 and 1000 all load as no character, while 11 is kept.
    for (int character : {-2, 12, 1000}) {
        HighscoreTable table;
        ASSERT_TRUE(Load(table, StoredTable(std::vector<float>(10, 1.0f), character)));
        EXPECT_EQ(table.GetEntry(0)->characterIndex, HighscoreEntry::NO_CHARACTER) << character;
    }
    HighscoreTable table;
    ASSERT_TRUE(Load(table, StoredTable(std::vector<float>(10, 1.0f), 11)));
    EXPECT_EQ(table.GetEntry(9)->characterIndex, 11);
}

}  // namespace
