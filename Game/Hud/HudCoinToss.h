#pragma once
#include "Game/Disciplines/Events/Team.h"
#include "Game/Hud/HudItem.h"

class MenuImage;
class MenuText;

// Curling's toss for the team that starts: a spinning coin that, once told to stop, spins on
// until it shows the decided side, with the teams' headings, their players and, at the end,
// the starting team and a hint to continue. Team A plays red, team B blue.
class HudCoinToss : public HudItem {
public:
    // The coin image's frame on which the toss ends.
    enum Finishes : int {
        FINISH_BLUE = 3,
        FINISH_RED = 11,
    };

    // The frame a toss that ends on red starts from.
    static constexpr int RED_START_FRAME = 7;
    // With "%teamLetter%".
    static constexpr int TEXT_START_TEAM = 40017;
    static constexpr int TEXT_TEAM_HEADING = 40018;
    static constexpr int TEXT_RED_LETTER = 40019;
    static constexpr int TEXT_BLUE_LETTER = 40020;

    HudCoinToss(MenuItem* item, const String& name, bool dynamic);

    // Stops the coin once StopToss was asked for and it shows the decided side in full.
    void Update(float deltaTime) override;

    // The side the coin will end on; the starting team's text names that team.
    void SetFinish(Finishes newFinish);
    // Shows the toss and spins the coin; fills the headings and the players' names.
    void StartToss();
    void StopToss() { waitForStop = true; }
    void ShowEndTexts(bool show);
    void Reset();
    // The name of the team's player (index 0 or 1): a human's character, the computer
    // opponent's name, or empty.
    String GetPlayerName(Team team, int index) const;

    String aiCharacterName;
    Finishes finish = FINISH_BLUE;
    MenuImage* image;
    bool waitForStop = false;
    bool isActive = false;

private:
    // The optional text of that name; null when the menu lacks it.
    MenuText* FindText(const char* textName) const;
    // Sets the optional text to the text database's text with its first "%teamLetter%" replaced.
    void SetTeamText(const char* textName, int textId, int letterId) const;
    void SetText(const char* textName, const String& text) const;
};
