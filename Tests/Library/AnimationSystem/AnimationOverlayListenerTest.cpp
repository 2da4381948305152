#include "Tests/Library/AnimationSystem/AnimationTestSetup.h"

#include <gtest/gtest.h>

namespace {

// Starts an overlay on another model whenever it hears a sync point, as game code reacting to
// an event does.
class OverlayStartingListener : public AnimationSyncListener {
public:
    OverlayStartingListener(AnimationSystem* system, GrannyModel* model) : system(system), model(model) {}
    void OnSyncPoint(AnimationSyncPoint*, AnimationSyncPointInfo*) override {
        system->StartOverlayAnimation("Test", "Idle", model, 0.5f);
    }

private:
    AnimationSystem* system;
    GrannyModel* model;
};

using AnimationOverlayListener = AnimationTestSetup;

// The overlay started from inside the loop grows the overlay list; the overlays after the one
// that reached its sync point must still fade in their own records, not in a moved-away copy.
TEST_F(AnimationOverlayListener, AnOverlayStartedBySyncPointLeavesTheOtherOverlaysFading) {
    LoadLibrary(R"(<Animation name="Wave" fileName="<CP>/Animations/Wave.gr2" speed="1" mode="2">
                     <AnimationSyncPoint time="0.1" type="soundEvent" parameter="wave" data=""/>
                   </Animation>
                   <Animation name="Lean" fileName="<CP>/Animations/Lean.gr2" speed="1" mode="2"/>
                   <Animation name="Idle" fileName="<CP>/Animations/Idle.gr2" speed="1" mode="2"/>)");
    GrannyModel* waving = NewModel();
    GrannyModel* leaning = NewModel();
    GrannyModel* reacting = NewModel();
    OverlayStartingListener listener(system, reacting);
    system->AddSyncListener(&listener);
    system->StartOverlayAnimation("Test", "Wave", waving, 0.0f);
    system->StartOverlayAnimation("Test", "Lean", leaning, 0.5f);
    Frame(0.25f);
    EXPECT_NE(system->GetActiveOverlay(reacting, "Idle"), nullptr);
    Frame(0.25f);
    EXPECT_NEAR(Weight(leaning, "Lean"), 1.0f, 1e-5f);
    system->RemoveSyncListener(&listener);
}

}  // namespace
