// The curling throw from the keys as a player at a PC makes it, in the whole program on the
// sample disc, drawn headless: in the player's first aim the swing key held for a while, the
// right button (B) pressed for the last 0.6 s of it and kept held, and the swing key let go. The
// keys reach the game as SDL delivers them (events on its queue, the keyboard's held state)
// through the live remote, and the game's time runs at the case's frame time. When every stone
// stands still the run reports where the player's stone lies against the house, as the game's
// own settings place it, and the picture shown then is kept, with the one shown as the stone
// left the hand (curling-throw-<case>-rest.png and -release.png beside the test).

#include "Game/Disciplines/Curling/CurlingCharacterController.h"
#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Library/Base/FactoryRegister.h"
#include "Tests/Game/Disciplines/Curling/DrawnLiveCurling.h"
#include "Tests/Support/LiveHands.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int THROW_SEEN = 53;
// The remote held forward at rest before the swing, and B pressed this long before the swing
// key is let go, as the player did.
constexpr float REST_SECONDS = 0.5f;
constexpr float B_SECONDS = 0.6f;

struct LiveThrowCase {
    const char* name;
    float frameTime;
    float holdSeconds;
    // Where the stone comes to rest.
    const char* lies;
};

void PrintTo(const LiveThrowCase& played, std::ostream* out) {
    *out << played.name;
}

// The case the fresh copy of the program plays, and the player's hands there.
const LiveThrowCase* playedThrow = nullptr;
std::unique_ptr<LiveHands> throwHands;

int FramesOf(float seconds) {
    return static_cast<int>(std::lround(seconds / playedThrow->frameTime));
}

// The curling state as the event starts it, drawn: A tapped on every screen before the game and
// held through the computer's turns (they run fast); in the player's first aim the throw; it
// reports where the player's stone came to rest and ends the run.
class LiveThrowCurling : public DrawnLiveCurling {
public:
    static constexpr const char* NAME = "LiveThrowCurlingState";

    LiveThrowCurling() : DrawnLiveCurling(17) {}

    bool Update(float dt) override {
        ++frame;
        const bool computer = IsComputersTurn();
        const bool aiming = phase == PHASE_GAME && !computer && (state == STATE_ROTATE || throwFrame > 0);
        if (aiming && playerStone < 0) {
            Throw();
        } else {
            throwHands->Hold(LiveHands::B, false);
            PassTheTurn(*throwHands, frame);
        }
        const int thrown = nextStoneToThrow;
        const bool result = ScriptedDiscipline::Update(dt);
        Watch(thrown, computer);
        return result;
    }

private:
    // Counted from the first frame of the player's aim.
    void Throw() {
        throwHands->Hold(LiveHands::A, false);
        const int at = throwFrame++;
        const int letGo = FramesOf(REST_SECONDS + playedThrow->holdSeconds);
        throwHands->Hold(LiveHands::SWING, at >= FramesOf(REST_SECONDS) && at < letGo);
        throwHands->Hold(LiveHands::B, at >= letGo - FramesOf(B_SECONDS));
    }

    void Watch(int thrownBefore, bool computer) {
        if (!computer && nextStoneToThrow > thrownBefore && playerStone < 0) {
            playerStone = thrownBefore;
            strength = characterController->throwStrength;
            KeepShownPicture(std::string("curling-throw-") + playedThrow->name + "-release.png");
        }
        const bool judged = state == STATE_FINISH || state == STATE_REMOVESTONE;
        if (playerStone >= 0 && judged && curlingPhysics->AllStonesAreStandingStill()) {
            KeepShownPicture(std::string("curling-throw-") + playedThrow->name + "-rest.png");
            Report(*stones.GetThrownStone(playerStone));
        }
    }

    // Where the stone lies against the house the game's settings place.
    const char* Lies(const CurlingStone& stone) const {
        if (stone.IsInScoreArea()) {
            return "in the house";
        }
        return stone.position.z > settings->targetPosition.z ? "short of the house" : "past the house";
    }

    [[noreturn]] void Report(const CurlingStone& stone) const {
        char report[256];
        std::snprintf(report, sizeof(report), "held %.2f s: the stone lies %s (strength %.2f, %.2f m from the tee)",
                      static_cast<double>(playedThrow->holdSeconds), Lies(stone), static_cast<double>(strength),
                      static_cast<double>(stone.position.z - settings->targetPosition.z));
        EndRun(report, THROW_SEEN);
    }

    int frame = 0;
    int throwFrame = 0;
    int playerStone = -1;
    float strength = 0.0f;
};

const FactoryRegister<GameState, LiveThrowCurling> liveThrowCurlingRegister(LiveThrowCurling::NAME);

// The sample sheet's house is reached from a hold of about 1.5 s: the player held the
// swing key that long with the game's time at 60 and at 25 frames a second, and the stone
// stopped at the hog line at 60. Shorter holds stop short of the house, longer ones run through.
const LiveThrowCase LIVE_THROWS[] = {
    {"held-1.5s-at-60fps", 1.0f / 60.0f, 1.5f, "in the house"},
    {"held-1.5s-at-25fps", 0.04f, 1.5f, "in the house"},
    {"held-1s-at-60fps", 1.0f / 60.0f, 1.0f, "short of the house"},
    {"held-2.2s-at-60fps", 1.0f / 60.0f, 2.2f, "past the house"},
};

class CurlingThrowLive : public ScriptedGameRun, public testing::WithParamInterface<LiveThrowCase> {};

TEST_P(CurlingThrowLive, TheStoneLiesWhereTheHoldOfTheSwingKeySendsItAtAnyFrameRate) {
    const LiveThrowCase& played = GetParam();
    char expected[128];
    std::snprintf(expected, sizeof(expected), "held %.2f s: the stone lies %s ", static_cast<double>(played.holdSeconds),
                  played.lies);
    EXPECT_EXIT(
        {
            playedThrow = &played;
            throwHands = std::make_unique<LiveHands>(false);
            RunLive(LiveThrowCurling::NAME, FramesOf(120.0f), played.frameTime);
        },
        testing::ExitedWithCode(THROW_SEEN), expected);
}

INSTANTIATE_TEST_SUITE_P(Holds, CurlingThrowLive, testing::ValuesIn(LIVE_THROWS),
                         [](const testing::TestParamInfo<LiveThrowCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
                             }
                             return name;
                         });

}  // namespace
