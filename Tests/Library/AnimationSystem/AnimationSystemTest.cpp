/*
 * Exercises the animation system's calls: registering and clearing libraries, playing sequences
 * with and without a defined crossfade, overlays that ease in, calls made without a model, and
 * sync listeners. Each test loads the library "Test" through the fixture and drives it with Frame,
 * which updates the models and then the system.
 */
#include "Library/AnimationSystem/AnimationSystem.h"

#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/AnimationSystem/AnimationTransitionCrossfade.h"
#include "Tests/Library/AnimationSystem/AnimationTestSetup.h"

#include <gtest/gtest.h>

namespace {

class AnimationSystemTest : public AnimationTestSetup {
protected:
    // Idle and Move loop (mode 2) and Wave plays once (mode 0). The crossfade from Idle to Move
    // starts blending 0.5 s after it begins and lasts 0.25 s.
    void LoadIdleMove() {
        LoadLibrary(R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2" speed="1" mode="2"/>
                       <Animation name="Move" fileName="<CP>/Animations/Move.gr2" speed="1" mode="2"/>
                       <Animation name="Wave" fileName="<CP>/Animations/Wave.gr2" speed="1" mode="0"/>
                       <AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Move"
                                                     fadeStart="0.5" duration="0.25"/>)");
    }
};

TEST_F(AnimationSystemTest, LibrariesLeftAtExitAreReportedOnceEach) {
    LoadIdleMove();
    system->AddLibrary("<CP>/Characters/Libraries/Test.xml", "Other", granny);
    const int warnings = Warnings();
    system->AddLibrary("<CP>/Characters/Libraries/Test.xml", "Other", granny);
    EXPECT_EQ(Warnings(), warnings + 1) << "a name registered twice";
    EXPECT_EQ(system->GetLibraryCount(), 2u);
    // Two libraries remain at Exit, each reported by one warning, on top of the duplicate's one. A
    // second Exit finds none and adds nothing.
    system->Exit();
    EXPECT_EQ(Warnings(), warnings + 3);
    EXPECT_EQ(system->GetLibraryCount(), 0u);
    system->Exit();
    EXPECT_EQ(Warnings(), warnings + 3);
}

TEST_F(AnimationSystemTest, CrossfadeIsPlayedAndEndsInItsEndSequenceWithoutRestart) {
    LoadIdleMove();
    GrannyModel* model = NewModel();
    system->PlaySequence("Test", "Idle", model);
    Frame(0.25f);
    system->PlaySequence("Test", "Idle", model);
    EXPECT_STREQ(system->GetActiveSequence(model)->GetName(), "Idle") << "playing again changes nothing";
    // A crossfade is defined for Idle to Move, so it becomes the active sequence, named from its
    // two ends.
    system->PlaySequence("Test", "Move", model);
    AnimationSequence* crossfade = system->GetActiveSequence(model);
    EXPECT_STREQ(crossfade->GetName(), "crossfade_Idle_Move");
    system->PlaySequence("Test", "Move", model);
    EXPECT_EQ(system->GetActiveSequence(model), crossfade) << "already on its way";
    // Eight frames of 0.1 s pass the blend's end at 0.75 s, after which the system makes Move
    // itself the active sequence.
    for (int frame = 0; frame < 8; ++frame) {
        Frame(0.1f);
    }
    ASSERT_STREQ(system->GetActiveSequence(model)->GetName(), "Move");
    // Move began when the blend did (0.5 s in) and has run 0.3 s since: not started over.
    EXPECT_NEAR(Tracker(model, "Move")->GetLocalClock(), 0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(Weight(model, "Move"), 1.0f);
    EXPECT_FALSE(Tracker(model, "Idle")->IsActive());
}

TEST_F(AnimationSystemTest, AThirdSequenceWithoutTransitionStopsTheFirst) {
    LoadIdleMove();
    GrannyModel* model = NewModel();
    system->PlaySequence("Test", "Idle", model);
    Frame(0.1f);
    // No transition leads from Idle to Wave, so Wave replaces Idle at once and Idle's tracker
    // stops.
    system->PlaySequence("Test", "Wave", model);
    EXPECT_STREQ(system->GetActiveSequence(model)->GetName(), "Wave");
    EXPECT_FALSE(Tracker(model, "Idle")->IsActive());
    EXPECT_TRUE(Tracker(model, "Wave")->IsActive());
}

TEST_F(AnimationSystemTest, OverlayEasesInOnceOverHalfASecond) {
    LoadIdleMove();
    GrannyModel* model = NewModel();
    system->PlaySequence("Test", "Idle", model);
    system->StartOverlayAnimation("Test", "Wave", model, 0.5f);
    // A second start of the same overlay keeps one overlay, as the single stop below shows.
    system->StartOverlayAnimation("Test", "Wave", model, 0.5f);
    EXPECT_FLOAT_EQ(Weight(model, "Wave"), 0.0f);
    // The ease-in is halfway at 0.25 s and full at 0.5 s.
    Frame(0.25f);
    EXPECT_NEAR(Weight(model, "Wave"), 0.5f, 1e-5f);
    Frame(0.25f);
    EXPECT_NEAR(Weight(model, "Wave"), 1.0f, 1e-5f);
    ASSERT_NE(system->GetActiveOverlay(model, "Wave"), nullptr);
    // A stop with no fade time removes the overlay and deactivates its tracker at once.
    system->StopOverlayAnimation("Test", "Wave", model, 0.0f);
    EXPECT_EQ(system->GetActiveOverlay(model, "Wave"), nullptr) << "one overlay, removed by one stop";
    EXPECT_FALSE(Tracker(model, "Wave")->IsActive());
}

// A rider whose skeleton could not be loaded has no model. Nothing may be remembered for it:
// its library's owner stops only a model's sequences before removing the library, so a
// sequence kept for no model would outlive its library and the next play would reach it.
TEST_F(AnimationSystemTest, NothingPlaysOrIsKeptWithoutAModel) {
    LoadIdleMove();
    // The second round runs after "Test" was removed and reloaded, where anything kept for a null
    // model would reach the removed library.
    for (int race = 0; race < 2; ++race) {
        system->PlaySequence("Test", "Idle", nullptr);
        system->PlaySequence("Test", "Move", nullptr);
        system->ForceSequence("Test", "Wave", nullptr);
        system->StartOverlayAnimation("Test", "Wave", nullptr, 0.5f);
        Frame(0.1f);
        EXPECT_EQ(system->GetActiveSequence(nullptr), nullptr) << "race " << race;
        EXPECT_EQ(system->GetActiveOverlay(nullptr, "Wave"), nullptr) << "race " << race;
        system->RemoveLibrary("Test");
        LoadIdleMove();
    }
}

TEST_F(AnimationSystemTest, SyncListenersHearTheActiveSequence) {
    LoadLibrary(R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2" speed="1" mode="2">
                     <AnimationSyncPoint time="0.2" type="soundEvent" parameter="step" data="Step"/>
                   </Animation>)");
    GrannyModel* model = NewModel();
    RecordingSyncListener listener;
    system->AddSyncListener(&listener);
    system->PlaySequence("Test", "Idle", model);
    Frame(0.1f);
    EXPECT_TRUE(listener.reached.empty());
    // The two frames carry the clock from 0.1 to 0.3, past the sync point at 0.2 s; the listener
    // records its parameter, not its data.
    Frame(0.2f);
    EXPECT_EQ(listener.reached, std::vector<std::string>{"step"});
    system->RemoveSyncListener(&listener);
}

}  // namespace
