/*
 * Checks boundary rules of the animation system against a library built from an XML string. Each
 * test loads sequences, makes models, advances time with Frame or Step, and then reads trackers,
 * layer weights and the sync point names a RecordingSyncListener collects. The listener is added
 * to the system in SetUp and removed in TearDown, so every sync point reported during a test lands
 * in listener.reached in the order it was reported. PlayCrossfade and Step let one transition be
 * driven by hand, apart from the system's own sequence switching.
 */
#include "Library/AnimationSystem/AnimationTransitionCrossfade.h"
#include "Library/Graphics/Granny/AnimationLayer.h"
#include "Tests/Library/AnimationSystem/AnimationTestSetup.h"

#include <gtest/gtest.h>

namespace {

// Boundaries of sync points, stop names, transitions and crossfades that the game's characters
// rely on without looking: each case sits exactly where a slightly different rule would show.
class AnimationEdgeCasesTest : public AnimationTestSetup {
protected:
    // Idle and Move loop, Wave plays once, Quick is a quarter-second one-shot; Back plays Idle
    // backwards. Further elements (transitions) come after them.
    AnimationLibrary* LoadWith(const std::string& more) {
        // Idle lists its sync point at 0.25 before the one at 0.2, so the expected report order in
        // the tests follows time, not file order; the extra elements come after the animations so
        // that transitions can name them.
        return LoadLibrary(R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2" speed="1" mode="2">
                                <AnimationSyncPoint time="0.0" type="soundEvent" parameter="zero"/>
                                <AnimationSyncPoint time="0.25" type="soundEvent" parameter="quarter"/>
                                <AnimationSyncPoint time="0.2" type="animSync" parameter="plant"/>
                              </Animation>
                              <Animation name="Move" fileName="<CP>/Animations/Move.gr2" speed="1" mode="2">
                                <AnimationSyncPoint time="0.1" type="soundEvent" parameter="moveStep"/>
                              </Animation>
                              <Animation name="Wave" fileName="<CP>/Animations/Wave.gr2" speed="1" mode="0"/>
                              <Animation name="Quick" fileName="<CP>/Animations/Lean.gr2" speed="4" mode="0"/>
                              <Animation name="Back" fileName="<CP>/Animations/Idle.gr2" speed="1" mode="1">
                                <AnimationSyncPoint time="0.2" type="soundEvent" parameter="early"/>
                                <AnimationSyncPoint time="0.5" type="soundEvent" parameter="mid"/>
                                <AnimationSyncPoint time="0.95" type="soundEvent" parameter="late"/>
                              </Animation>)" +
                           more);
    }
    // Loads the animations with one crossfade element and plays its crossfade on a new model.
    AnimationTransitionCrossfade* PlayCrossfade(const std::string& element, const char* from, const char* to) {
        AnimationLibrary* library = LoadWith(element);
        GrannyModel* model = NewModel();
        // The cast gives null when the pair has no transition or it is not a crossfade; Play is
        // then skipped, and the caller's ASSERT_NE reports it.
        auto* crossfade = dynamic_cast<AnimationTransitionCrossfade*>(library->GetTransition(from, to));
        if (crossfade != nullptr) {
            crossfade->Play(model);
        }
        return crossfade;
    }
    // Advances the models and one transition as the system's frame does, sync points included.
    void Step(AnimationSequence* transition, float dt) {
        // Models move first, then the transition's clock, then its sync points, so the sync points
        // are checked against clocks already moved by dt.
        for (const auto& model : models) {
            model->Update(dt);
        }
        transition->Update(dt);
        transition->UpdateSyncPoints(dt);
    }
    void SetUp() override {
        AnimationTestSetup::SetUp();
        // Registered before anything plays, so reports from a test's very first frame are
        // recorded; TearDown removes it before the base teardown, while the member still exists.
        system->AddSyncListener(&listener);
    }
    void TearDown() override {
        system->RemoveSyncListener(&listener);
        AnimationTestSetup::TearDown();
    }
    RecordingSyncListener listener;
};

// Each frame reports the points from the previous clock up to, but not including, the new one. The
// first frame covers 0 to 0.25, so "zero" at 0.0 and "plant" at 0.2 are reported; "quarter" at
// 0.25 falls in the next frame, 0.25 to 0.5.
TEST_F(AnimationEdgeCasesTest, SyncPointAtTheLastClockIsReportedAndOneAtTheClockWaitsAFrame) {
    LoadWith("");
    GrannyModel* model = NewModel();
    system->PlaySequence("Test", "Idle", model);
    Frame(0.25f);
    EXPECT_EQ(listener.reached, (std::vector<std::string>{"zero", "plant"})) << "0.0 is the last clock; 0.25 the clock now";
    Frame(0.25f);
    EXPECT_EQ(listener.reached, (std::vector<std::string>{"zero", "plant", "quarter"}));
}

