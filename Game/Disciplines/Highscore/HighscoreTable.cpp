/*
 * Keeps ten result lines sorted best first, in either win mode. Merge finds a result's position
 * with CalcRank, shifts the lower lines down over the last one and writes the result there. After
 * every change and every load, HandleExAequo recomputes the shared display ranks from the scores.
 */
#include "Game/Disciplines/Highscore/HighscoreTable.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/SaveGame/SaveGame.h"
#include "Library/Debug/Debug.h"

namespace {

// What an empty line counts as: worse than any score either way round.
constexpr float EMPTY_WHEN_HIGHEST_WINS = -500000.0f;
// Entered scores are at least 0. In highest-wins mode any of them beats an empty line; in
// lowest-wins mode any below 500000 does.
constexpr float EMPTY_WHEN_LOWEST_WINS = 500000.0f;
bool IsCharacter(int index) {
    // Accepts NO_CHARACTER (-1) and every slot index up to SLOT_COUNT - 1.
    return index >= HighscoreEntry::NO_CHARACTER && index < CharacterManager::SLOT_COUNT;
}

}  // namespace

HighscoreTable::HighscoreTable() {
    ResetHighscoreEntries();
}

void HighscoreTable::Serialize(Serializer*, const char*) {}

void HighscoreTable::ResetHighscoreEntries() {
    for (HighscoreEntry& entry : entries) {
        entry.playerName = "";
        entry.score = HighscoreEntry::EMPTY_SCORE;
        entry.characterIndex = HighscoreEntry::NO_CHARACTER;
    }
    HandleExAequo();
}

void HighscoreTable::HandleExAequo() {
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        const HighscoreEntry& above = entries[i > 0 ? i - 1 : 0];
        // Scores 90, 80, 80, 70 give ranks 1, 2, 2, 4. Empty lines all hold EMPTY_SCORE, so they
        // share the rank of the first empty one.
        entries[i].rank = i > 0 && entries[i].score == above.score ? above.rank : i + 1;
    }
}

void HighscoreTable::ProcessLoadSave(SaveGame& save) {
    for (HighscoreEntry& entry : entries) {
        save.Update(&entry.playerName);
        save.Update(&entry.score);
        save.Update(&entry.characterIndex);
        // A line showing a slot that does not exist would index past the slots.
        if (save.IsReading() && !IsCharacter(entry.characterIndex)) {
            Warning("HighscoreTable: character %d of a saved line is out of range; it shows none\n",
                    entry.characterIndex);
            entry.characterIndex = HighscoreEntry::NO_CHARACTER;
            save.NoteReplacedValue();
        }
    }
    HandleExAequo();
}

int HighscoreTable::CalcRank(const HighscoreEntry& entry, bool highestWins) const {
    if (entry.score < 0.0f) {
        return NOT_ENTERED;
    }
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        float counted = entries[i].score;
        if (IsEmpty(entries[i])) {
            counted = highestWins ? EMPTY_WHEN_HIGHEST_WINS : EMPTY_WHEN_LOWEST_WINS;
        }
        // The comparison is strict, so a result equal to a line goes below it. In highest-wins
        // mode over 90, 80 and an empty line, a new 80 passes both filled lines and enters at 2.
        if (highestWins ? counted < entry.score : counted > entry.score) {
            return i;
        }
    }
    return NOT_ENTERED;
}

int HighscoreTable::Merge(const HighscoreEntry& entry, bool highestWins) {
    const int position = CalcRank(entry, highestWins);
    if (position >= NOT_ENTERED) {
        return position;
    }
    // Shifting from the bottom copies each line before it is overwritten; the last line is lost.
    for (int i = ENTRY_COUNT - 1; i > position; --i) {
        entries[i] = entries[i - 1];
    }
    entries[position].playerName = entry.playerName;
    entries[position].score = entry.score;
    entries[position].characterIndex = entry.characterIndex;
    HandleExAequo();
    return position;
}

const HighscoreEntry* HighscoreTable::GetEntry(int position) const {
    return position >= 0 && position < ENTRY_COUNT ? &entries[position] : nullptr;
}
