/*
 * Shows every element of a HUD when constructed. Each Drive call then advances the race clock and
 * starts again each timed display whose last run has ended, so all of them stay busy frame after
 * frame. The constructor keeps the element pointers the Hud hands back. Drive's frame counter
 * steps the score bar, the prewind dot's circle, and the floating text's words and colour.
 */
#include "Tools/MenuDemo/HudRace.h"

#include "Game/Hud/Hud.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudFreeStyleCounter.h"
#include "Game/Hud/HudFreeStyleMulti.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudPrewind.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Hud/HudTrickStatus.h"

#include <cmath>

HudRace::HudRace(Hud& hud)
    : hud(hud),
      timer(hud.ShowTimer(true)),
      countdown(hud.ShowCountdown(true)),
      counter(hud.ShowFreeStyleCounter(true)),
      multi(hud.ShowFreeStyleMulti(true)),
      trick(hud.ShowFreeStyleStatus(true)),
      player(hud.ShowPlayerHud(true)),
      prewind(hud.ShowPrewindHud(true)) {
    hud.ShowMap(true);
    // A full boost gauge: flames and sparkles.
    player->SetBoostValue(1.0f, true);
    prewind->SetTarget(0);
    for (int player = 0; player < PLAYERS; ++player) {
        // Each label sits 36 pixels above the one before it: player 1 at -40, player 4 at -148.
        HudText* const label = hud.AddText(String::Create("Player %d", player + 1), Align2d::ANCHOR_BOTTOM_RIGHT,
                                           FRect(-280.0f, -40.0f - 36.0f * float(player), 260.0f, 32.0f));
        label->SetStyle(0.6f, HudText::FOREGROUND, HudItem::ALIGN_MIDDLE_RIGHT, HudText::EFFECT_SHADOW);
    }
    trick->SetText(String("Backflip"));
    trick->SetDisplayScoreBar(true);
    counter->AddPoints(1250, 0);
}

void HudRace::Drive(float deltaTime) {
    raceTime += deltaTime;
    timer->SetTime(raceTime);
    if (!timer->IsCheckPointDisplayed()) {
        timer->TriggerCheckPoint(HudTimer::TRIGGER_POSITIVE);
    }
    if (!countdown->IsActive()) {
        countdown->Start(3.0f);
    }
    if (trick->GetResultDisplayTime() < 0.0f) {
        trick->StartDisplayScoreResult(450);
    }
    // The bar fills from 0.5 to just under 1 over each 60 frames; frame 30 gives 0.75.
    trick->SetScoreBarValue(0.5f + 0.5f * float(frame % 60) / 60.0f);
    if (player->GetBoostTime() <= 0.0f) {
        player->AddBoostText(1.0f);
    }
    // The dot circles the pad; when it reaches a spot the selector starts again.
    if (prewind->currentPrewind >= 0) {
        prewind->Reset();
        prewind->SetTarget(0);
    }
    // The dot moves on a circle of radius 3 at 0.1 radians a frame, so one turn takes about 63
    // frames.
    prewind->MovePosition(3.0f * std::cos(0.1f * float(frame)), 3.0f * std::sin(0.1f * float(frame)));
    multi->ShowMultiplicator(1.5f);
    counter->AddPoints(10, 0);
    // The words repeat every 3 frames and the colour every TC_COUNT frames.
    hud.AddIngameText(texts[frame % 3], Vector2(0.0f, -60.0f), Align2d::ANCHOR_MIDDLE_CENTER,
                      static_cast<Hud::TextColor>(frame % Hud::TC_COUNT), 1.0f);
    ++frame;
}
