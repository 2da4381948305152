// The closing popup of an event ("Event complete", with "Play again" and "Main menu"), in the
// whole program on the sample disc with its own popup, clicked with the mouse as SDL delivers
// the clicks, through the live remote. Every frame is 0.1 s, the longest frame the game counts:
// a slow machine's.

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/Base/FactoryRegister.h"
#include "Tests/Support/LiveHands.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int POPUP_OVER = 49;
constexpr int POPUP_FRAMES = 3000;
constexpr float POPUP_FRAME_TIME = 0.1f;
// Frames between the presses that go on past the screens before the popup, and between clicks.
constexpr int POPUP_PRESS_EVERY = 6;
constexpr int POPUP_CLICKS_AT_MOST = 4;
// The buttons' middles on the picture, in -1..1 from its middle (the popup's layout on the
// sample disc): "Play again" above "Main menu"; and a spot off the popup.
constexpr float PLAY_AGAIN_Y = -0.03f;
constexpr float MAIN_MENU_Y = 0.25f;
constexpr float OFF_THE_POPUP_Y = -0.9f;

std::unique_ptr<LiveHands> popupHands;

// A slope race cut short at its start (the popup is what is played), then the popup twice: the
// first time the mouse comes onto "Play again" and clicks in the same frame; the second time
// the mouse has rested on "Main menu" since before the popup showed, where the popup's focus
// brings back "Play again", chosen last time. Clicks are counted until each button acts.
class PopupClickedRace : public ScriptedDiscipline<SkiingState> {
public:
    static constexpr const char* NAME = "PopupClickedRaceState";

    PopupClickedRace() : ScriptedDiscipline({.seed = 23, .waitsForStart = false}) {}

    bool Update(float dt) override {
        ++frame;
        if (phase == PHASE_GAME) {
            isGameOver = true;
            SwitchPhase(PHASE_POSTGAME);
        }
        if (phase == PHASE_OVERLAY) {
            ClickThePopup();
        } else if (frame % POPUP_PRESS_EVERY == 0) {
            popupHands->Point(0.0f, popups == 0 ? OFF_THE_POPUP_Y : MAIN_MENU_Y);
            popupHands->Tap(LiveHands::A);
        }
        return ScriptedDiscipline::Update(dt);
    }
    void OnEnterPhase(Phase newPhase) override {
        ScriptedDiscipline::OnEnterPhase(newPhase);
        if (newPhase == PHASE_OVERLAY) {
            ++popups;
            popupFrame = 0;
        }
    }
    // "Main menu" leaves the event.
    bool Exit() override { Report(); }

protected:
    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(SKIING_DOWNHILL, 0);
    }

private:
    // A click every few frames while the popup still takes clicks (a restart fades it out).
    void ClickThePopup() {
        ++popupFrame;
        const ScreenFader* const fader = ScreenFader::Instance();
        const bool shown = fader->FinishedFading() && fader->GetAlpha() == 1.0f;
        if (!shown || popupFrame % POPUP_PRESS_EVERY != POPUP_PRESS_EVERY / 2) {
            return;
        }
        int& clicks = popups == 1 ? playAgainClicks : mainMenuClicks;
        if (++clicks > POPUP_CLICKS_AT_MOST) {
            Report();
        }
        popupHands->Point(0.0f, popups == 1 ? PLAY_AGAIN_Y : MAIN_MENU_Y);
        LiveHands::Click(LiveHands::A);
    }

    [[noreturn]] void Report() const {
        char report[160];
        std::snprintf(report, sizeof(report), "popup: play again after %d clicks, main menu after %d clicks",
                      playAgainClicks, mainMenuClicks);
        EndRun(report, POPUP_OVER);
    }

    int frame = 0;
    int popups = 0;
    int popupFrame = 0;
    int playAgainClicks = 0;
    int mainMenuClicks = 0;
};

const FactoryRegister<GameState, PopupClickedRace> popupClickedRegister(PopupClickedRace::NAME);

using StatisticPopupClick = ScriptedGameRun;

// The popup shown again kept "Play again" chosen while the mouse rested on "Main menu", and
// every click there confirmed nothing until the mouse left the button and came back.
TEST_F(StatisticPopupClick, EachButtonActsOnTheFirstClick) {
    EXPECT_EXIT(
        {
            popupHands = std::make_unique<LiveHands>(false);
            RunLive(PopupClickedRace::NAME, POPUP_FRAMES, POPUP_FRAME_TIME);
        },
        testing::ExitedWithCode(POPUP_OVER), "popup: play again after 1 clicks, main menu after 1 clicks\n");
}

}  // namespace
