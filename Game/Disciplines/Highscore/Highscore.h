#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/String.h"

class HighscoreTable;
class Menu;
class MenuItem;
struct HighscoreEntry;

// One event's highscore table in the menu "HighscoreMenu": five rows at a time, scrolled over
// the ten, with the rows that the players of the race just reached highlighted. It merges new
// results into the table and saves the profile. Over a race it waits for a player to continue
// (shouldShow); from the main menu's highscore screen it is driven with fromMenu and closes
// itself. The owner sets the table, the display format and the win mode after construction.
class Highscore : public Object {
public:
    // Stored in the settings as these numbers.
    enum DisplayFormat : int {
        DISPLAYFORMAT_INT = 0,
        DISPLAYFORMAT_FLOAT = 1,
        DISPLAYFORMAT_TIME = 2,
        DISPLAYFORMAT_COUNT = 3,
    };

    static constexpr const char* MENU_NAME = "HighscoreMenu";
    static constexpr int VISIBLE_ROWS = 5;
    static constexpr int MAX_SCROLL_OFFSET = 5;
    static constexpr int PLAYER_COUNT = 4;
    // What playerRanks holds for a player without a new entry.
    static constexpr int NO_RANK = 10;
    static constexpr int EMPTY_NAME_TEXT = 75001;
    // Minutes, seconds and hundredths, as integers.
    static constexpr int TIME_FORMAT_TEXT = 75002;
    static constexpr int ACTION_SCROLL_UP = 135;
    static constexpr int ACTION_SCROLL_DOWN = 136;
    static constexpr int ACTION_CONTINUE = 137;

    Highscore(bool _show, int _currentEventIndex, bool _inGame);
    ~Highscore() override;
    Highscore(const Highscore&) = delete;
    Highscore& operator=(const Highscore&) = delete;

    void Show(bool _flag);
    bool IsShown() const;
    void Refresh() { UpdateMenu(); }
    void Render() {}
    void Update(float deltaTime, bool fromMenu);
    bool OnMessage(int message, void* data);

    void ScrollUp();
    void ScrollDown();
    void Continue() { shouldShow = false; }

    void AddPlayerScore(int playerIndex, bool save);
    void AddPlayerScores();
    void AddPlayerEntries(HighscoreEntry* entries, int entryCount);
    void ResetPlayerRanks();
    int BestPlayerIndex() const;
    void Save();
    float GetBestScore() const;

    // The disciplines bring their scores to the precision the table shows.
    static float ApplyDisplayFormat(float value, DisplayFormat format);
    static String FormatString(float value, DisplayFormat format);

    int scrollOffset = 0;
    int playerRanks[PLAYER_COUNT];
    Menu* menu = nullptr;
    HighscoreTable* highscoreTable = nullptr;
    int currentEventIndex;
    DisplayFormat displayFormat = DISPLAYFORMAT_INT;
    bool highestWins = true;
    bool inGame;
    bool shouldShow = false;

private:
    // A popup or the storage's error box is up: the overlay keeps still.
    static bool IsBlocked();
    // The player's entry from the look of the character they play.
    static HighscoreEntry EntryOf(int playerIndex);
    // Reads one remote's scroll and continue buttons; true when any was given.
    bool ReadRemote(int remote, bool fromMenu);
    void UpdateMenu();
    void FillRow(MenuItem* row, int entryIndex, int rank);
    // Whether a player's new entry stands at that table index.
    bool IsPlayerEntry(int entryIndex) const;
    // The menu, unless the menu manager no longer holds it.
    Menu* LoadedMenu();
};
