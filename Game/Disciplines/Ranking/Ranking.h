#pragma once
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Ranking/RankSortItem.h"
#include "Library/Util/String.h"

#include <vector>

class Menu;
class MenuItem;
class Texture;

// The ranking after an event in the menu "RankingMenu": in a one-player game the player placed
// among the event's three medal scores, in a multiplayer game the players by their scores, with
// places, medals, names, portraits and formatted scores. It also answers a player's place for
// the colour of the post-game display. It wants to stay up (shouldShow) until a player
// continues.
class Ranking {
public:
    static constexpr const char* MENU_NAME = "RankingMenu";
    static constexpr int ROW_COUNT = 5;
    static constexpr int MEDAL_COUNT = 3;
    static constexpr const char* MEDAL_PATHS[MEDAL_COUNT] = {"<CP>/Menu/<TP>/icons/gold_medal.TGA",
                                                             "<CP>/Menu/<TP>/icons/silver_medal.TGA",
                                                             "<CP>/Menu/<TP>/icons/bronze_medal.TGA"};
    static constexpr int MEDAL_NAME_TEXTS[MEDAL_COUNT] = {76003, 76004, 76005};
    static constexpr int ACTION_CONTINUE = 141;
    // The voice-over on the medal the player's row takes: gold, silver, bronze.
    static constexpr const char* MEDAL_VOICES[MEDAL_COUNT] = {"MG", "MS", "MB"};
    // The player and the three medal scores.
    static constexpr int SINGLE_PLAYER_ITEMS = 4;
    // Without a result a player's score is 0; where low scores win it ranks as this.
    static constexpr float NO_RESULT_SCORE = 500000.0f;

    Ranking();
    virtual ~Ranking();
    Ranking(const Ranking&) = delete;
    Ranking& operator=(const Ranking&) = delete;

    void Show(bool _flag);
    bool IsShown() const;
    void Update(float deltaTime);
    void Render() {}
    bool OnMessage(int message, void* data);
    void Continue() { shouldShow = false; }
    // The player's place from 1; 0 when the player is not among the results.
    int GetPlayerRank(int playerIdx);
    void FetchSinglePlayerResults(std::vector<RankSortItem>& outItems);
    void FetchMultiPlayerResults(std::vector<RankSortItem>& outItems, int numPlayers);
    void FetchResults();
    String FormatString(float value, Highscore::DisplayFormat format) const;

    Menu* menu = nullptr;
    Highscore::DisplayFormat displayFormat = Highscore::DISPLAYFORMAT_FLOAT;
    bool highestWins = false;
    Texture* medals[MEDAL_COUNT] = {};
    String medalNames[MEDAL_COUNT];
    bool shouldShow = false;

private:
    void Sort(std::vector<RankSortItem>& items) const;
    // The row group "Entry<row + 1>", or null.
    MenuItem* RowItem(int row) const;
    void FillRow(MenuItem* row, const RankSortItem& item);
    void FillSinglePlayerRow(MenuItem* row, int rowIndex, const RankSortItem& item);
    // The medal of a place from 1 to 3 in the row's medal image, hidden for any other place.
    void ShowMedal(MenuItem* row, int rank) const;
    Menu* LoadedMenu();
};
