// The pause menu at the biathlon's range, in the whole program on the sample disc, played as a
// player at a PC plays it: keys held for whole frames and a game pad's right stick pointing
// (the live remote), every frame 1/30 s long.

#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Tutorial/Tutorial.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Tests/Support/LiveRemote.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int RANGE_PAUSE_OVER = 46;
constexpr int RANGE_PAUSE_FRAMES = 6000;
constexpr float RANGE_PAUSE_FRAME_TIME = 1.0f / 30.0f;
// Frames a key or button is held for one press, and frames between presses.
constexpr int PRESS_FRAMES = 3;
constexpr int PRESS_EVERY = 30;
constexpr int CLICKS_AT_MOST = 3;
// The pointer's search over the screen: steps per side and frames on each spot.
constexpr int POINTER_STEPS = 12;
constexpr int POINTER_SETTLE = 2;

// The remote of the run: the keyboard's keys and pad 1, through the live source.
std::unique_ptr<LiveRemote> rangeRemote;

// The biathlon as a player at a PC plays it up to the range: A (Return) pressed now and then
// through the tutorial, the cutscene and the confirmation, then straight to the range; there
// minus pauses, the pad's stick points at Resume and Return clicks it. Reports how many clicks
// the menu took and ends the run.
class RangePauseBiathlon : public ScriptedDiscipline<BiathlonState> {
public:
    static constexpr const char* NAME = "RangePauseBiathlonState";

    RangePauseBiathlon() : ScriptedDiscipline({.seed = 31, .waitsForStart = false}) {}

    bool Update(float dt) override {
        ++frame;
        Play();
        return ScriptedDiscipline::Update(dt);
    }

protected:
    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(BIATHLON_COMPETITION, 0);
    }

private:
    void Play() {
        if (phase != PHASE_GAME) {
            PressNowAndThen();
        } else if (!isShooting && !rangeEntered) {
            SetShooting(true);
            rangeEntered = true;
            rangeFrame = frame;
        } else if (rangeEntered && !IsPaused() && !pauseAsked) {
            PressMinus();
        } else if (IsPaused()) {
            ClickResume();
        } else if (clicks > 0) {
            Finish(true);
        }
    }

    // The tutorial's pages turn on their own buttons: a press goes on past it.
    void PressNowAndThen() {
        const bool down = frame % PRESS_EVERY < PRESS_FRAMES;
        rangeRemote->Hold(PadLiveMapping::KEY_A, down);
        if (down && tutorial != nullptr && tutorial->IsShown()) {
            tutorial->Continue();
        }
    }

    void PressMinus() {
        const int since = frame - rangeFrame;
        rangeRemote->Hold(PadLiveMapping::KEY_A, false);
        rangeRemote->Hold(PadLiveMapping::KEY_MINUS, since >= PRESS_EVERY && since < PRESS_EVERY + PRESS_FRAMES);
        pauseAsked = since >= PRESS_EVERY + PRESS_FRAMES;
    }

    bool ResumeSelected() const {
        MenuItem* const buttons = pauseMenu != nullptr ? pauseMenu->GetItem("Buttons") : nullptr;
        MenuItem* const resume = buttons != nullptr ? buttons->GetChild("ResumeButton") : nullptr;
        return resume != nullptr && pauseMenu->GetSelectedItem() == resume;
    }

    // The stick searches the screen until Resume is under the pointer, then Return clicks.
    void ClickResume() {
        rangeRemote->Hold(PadLiveMapping::KEY_MINUS, false);
        if (!onResume) {
            onResume = ResumeSelected();
            if (!onResume) {
                PointAt(searchSpot++ / POINTER_SETTLE);
                if (searchSpot > POINTER_STEPS * POINTER_STEPS * POINTER_SETTLE) {
                    Finish(false);
                }
                return;
            }
            clickFrame = frame;
        }
        const int since = frame - clickFrame;
        const bool down = since % PRESS_EVERY < PRESS_FRAMES;
        if (down && !rangeRemote->Held(PadLiveMapping::KEY_A)) {
            ++clicks;
            if (clicks > CLICKS_AT_MOST) {
                Finish(false);
            }
        }
        rangeRemote->Hold(PadLiveMapping::KEY_A, down);
    }

    void PointAt(int spot) {
        const float step = 2.0f / static_cast<float>(POINTER_STEPS);
        const float x = -1.0f + step * (0.5f + static_cast<float>(spot % POINTER_STEPS));
        const float y = -1.0f + step * (0.5f + static_cast<float>((spot / POINTER_STEPS) % POINTER_STEPS));
        const float reach = rangeRemote->Mapping().pointerReach;
        rangeRemote->Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTX, static_cast<Sint16>(x / reach * 32767.0f));
        rangeRemote->Pad()->Axis(SDL_CONTROLLER_AXIS_RIGHTY, static_cast<Sint16>(y / reach * 32767.0f));
    }

    [[noreturn]] void Finish(bool resumed) const {
        char report[160];
        std::snprintf(report, sizeof(report), "range pause: at the range %s; resume pointed at %s; %s after %d clicks",
                      rangeEntered ? "yes" : "no", onResume ? "yes" : "no", resumed ? "resumed" : "still paused",
                      clicks);
        EndRun(report, RANGE_PAUSE_OVER);
    }

    int frame = 0;
    bool rangeEntered = false;
    int rangeFrame = 0;
    bool pauseAsked = false;
    bool onResume = false;
    int searchSpot = 0;
    int clickFrame = 0;
    int clicks = 0;
};

const FactoryRegister<GameState, RangePauseBiathlon> rangePauseRegister(RangePauseBiathlon::NAME);

using BiathlonRangePause = ScriptedGameRun;

// Paused at the range, the first click on Resume goes on with the shooting. The biathlon's
// state answered every message itself with nothing, so the pause menu's buttons reached no one
// and the player stayed paused whatever was clicked.
TEST_F(BiathlonRangePause, TheFirstClickOnResumeGoesOnWithTheShooting) {
    EXPECT_EXIT(
        {
            rangeRemote = std::make_unique<LiveRemote>();
            if (!rangeRemote->PlugPad()) {
                std::fprintf(stderr, "no pad: %s\n", SDL_GetError());
                std::_Exit(1);
            }
            RunLive(RangePauseBiathlon::NAME, RANGE_PAUSE_FRAMES, RANGE_PAUSE_FRAME_TIME);
        },
        testing::ExitedWithCode(RANGE_PAUSE_OVER),
        "range pause: at the range yes; resume pointed at yes; resumed after 1 clicks\n");
}

}  // namespace