TEST_F(AnimationEdgeCasesTest, BackwardSyncPointsCountFromTheEnd) {
    LoadWith("");
    GrannyModel* model = NewModel();
    system->PlaySequence("Test", "Back", model);
    // Travelled from the end: 0.3, 0.6 and 0.9 s; "late" lies beyond.
    const std::vector<std::string> expected[] = {{"early"}, {"early", "mid"}, {"early", "mid"}};
    // With the same rule as forwards, the third frame covers 0.6 to 0.9 from the end, which does
    // not reach "late" at 0.95.
    for (const auto& reached : expected) {
        Frame(0.3f);
        EXPECT_EQ(listener.reached, reached);
    }
}

TEST_F(AnimationEdgeCasesTest, PlayingThePlayingSequenceAgainNeitherRestartsItNorRepeatsItsSyncPoints) {
    LoadWith("");
    GrannyModel* model = NewModel();
    system->PlaySequence("Test", "Idle", model);
    Frame(0.3f);
    const std::vector<std::string> before = listener.reached;
    system->PlaySequence("Test", "Idle", model);
    Frame(0.1f);
    EXPECT_EQ(listener.reached, before);
    EXPECT_NEAR(Tracker(model, "Idle")->GetLocalClock(), 0.4f, 1e-4f);
}

// The Idle-to-Idle element is dropped while the Idle-to-Move one is kept, and playing Idle again
// leaves Idle active.
TEST_F(AnimationEdgeCasesTest, NoTransitionLeadsFromASequenceToItself) {
    AnimationLibrary* library = LoadWith(
        R"(<AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Idle" fadeStart="0.5" duration="0.25"/>
           <AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Move" fadeStart="0.5" duration="0.25"/>)");
    EXPECT_EQ(library->GetTransition("Idle", "Idle"), nullptr);
    EXPECT_NE(library->GetTransition("Idle", "Move"), nullptr);
    GrannyModel* model = NewModel();
    system->PlaySequence("Test", "Idle", model);
    Frame(0.1f);
    system->PlaySequence("Test", "Idle", model);
    EXPECT_STREQ(system->GetActiveSequence(model)->GetName(), "Idle");
}

// The switch happens at 0.25 s, before the crossfade's fadeStart of 0.5, so any blend would still
// show Idle; forcing must end Idle and give Move full weight at once.
TEST_F(AnimationEdgeCasesTest, ForcedSequenceSkipsTheTransitionThatLeadsThere) {
    LoadWith(R"(<AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Move" fadeStart="0.5" duration="0.25"/>)");
    GrannyModel* model = NewModel();
    system->PlaySequence("Test", "Idle", model);
    Frame(0.25f);
    system->ForceSequence("Test", "Move", model);
    EXPECT_STREQ(system->GetActiveSequence(model)->GetName(), "Move");
    EXPECT_FALSE(Tracker(model, "Idle")->IsActive());
    EXPECT_TRUE(Tracker(model, "Move")->IsActive());
    EXPECT_FLOAT_EQ(Weight(model, "Move"), 1.0f);
}

// Idle is stopped with the names of the next transition; it keeps running only when either name is
// exactly "Idle". Differently cased, null and empty names all stop it.
TEST_F(AnimationEdgeCasesTest, StopRunsOnOnlyIntoItsOwnExactName) {
    Animation* idle = LoadWith("")->GetSequence<Animation>("Idle");
    GrannyModel* model = NewModel();
    const struct {
        const char* nextStart;
        const char* nextEnd;
        bool runsOn;
    } cases[] = {{"Idle", "Move", true},  {"Move", "Idle", true},     {"Move", "Wave", false},
                 {"idle", "IDLE", false}, {nullptr, nullptr, false}, {"", "", false}};
    for (const auto& c : cases) {
        idle->Play(model);
        idle->Stop(c.nextStart, c.nextEnd);
        EXPECT_EQ(Tracker(model, "Idle")->IsActive(), c.runsOn)
            << (c.nextStart != nullptr ? c.nextStart : "null") << " / " << (c.nextEnd != nullptr ? c.nextEnd : "null");
        // A full stop between cases, so each case begins from a fresh Play.
        idle->Stop(nullptr, nullptr);
    }
}

