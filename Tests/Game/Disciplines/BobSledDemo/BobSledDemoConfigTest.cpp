// The bobsled demo started by the configuration in the whole program on the sample disc,
// played by a scripted remote: it waits, starts on A, runs the sample track to the finish,
// sorts its time into the list, restarts on A and leaves for the menu on 1. The run ends the
// process, so it is a death test that runs in a fresh copy of this program.

#include "Game/Disciplines/BobSledDemo/BobSledDemoState.h"
#include "Library/Base/FactoryRegister.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tools/SampleDisc/SampleBobsledDemo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int DEMO_LEFT = 43;
constexpr const char* RECORDED_NAME = "RecordedBobSledDemoState";
// Every frame of the run counts as the longest frame the program takes, so that the script's
// frames fall in the same places of the run on any machine, in few frames.
constexpr float FRAME_TIME = 0.1f;

// The demo as it is; it notes each stage of the run it passes through and, as the program
// leaves it, reports them with the list of times and ends the process.
class RecordedBobSledDemo : public BobSledDemoState {
public:
    // It is the state it records to everything that asks by name: its casts, settings files,
    // sounds and tutorial.
    const char* GetClassName() override { return BobSledDemoState::CLASS_NAME; }
    bool OnUpdate(float deltaTime) override {
        const bool result = BobSledDemoState::OnUpdate(deltaTime);
        Note(raceEnded ? "finish" : (raceStarted && !doWaitForStart ? "run" : "wait"));
        return result;
    }
    // The run is judged by its stages and its list of times, all kept by the update: the level
    // is not drawn, which in software took most of the run's minutes. The texts still draw.
    bool Render() override { return true; }
    bool Exit() override {
        std::string list;
        for (const float time : rankings) {
            char entry[32];
            std::snprintf(entry, sizeof(entry), " %.3f", time);
            list += entry;
        }
        std::fprintf(stderr, "demo:%s; times%s\n", stages.c_str(), list.c_str());
        std::_Exit(DEMO_LEFT);
    }

private:
    void Note(const char* stage) {
        if (last != stage) {
            stages += std::string(" ") + stage;
            last = stage;
        }
    }
    std::string stages;
    std::string last;
};

const FactoryRegister<GameState, RecordedBobSledDemo> recordedRegister(RECORDED_NAME);

class BobSledDemoConfig : public ScriptedGameRun {
protected:
    SampleDiscBuilder::StartState Start() const override {
        return {{"name", RECORDED_NAME}, {"level", SampleBobsledDemo::LEVEL}};
    }
};

// The button down from the frame for as many frames.
std::string Hold(int frame, const char* button, int frames) {
    return std::to_string(frame) + " 0 buttons=" + button + "\n" + std::to_string(frame + frames) + " 0 buttons=-\n";
}

// The script waits for the demo to run: its frames from there are the demo's updates, each of
// a steady length, so the run's finish falls on the same frame on any machine.
TEST_F(BobSledDemoConfig, TheConfigurationStartsTheDemoThatRunsToTheRankingRestartsAndLeaves) {
    // A held to start (its press restarts the waiting run first); a run down the demo's course
    // with the remote held level (never steered) is over within 147 s of its start (1470
    // frames): its speed never falls below the floor's 8 m/s; from frame 1500 short presses of A
    // restart it (and leave it waiting), and 1 leaves.
    std::string script = "0 0 type=core\n" + WaitFor(BobSledDemoState::CLASS_NAME) + Hold(3, "A", 20);
    for (int frame = 1500; frame <= 1580; frame += 20) {
        script += Hold(frame, "A", 1);
    }
    script += Hold(1620, "1", 1);
    // The run's time is in the list among the preset times, which keep their order.
    EXPECT_EXIT(Run(nullptr, script, 4000, FRAME_TIME), testing::ExitedWithCode(DEMO_LEFT),
                "demo:( wait)? run finish wait; times ([0-9.]+ 57\\.736 59\\.473 62\\.374|57\\.736 [0-9.]+ 59\\.473 62\\.374|"
                "57\\.736 59\\.473 [0-9.]+ 62\\.374|57\\.736 59\\.473 62\\.374 [0-9.]+)\n");
}

}  // namespace
