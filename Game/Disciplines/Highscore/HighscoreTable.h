#pragma once
#include "Game/Disciplines/Highscore/HighscoreEntry.h"
#include "Library/Base/Object.h"

class SaveGame;

// The ten best results of one event with one kind of controller, best first. A result enters
// below any equal one already there; the tenth line drops out.
class HighscoreTable : public Object {
public:
    static constexpr int ENTRY_COUNT = 10;
    // What CalcRank and Merge answer for a result that does not enter.
    static constexpr int NOT_ENTERED = ENTRY_COUNT;

    // Every line empty.
    HighscoreTable();

    // Tables take nothing from settings files.
    void Serialize(Serializer* serializer, const char* section) override;

    // Every line empty, then the ranks.
    void ResetHighscoreEntries();
    // Ranks from the scores: line i has rank i + 1 unless its score equals the line above's,
    // whose rank it then shares ("1, 1, 3").
    void HandleExAequo();
    // The ten lines' name, score and character, then the ranks from the scores read.
    void ProcessLoadSave(SaveGame& save);

    // The position (0 to 9) at which the result would enter, or NOT_ENTERED. A negative score
    // never enters; an empty line counts as the worst possible score of the win mode.
    int CalcRank(const HighscoreEntry& entry, bool highestWins) const;
    // CalcRank, and the result put there with the lines below moved down by one.
    int Merge(const HighscoreEntry& entry, bool highestWins);
    // The first line's score; EMPTY_SCORE for an empty table.
    float GetBestScore() const { return entries[0].score; }
    // Null outside 0 to 9.
    const HighscoreEntry* GetEntry(int position) const;
    // Whether the line holds no result (its score is below zero).
    static bool IsEmpty(const HighscoreEntry& entry) { return entry.score < 0.0f; }

private:
    HighscoreEntry entries[ENTRY_COUNT];
};
