/*
 * Tests crossfades and chains. Crossfades are played straight on a model and stepped without the
 * system, so their weights and start times can be read at chosen moments. The chain test goes
 * through PlaySequence and Frame, so the system hands over to the end sequence itself. Times count
 * from the transition's Play unless a sync point moves the start of the blend.
 */
#include "Library/AnimationSystem/AnimationTransitionChain.h"
#include "Library/AnimationSystem/AnimationTransitionCrossfade.h"
#include "Tests/Library/AnimationSystem/AnimationTestSetup.h"

#include <gtest/gtest.h>

namespace {

class AnimationTransitionTest : public AnimationTestSetup {
protected:
    // Idle and Move loop; Wave and Lean play once. Sync points: Idle "plantA" at 0.6 and
    // "plantB" at 0.2, Move "land" at 0.3.
    AnimationLibrary* LoadWith(const std::string& transitions) {
        // plantA is listed before plantB though it comes later in time, so the path test cannot
        // rely on list order.
        return LoadLibrary(R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2" speed="1" mode="2">
                                <AnimationSyncPoint time="0.6" type="animSync" parameter="plantA"/>
                                <AnimationSyncPoint time="0.2" type="animSync" parameter="plantB"/>
                              </Animation>
                              <Animation name="Move" fileName="<CP>/Animations/Move.gr2" speed="1" mode="2">
                                <AnimationSyncPoint time="0.3" type="animSync" parameter="land"/>
                              </Animation>
                              <Animation name="Wave" fileName="<CP>/Animations/Wave.gr2" speed="1" mode="0"/>
                              <Animation name="Lean" fileName="<CP>/Animations/Lean.gr2" speed="1" mode="0"/>)" +
                           transitions);
    }
    AnimationTransitionCrossfade* Crossfade(AnimationLibrary* library, const char* from, const char* to) {
        // Null when the pair has no transition or when that transition is not a crossfade.
        return dynamic_cast<AnimationTransitionCrossfade*>(library->GetTransition(from, to));
    }
    // Advances the model and the transition as the system's frame does.
    void Step(AnimationSequence* transition, float dt) {
        for (const auto& model : models) {
            model->Update(dt);
        }
        // Unlike Frame, the system is not updated, so only the transition advances its sequences.
        transition->Update(dt);
    }
};

TEST_F(AnimationTransitionTest, CrossfadeWeightsFollowItsTimeline) {
    AnimationLibrary* library =
        LoadWith(R"(<AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Move" fadeStart="0.5" duration="0.25"/>)");
    AnimationTransitionCrossfade* crossfade = Crossfade(library, "Idle", "Move");
    GrannyModel* model = NewModel();
    crossfade->Play(model);
    // The blend starts at 0.5 s and lasts 0.25 s: halfway, at 0.625, each weight is 0.5, and from
    // 0.75 Move alone plays and the target is reached.
    const struct {
        float at;
        float idle;
        float move;
        bool target;
    } timeline[] = {{0.25f, 1.0f, 0.0f, false}, {0.5f, 1.0f, 0.0f, false}, {0.625f, 0.5f, 0.5f, false},
                    {0.75f, 0.0f, 1.0f, true}, {1.0f, 0.0f, 1.0f, true}};
    float now = 0.0f;
    for (const auto& point : timeline) {
        // The steps are the gaps between timeline points: 0.25, 0.25, 0.125, 0.125 and 0.25.
        Step(crossfade, point.at - now);
        now = point.at;
        EXPECT_NEAR(Weight(model, "Idle"), point.idle, 1e-4f) << point.at;
        EXPECT_NEAR(Weight(model, "Move"), point.move, 1e-4f) << point.at;
        EXPECT_EQ(crossfade->ReachedTarget(), point.target) << point.at;
    }
    EXPECT_STREQ(crossfade->GetPlayingSequenceName(), "Move");
}

TEST_F(AnimationTransitionTest, BlendBeginsAtTheEndOfTheStartAnimation) {
    AnimationLibrary* library = LoadWith(
        R"(<AnimationTransitionCrossfade startSequenceName="Wave" endSequenceName="Move" fadeStart="0.1" duration="0.2" syncPoint="_END_"/>)");
    GrannyModel* model = NewModel();
    library->GetSequence<Animation>("Wave")->Play(model);
    // Wave has run 0.2 s of its one second before the crossfade starts.
    model->Update(0.2f);
    AnimationTransitionCrossfade* crossfade = Crossfade(library, "Wave", "Move");
    crossfade->Play(model);
    // With syncPoint "_END_" the blend waits for Wave's end, 1.0 − 0.2 = 0.8 s away, plus
    // fadeStart 0.1, giving 0.9.
    EXPECT_NEAR(crossfade->GetFadeStart(), 0.9f, 1e-4f);
    Step(crossfade, 0.85f);
    EXPECT_FALSE(Tracker(model, "Move")->IsActive()) << "waits paused until the blend begins";
    // 0.85 s fell short of 0.9; the next 0.1 s passes it and Move's tracker starts.
    Step(crossfade, 0.1f);
    EXPECT_TRUE(Tracker(model, "Move")->IsActive());
}

