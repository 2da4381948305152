#pragma once
#include "Game/Hud/HudItem.h"

class MenuText;

// The freestyle score in place of the race time: the "Timer" item's "FreeStyleScore" text
// shows the score with four digits and the "Time" text stays empty.
class HudScore : public HudItem {
public:
    HudScore(MenuItem* item, const String& name, bool dynamic);

    void SetScore(int val);
    // Kept, not shown.
    void SetBestScore(int val);

    int GetScore() const { return scoreValue; }
    int GetBestScore() const { return bestScoreValue; }

private:
    MenuText* scoreItem;
    int scoreValue = 0;
    int bestScoreValue = 0;
};
