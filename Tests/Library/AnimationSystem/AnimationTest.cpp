/*
 * Tests single animations and groups driven straight through Play, Update and Stop rather than
 * through the system's PlaySequence. It covers playback modes, replaying, stopping, sync points
 * met across a wrap, time left to a sync point, trackers kept per model, allocation on play, and
 * group timing and weights. The fixture's animations last one second, so the clocks below fall
 * within that second.
 */
#include "Library/AnimationSystem/Animation.h"

#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Library/AnimationSystem/AnimationTestSetup.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

class AnimationTest : public AnimationTestSetup {
protected:
    // Builds the library with one Idle animation in the given mode, with any sync point elements
    // placed inside it.
    Animation* LoadIdle(const char* mode, const char* syncPoints = "") {
        AnimationLibrary* library = LoadLibrary(std::string(R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2" speed="1" mode=")") +
                                                mode + "\">" + syncPoints + "</Animation>");
        return library->GetSequence<Animation>("Idle");
    }
};

// Expected clocks for one mode of the one-second Idle, at play and after frames of 0.5 and 0.75 s.
struct ModeCase {
    const char* mode;
    float clockAtStart;
    float clockAfter;  // after 1.25 s
    bool finished;
};

TEST_F(AnimationTest, EachModeStartsRunsAndEnds) {
    // Mode 0 runs forward and stops at 1.0; mode 1 runs backward and stops at 0. Mode 2 loops
    // forward, 1.25 wrapping to 0.25; mode 3 loops backward from 1.0, and 1.0 − 1.25 wraps to
    // 0.75.
    const ModeCase cases[] = {
        {"0", 0.0f, 1.0f, true},
        {"1", 1.0f, 0.0f, true},
        {"2", 0.0f, 0.25f, false},
        {"3", 1.0f, 0.75f, false},
    };
    for (const ModeCase& c : cases) {
        Animation* idle = LoadIdle(c.mode);
        GrannyModel* model = NewModel();
        idle->Play(model);
        EXPECT_NEAR(idle->GetClock(), c.clockAtStart, 1e-4f) << c.mode;
        Frame(0.5f);
        Frame(0.75f);
        idle->Update(0.0f);
        EXPECT_NEAR(idle->GetClock(), c.clockAfter, 1e-3f) << c.mode;
        EXPECT_EQ(idle->IsFinished(), c.finished) << c.mode;
        idle->Stop(nullptr, nullptr);
        // Models and the library go with each case, so the next mode loads afresh onto a new
        // model.
        models.clear();
        system->RemoveLibrary("Test");
    }
}

TEST_F(AnimationTest, PlayingAgainKeepsTheClockAndResetsTheWeight) {
    Animation* idle = LoadIdle("2");
    GrannyModel* model = NewModel();
    idle->Play(model);
    Frame(0.4f);
    idle->SetWeight(0.3f);
    // Replaying after 0.4 s leaves the clock at 0.4 and returns the tracker's weight from 0.3 to
    // 1.
    idle->Play(model);
    EXPECT_NEAR(idle->GetClock(), 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(Tracker(model, "Idle")->GetWeight(), 1.0f);
}

TEST_F(AnimationTest, StopLeavesTrackersRunningIntoASequenceOfTheSameName) {
    Animation* idle = LoadIdle("2");
    GrannyModel* model = NewModel();
    idle->Play(model);
    // Stopping into a sequence also named Idle keeps the tracker running; with no next name it
    // stops.
    idle->Stop("Move", "Idle");
    EXPECT_TRUE(Tracker(model, "Idle")->IsActive());
    idle->Play(model);
    idle->Stop("Move", nullptr);
    EXPECT_FALSE(Tracker(model, "Idle")->IsActive());
}

TEST_F(AnimationTest, SyncPointsAcrossAWrapFollowTheListOrder) {
    Animation* idle = LoadIdle("2", R"(<AnimationSyncPoint time="0.05" type="animSync" parameter="a"/>
                                        <AnimationSyncPoint time="0.5" type="animSync" parameter="b"/>
                                        <AnimationSyncPoint time="0.95" type="animSync" parameter="c"/>)");
    GrannyModel* model = NewModel();
    idle->Play(model);
    // The first 0.9 s passes a and b before the listener is added. The next 0.2 s runs from 0.9 to
    // 1.1, wrapping to 0.1 and crossing c at 0.95 and a at 0.05, yet a is heard first, as listed.
    Frame(0.9f);
    idle->UpdateSyncPoints(0.9f);
    RecordingSyncListener listener;
    system->AddSyncListener(&listener);
    Frame(0.2f);
    idle->UpdateSyncPoints(0.2f);
    system->RemoveSyncListener(&listener);
    EXPECT_EQ(listener.reached, (std::vector<std::string>{"a", "c"}));
}

TEST_F(AnimationTest, TimeUntilASyncPointForwardAndLooping) {
    const char* point = R"(<AnimationSyncPoint time="0.5" type="animSync" parameter="plant"/>)";
    const struct {
        const char* mode;
        float expected;
    } cases[] = {{"0", -0.1f}, {"2", 0.9f}};
    for (const auto& c : cases) {
        Animation* idle = LoadIdle(c.mode, point);
        GrannyModel* model = NewModel();
        idle->Play(model);
        Frame(0.6f);
        EXPECT_NEAR(idle->GetTimeUntilSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, "plant"), c.expected, 1e-4f)
            << c.mode;
        const int errors = Errors();
        EXPECT_EQ(idle->GetTimeUntilSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, "none"), -FLT_MAX);
        EXPECT_EQ(Errors(), errors + 1);
        models.clear();
        system->RemoveLibrary("Test");
    }
}