TEST_F(AnimationTransitionTest, EndSequenceBeginsAtItsDestinationSyncPoint) {
    AnimationLibrary* library = LoadWith(
        R"(<AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Move" fadeStart="0.2" duration="0.2" destinationSyncPoint="land"/>)");
    GrannyModel* model = NewModel();
    AnimationTransitionCrossfade* crossfade = Crossfade(library, "Idle", "Move");
    crossfade->Play(model);
    crossfade->Pause();
    crossfade->Resume();
    EXPECT_FALSE(Tracker(model, "Move")->IsActive()) << "resumed before its blend: still paused";
    // At 0.2 s the blend begins, and Move starts from its land sync point at 0.3 rather than from
    // 0.
    Step(crossfade, 0.2f);
    EXPECT_NEAR(library->GetSequence<Animation>("Move")->GetClock(), 0.3f, 1e-4f);
}

TEST_F(AnimationTransitionTest, TheNearerOfTwoSyncPathsIsTaken) {
    AnimationLibrary* library = LoadWith(R"(<AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Move">
          <AnimationTransitionPath syncPoint="plantA" fadeStart="0.05" duration="0.4"/>
          <AnimationTransitionPath syncPoint="plantB" fadeStart="0.1" duration="0.3"/>
        </AnimationTransitionCrossfade>)");
    GrannyModel* model = NewModel();
    AnimationTransitionCrossfade* crossfade = Crossfade(library, "Idle", "Move");
    crossfade->Play(model);
    // plantA is 0.6 s ahead and plantB 0.2 s: the second path, 0.2 + 0.1 before the blend.
    EXPECT_NEAR(crossfade->GetFadeStart(), 0.3f, 1e-4f);
    // The blend runs from 0.3 s for 0.3 s, so at 0.45 it is halfway.
    Step(crossfade, 0.45f);
    EXPECT_NEAR(Weight(model, "Move"), 0.5f, 1e-4f) << "blending over the second path's 0.3 s";
}

TEST_F(AnimationTransitionTest, CrossfadeWithoutLengthIsAtItsEndOnceItBegins) {
    AnimationLibrary* library =
        LoadWith(R"(<AnimationTransitionCrossfade startSequenceName="Idle" endSequenceName="Move" fadeStart="0.2"/>)");
    GrannyModel* model = NewModel();
    AnimationTransitionCrossfade* crossfade = Crossfade(library, "Idle", "Move");
    crossfade->Play(model);
    // With no duration the blend has no length: the weight stays 0 until fadeStart 0.2 and is 1
    // from then on.
    Step(crossfade, 0.1f);
    EXPECT_FLOAT_EQ(crossfade->GetWeight(), 0.0f);
    EXPECT_FALSE(crossfade->ReachedTarget());
    Step(crossfade, 0.1f);
    EXPECT_FLOAT_EQ(crossfade->GetWeight(), 1.0f);
    EXPECT_TRUE(crossfade->ReachedTarget());
    EXPECT_FLOAT_EQ(Weight(model, "Move"), 1.0f);
}

TEST_F(AnimationTransitionTest, TwoPartChainPlaysThreeCrossfades) {
    // Two parts between Idle and Move make three blends: Idle to Wave, Wave to Lean and Lean to
    // Move.
    LoadWith(R"(<AnimationTransitionChain startSequenceName="Idle" endSequenceName="Move" duration="0.2">
          <AnimationChainPart sequenceName="Wave" duration="0.2"/>
          <AnimationChainPart sequenceName="Lean" duration="0.2"/>
        </AnimationTransitionChain>)");
    GrannyModel* model = NewModel();
    system->PlaySequence("Test", "Idle", model);
    system->PlaySequence("Test", "Move", model);
    AnimationSequence* chain = system->GetActiveSequence(model);
    ASSERT_STREQ(chain->GetName(), "chain_Idle_Move");
    std::vector<std::string> playing;
    // At most 14 frames of 0.05 s, or 0.7 s; the loop ends as soon as the system has replaced the
    // chain by Move.
    for (int frame = 0; frame < 14 && system->GetActiveSequence(model) == chain; ++frame) {
        Frame(0.05f);
        const std::string now = chain->GetPlayingSequenceName();
        // Only changes of the playing name are recorded, so each step of the chain appears once in
        // order.
        if (playing.empty() || playing.back() != now) {
            playing.push_back(now);
        }
        if (chain->ReachedTarget()) {
            EXPECT_EQ(now, "Move");
        }
    }
    EXPECT_EQ(playing, (std::vector<std::string>{"Idle", "Wave", "Lean", "Move"}));
    EXPECT_STREQ(system->GetActiveSequence(model)->GetName(), "Move");
    // After the hand-over only Move's tracker is still running.
    EXPECT_FALSE(Tracker(model, "Idle")->IsActive());
    EXPECT_FALSE(Tracker(model, "Wave")->IsActive());
    EXPECT_FALSE(Tracker(model, "Lean")->IsActive());
    EXPECT_TRUE(Tracker(model, "Move")->IsActive());
}

}  // namespace