TEST_F(AnimationEdgeCasesTest, EqualSyncPathsGoToTheFirst) {
    AnimationTransitionCrossfade* crossfade = PlayCrossfade(R"(<AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Move">
          <AnimationTransitionPath syncPoint="plant" fadeStart="0.1" duration="0.3"/>
          <AnimationTransitionPath syncPoint="plant" fadeStart="0.3" duration="0.1"/>
        </AnimationTransitionCrossfade>)", "Idle", "Move");
    ASSERT_NE(crossfade, nullptr);
    // The second path would start at 0.2 + 0.3 = 0.5, so 0.3 shows the first one was taken.
    EXPECT_NEAR(crossfade->GetFadeStart(), 0.3f, 1e-4f) << "plant is 0.2 s ahead, and the first path waits 0.1 s more";
}

TEST_F(AnimationEdgeCasesTest, CrossfadeFinishesOnlyAfterItsBlendWithAFinishedEnd) {
    AnimationTransitionCrossfade* crossfade = PlayCrossfade(
        R"(<AnimationTransitionCrossfade startSequenceName="Wave" endSequenceName="Quick" fadeStart="0.25" duration="0.5"/>)",
        "Wave", "Quick");
    ASSERT_NE(crossfade, nullptr);
    // Quick runs from 0.25 s and is over by 0.5 s; the blend ends at 0.75 s, and only a crossfade
    // past its blend's end counts as finished.
    Step(crossfade, 0.25f);
    // After these two steps the clock is at 0.5 s and Quick, at speed 4, has already run its
    // quarter second.
    Step(crossfade, 0.25f);
    ASSERT_TRUE(system->GetLibrary("Test")->GetSequence<Animation>("Quick")->IsFinished());
    const struct {
        float dt;
        bool finished;
    } steps[] = {{0.0f, false}, {0.25f, false}, {0.25f, true}};
    float at = 0.5f;
    for (const auto& step : steps) {
        // The zero step checks the state at 0.5 s without moving it; at 0.75 s the blend has just
        // reached its end but is not yet past it, and at 1.0 s it is.
        Step(crossfade, step.dt);
        at += step.dt;
        EXPECT_EQ(crossfade->IsFinished(), step.finished) << at;
    }
}

TEST_F(AnimationEdgeCasesTest, CrossfadeReportsTheStartsSyncPointsUntilFullyBlended) {
    AnimationTransitionCrossfade* crossfade = PlayCrossfade(
        R"(<AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Move" fadeStart="0" duration="0.5"/>)",
        "Idle", "Move");
    ASSERT_NE(crossfade, nullptr);
    // With fadeStart 0 and duration 0.5, each 0.125 s step adds a quarter of the blend.
    Step(crossfade, 0.125f);
    EXPECT_EQ(listener.reached, std::vector<std::string>{"zero"}) << "a quarter blended: Idle's";
    Step(crossfade, 0.125f);
    EXPECT_EQ(listener.reached, (std::vector<std::string>{"zero", "plant"})) << "half blended: still Idle's";
    // This step spans Idle's 0.25 to 0.5, which holds "quarter", yet only Move's "moveStep" is
    // reported, because the blend is now full.
    Step(crossfade, 0.25f);
    EXPECT_EQ(listener.reached, (std::vector<std::string>{"zero", "plant", "moveStep"})) << "fully blended: Move's";
}

TEST_F(AnimationEdgeCasesTest, DeltaAnimationsPlayOnADeltaLayer) {
    LoadLibrary(R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2" speed="1" mode="2"/>
                   <Animation name="Nod" fileName="<CP>/Animations/Wave.gr2" speed="1" mode="2" delta="true"/>
                   <Animation name="Sway" fileName="<CP>/Animations/Lean.gr2" speed="1" mode="2" delta="true"/>)");
    GrannyModel* model = NewModel();
    // The plain animation stays on layer 0, and both delta animations are expected on layer 1.
    // With a layer count of one, the second delta animation must reuse that layer rather than add
    // another.
    EXPECT_EQ(Tracker(model, "Idle")->GetLayer(), 0);
    EXPECT_EQ(Tracker(model, "Wave")->GetLayer(), 1);
    EXPECT_EQ(Tracker(model, "Lean")->GetLayer(), 1) << "every delta animation shares the one delta layer";
    ASSERT_EQ(model->GetAnimationLayerCount(), 1);
    EXPECT_TRUE(model->GetAnimationLayer(1)->IsDelta());
}

}  // namespace
