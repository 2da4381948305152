/*
 * Shows the freestyle score in the Timer item. The constructor empties the Time text, sets both
 * texts' ids to −1 and reserves room for the score. SetScore writes the value zero-padded.
 */
#include "Game/Hud/HudScore.h"

#include "Library/Menu/MenuText.h"

namespace {

constexpr unsigned int SCORE_ROOM = 15;

}  // namespace

HudScore::HudScore(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), scoreItem(ChildAs<MenuText>("FreeStyleScore")) {
    if (MenuText* const time = ChildAs<MenuText>("Time")) {
        time->text.Clear();
        time->textId = -1;
    }
    if (scoreItem != nullptr) {
        scoreItem->textId = -1;
        ReserveRoom(scoreItem->text, SCORE_ROOM);
    }
}

void HudScore::SetScore(int val) {
    scoreValue = val;
    if (scoreItem != nullptr) {
        // For example, 7 shows as 0007, while 12345 keeps all five digits.
        scoreItem->text.Format("%04i", val);
    }
}

void HudScore::SetBestScore(int val) { bestScoreValue = val; }