TEST_F(AnimationTest, TrackersAreKeptOncePerLiveModel) {
    Animation* idle = LoadIdle("2");
    GrannyModel* first = NewModel();
    GrannyModel* second = NewModel();
    idle->Play(first);
    idle->Play(first);
    EXPECT_EQ(idle->GetTrackerCount(), 1u) << "no duplicate for a second play";
    idle->Play(nullptr);
    EXPECT_EQ(idle->GetTrackerCount(), 1u) << "no entry without a tracker";
    Frame(0.3f);
    idle->Play(second);
    EXPECT_EQ(idle->GetTrackerCount(), 2u);
    // Erasing the first model destroys it, and the animation drops that model's tracker.
    models.erase(models.begin());
    ASSERT_EQ(idle->GetTrackerCount(), 1u) << "the destroyed model's tracker is dropped";
    EXPECT_EQ(idle->GetTracker(0), Tracker(second, "Idle"));
    Frame(0.2f);
    // The second model started 0.3 s after the first, so a clock of 0.2 shows it is read from the
    // live tracker, not from the destroyed one at 0.5.
    EXPECT_NEAR(idle->GetClock(), 0.2f, 1e-4f) << "the clock comes from the live tracker";
    idle->Stop(nullptr, nullptr);
}

// An animation first played in the middle of a race, on each of a competition's players in
// turn, allocates nothing: the room was taken when it was read.
TEST_F(AnimationTest, TheFirstPlaysOnThePlayersAllocateNothing) {
    Animation* idle = LoadIdle("2");
    GrannyModel* players[4] = {NewModel(), NewModel(), NewModel(), NewModel()};
    const u64 before = GetHeapAllocationCount();
    for (GrannyModel* player : players) {
        idle->Play(player);
    }
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
    EXPECT_EQ(idle->GetTrackerCount(), 4u);
    idle->Stop(nullptr, nullptr);
}

TEST_F(AnimationTest, GroupFinishesWithItsLongestPartAndEasesInSilentParts) {
    AnimationLibrary* library = LoadLibrary(
        R"(<Animation name="Fast" fileName="<CP>/Animations/Idle.gr2" speed="2"/>
           <Animation name="Slow" fileName="<CP>/Animations/Move.gr2" speed="1"/>
           <Animation name="Extra" fileName="<CP>/Animations/Wave.gr2" speed="1"/>
           <AnimationGroup name="G">
             <AnimationGroupPart sequenceName="Fast" weight="1" active="true"/>
             <AnimationGroupPart sequenceName="Slow" weight="0.4" active="true"/>
             <AnimationGroupPart sequenceName="Extra" weight="0.8" easeInTime="0.5"/>
           </AnimationGroup>)");
    AnimationGroup* group = library->GetSequence<AnimationGroup>("G");
    GrannyModel* model = NewModel();
    group->Play(model);
    // Fast, at speed 2, lasts 0.5 s and Slow lasts 1 s; the group's length is that of its longest
    // part.
    EXPECT_FLOAT_EQ(group->GetTotalTime(), 1.0f);
    Frame(0.6f);
    group->Update(0.6f);
    EXPECT_TRUE(library->GetSequence<Animation>("Fast")->IsFinished());
    EXPECT_FALSE(group->IsFinished());
    EXPECT_NEAR(Weight(model, "Wave"), 0.0f, 1e-5f) << "an inactive part is silent";
    // Activating Extra starts its 0.5 s ease-in towards weight 0.8, so 0.25 s later it blends at
    // 0.4.
    group->SetAllActive(true);
    Frame(0.25f);
    EXPECT_NEAR(Weight(model, "Wave"), 0.4f, 1e-4f) << "half-way through its ease-in";
    Frame(0.25f);
    group->Update(0.25f);
    EXPECT_TRUE(group->IsFinished());
    EXPECT_NEAR(Weight(model, "Wave"), 0.8f, 1e-4f);
    // The group weight scales each part's own weight: Fast, on Idle.gr2, 1 × 0.5 = 0.5, and Slow,
    // on Move.gr2, 0.4 × 0.5 = 0.2. Trackers bear the file's animation name.
    group->SetWeight(0.5f);
    EXPECT_FLOAT_EQ(Tracker(model, "Idle")->GetWeight(), 0.5f);
    EXPECT_FLOAT_EQ(Tracker(model, "Move")->GetWeight(), 0.2f);
}

}  // namespace
