#include "Console/ax/AX.h"
#include "Game/Disciplines/Skiing/Characters/BoardingFreeStyleCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SkiingFreeStyleCharacter.h"
#include "Game/Disciplines/Skiing/FreeStyleCharacterController.h"
#include "Game/Disciplines/Skiing/FreeStyleInputMapper.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"
#include "Game/Hud/HudPrewind.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/Granny/AnimationLayer.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/Technique.h"
#include "Library/GrannyKit/TrackMask.h"
#include "Library/Input/InputController.h"
#include "Library/Debug/Debug.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageListener.h"
#include "Library/Message/MessageServer.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/Voice.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Tests/Game/Disciplines/Skiing/Characters/RiderFixture.h"
#include "Tests/Game/Disciplines/Skiing/RiderFacePasses.h"
#include "Tests/Library/Sound/SoundTestDisc.h"
#include "Tools/SampleDisc/SampleFreeStyle.h"
#include "Tools/SampleDisc/SampleFreeStyleAnimations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

using FreeStyleController = FreeStyleCharacterController;
using A = SampleFreeStyleAnimations;
constexpr float DT = 0.01f;
constexpr const char* PERFECT_LAUNCH = "WSD_PERFECT_LAUNCH";
// The skier's turning loop: an event without a sample, so that the controller's loop is a voice
// whose volume the test reads.
constexpr const char* TURN_LOOP = "WSD_SKI_TURN_LOOP";

// The freestyle actions as the test holds them.
class HeldActions : public InputMapper {
public:
    float ReadInput(int input, int) override {
        return input >= FreeStyleInputMapper::ACTION_A_PRESSED && input <= FreeStyleInputMapper::ACTION_TRICK_LAST
                   ? (held.count(input) != 0 ? 1.0f : 0.0f)
                   : NOT_FOUND;
    }
    void Update(float) override {}
    std::map<int, bool> held;
};

// Counts the controller's messages by name.
class Messages : public MessageListener {
public:
    bool OnMessage(int message, void* data) override {
        for (const char* name : {"OnShowMultiplicator", "OnFreeStyleTrickEnded", "OnFreeStyleTrickAborted", "OnLanding",
                                 "OnCrashed", "OnFireCrashParticle", "OnFireLongLandParticle",
                                 "OnFireShortLandParticle"}) {
            if (MessageServer::Instance()->GetMessageId(name) == message) {
                ++counts[name];
                if (data != nullptr) {
                    lastData = *static_cast<int*>(data);
                }
            }
        }
        return true;
    }
    int Count(const char* name) const { return counts.count(name) != 0 ? counts.at(name) : 0; }
    std::map<std::string, int> counts;
    int lastData = -1;
};

class FreeStyleLogicStub : public BaseLogic {
public:
    FreeStyleLogicStub() : BaseLogic(nullptr) {}
    SkiingBaseCharacter* CreateCharacter() override { return new SkiingFreeStyleCharacter(); }
};

// The freestyle riders' libraries on the test disc, a skiing freestyle event, a controller with
// its HUD elements on items built by hand and the actions held by the test.
class FreeStyleControllerTest : public RiderFixture {
protected:
    FreeStyleControllerTest() = default;
    explicit FreeStyleControllerTest(TechniqueManager::ShaderBuilder techniques) : RiderFixture(techniques) {}

    void SetUp() override {
        RiderFixture::SetUp();
        std::string error;
        ASSERT_TRUE(A::Write(disc.Root(), error)) << error;
        StartSound();
        Ride(SKIING_FREESTYLE);
        InputController::Instance()->RegisterInputMapper(&actions);
        status = std::make_unique<HudTrickStatus>(&statusText, String("TrickStatus"), false);
        prewind = std::make_unique<HudPrewind>(&prewindItem, String("Prewind"), false);
        controller = std::make_unique<FreeStyleController>(&logic, status.get(), prewind.get(), &settings);
        controller->listener = &messages;
        controller->ResetPosition(Vector3::ZERO, 0.0f, false);
    }
    void TearDown() override {
        controller.reset();
        InputController::Instance()->UnregisterInputMapper(&actions);
        SoundEngine::Instance()->Exit();
        SampleManager::Instance()->Exit();
        AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
        RiderFixture::TearDown();
    }

    // The perfect launch's sound in a sound archive on the test disc and in the engine's events,
    // the sound layer mixing into the loopback output: the test hears whether a jump starts it.
    // The turning loop is an event too.
    void StartSound() {
        SoundArchiveSource source;
        source.sounds.push_back(SoundTestDisc::MakeSample(PERFECT_LAUNCH, SoundTestDisc::RATE / 10));
        source.groups.push_back({"FreeStyle", {PERFECT_LAUNCH}});
        SoundTestDisc::WriteArchive(disc, source);
        AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 1);
        SampleManager::Instance()->Init(nullptr);
        SampleManager::Instance()->LoadGroup("FreeStyle");
        AudioEventList* const events = new AudioEventList();
        SoundEngine::Instance()->AddAudioEventList(events);
        events->AddAudioEvent(PERFECT_LAUNCH);
        SoundEngine::Instance()->LoadSfx(String(PERFECT_LAUNCH), String(PERFECT_LAUNCH), 7);
        events->AddAudioEvent(TURN_LOOP);
    }
    // Whether the sound engine's next update starts the sound in a sample slot. Every slot is
    // silenced after, so that the next question hears only what starts from here on.
    static bool Starts(const char* sound) {
        SoundEngine* const engine = SoundEngine::Instance();
        engine->Update(0.0f);
        const bool started = !SoundTestDisc::SlotsPlaying(sound).empty();
        for (int index = 0; index < WiiSound::SAMPLE_COUNT; ++index) {
            WiiSound::Instance()->GetSample(index)->Stop();
        }
        engine->Update(0.0f);
        return started;
    }

    void Step() {
        Granny::Instance()->Update(DT);
        AnimationSystem::Instance()->Update(DT);
        controller->Update(DT);
    }
    // Frames until the state changes, at most the time; the time taken.
    float RunUntilLeaving(FreeStyleController::States s, float limit = 10.0f) {
        float t = 0.0f;
        while (controller->state == s && t < limit) {
            Step();
            t += DT;
        }
        return t;
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - DT / 2; t += DT) {
            Step();
        }
    }
    void Hold(int action) { actions.held[action] = true; }
    void Release(int action) { actions.held.erase(action); }
    // From the ramp's start to the jump; a gesture this far into the jump (negative: none).
    void RideToTheAir(float gestureAt) {
        controller->Start();
        RunUntilLeaving(FreeStyleController::STATE_RAMP);
        ASSERT_EQ(controller->state, FreeStyleController::STATE_JUMP);
        if (gestureAt >= 0.0f) {
            Run(gestureAt);
            Hold(FreeStyleInputMapper::ACTION_JUMP);
            Step();
            Release(FreeStyleInputMapper::ACTION_JUMP);
        }
        RunUntilLeaving(FreeStyleController::STATE_JUMP);
    }
    std::string Active() const { return RiderFixture::Active(*controller->character); }
    std::string StatusText() const { return statusText.text.c_str() != nullptr ? statusText.text.c_str() : ""; }

    HeldActions actions;
    Messages messages;
    FreeStyleSettings settings;
    FreeStyleLogicStub logic;
    MenuText statusText;
    MenuItem prewindItem;
    std::unique_ptr<HudTrickStatus> status;
    std::unique_ptr<HudPrewind> prewind;
    std::unique_ptr<FreeStyleController> controller;
};

TEST_F(FreeStyleControllerTest, EachPhaseEndsWithItsAnimationAndACleanLandingFinishes) {
    controller->showPreRace = true;
    controller->Start();
    EXPECT_EQ(controller->state, FreeStyleController::STATE_START);
    EXPECT_NEAR(RunUntilLeaving(FreeStyleController::STATE_START), A::WARMUP_DURATION, 0.05f);
    ASSERT_EQ(controller->state, FreeStyleController::STATE_RAMP);
    // The wind-up runs past the prewind window.
    EXPECT_NEAR(RunUntilLeaving(FreeStyleController::STATE_RAMP), A::WINDUP_DURATION, 0.05f);
    ASSERT_EQ(controller->state, FreeStyleController::STATE_JUMP);
    EXPECT_EQ(Active(), "jump_0") << "no prewind zone reached: the neutral jump";
    Run(0.6f);
    Hold(FreeStyleInputMapper::ACTION_JUMP);
    Step();
    Release(FreeStyleInputMapper::ACTION_JUMP);
    RunUntilLeaving(FreeStyleController::STATE_JUMP);
    ASSERT_EQ(controller->state, FreeStyleController::STATE_AIR);
    EXPECT_EQ(Active(), "air_00_long");
    EXPECT_NEAR(RunUntilLeaving(FreeStyleController::STATE_AIR), A::LONG_AIR_DURATION, 0.05f);
    ASSERT_EQ(controller->state, FreeStyleController::STATE_LANDING);
    EXPECT_FALSE(controller->crashed);
    EXPECT_EQ(messages.Count("OnLanding"), 1);
    EXPECT_EQ(Active(), "land_long");
    EXPECT_FALSE(controller->breakSoundActive);
    // The landing's "StartBreak:0.2" at 0.2 s fades the turn loop in over 0.2 s.
    Run(0.3f);
    EXPECT_TRUE(controller->breakSoundActive);
    EXPECT_GT(controller->breakFadeTimer, 0.05f);
    RunUntilLeaving(FreeStyleController::STATE_LANDING);
    EXPECT_TRUE(controller->IsFinished());
    // The landing's sync points fired once each.
    EXPECT_EQ(messages.Count("OnFireLongLandParticle"), 1);
    EXPECT_EQ(messages.Count("OnCrashed"), 0);
}

// A late gesture, and only a late one, is the perfect launch: the long air and its sound.
TEST_F(FreeStyleControllerTest, TheGesturesTimeInTheJumpPicksTheAirOrFailsTheJump) {
    struct Case {
        const char* name;
        bool onRamp;
        float gestureAt;
        FreeStyleController::States state;
        const char* animation;
        FreeStyleController::FailReason reason;
        bool perfectLaunch;
    };
    const Case cases[] = {
        {"early in the jump", false, 0.3f, FreeStyleController::STATE_AIR, "air_00_short", FreeStyleController::FAIL_NONE,
         false},
        {"late in the jump", false, 0.6f, FreeStyleController::STATE_AIR, "air_00_long", FreeStyleController::FAIL_NONE,
         true},
        {"none", false, -1.0f, FreeStyleController::STATE_FAIL, "fail_0", FreeStyleController::FAIL_JUMP_TOO_LATE, false},
        {"on the ramp only", true, -1.0f, FreeStyleController::STATE_FAIL, "fail_0", FreeStyleController::FAIL_JUMP_TOO_EARLY,
         false},
        {"on the ramp and in the jump", true, 0.6f, FreeStyleController::STATE_AIR, "air_00_long",
         FreeStyleController::FAIL_JUMP_TOO_EARLY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->ResetPosition(Vector3::ZERO, 0.0f, false);
        controller->Start();
        if (c.onRamp) {
            Run(1.0f);
            Hold(FreeStyleInputMapper::ACTION_JUMP);
            Step();
            Release(FreeStyleInputMapper::ACTION_JUMP);
        }
        RunUntilLeaving(FreeStyleController::STATE_RAMP);
        ASSERT_EQ(controller->state, FreeStyleController::STATE_JUMP);
        if (c.gestureAt >= 0.0f) {
            Run(c.gestureAt);
            Hold(FreeStyleInputMapper::ACTION_JUMP);
            Step();
            Release(FreeStyleInputMapper::ACTION_JUMP);
        }
        RunUntilLeaving(FreeStyleController::STATE_JUMP);
        EXPECT_EQ(controller->state, c.state);
        EXPECT_EQ(Active(), c.animation);
        EXPECT_EQ(controller->failReason, c.reason);
        EXPECT_EQ(Starts(PERFECT_LAUNCH), c.perfectLaunch);
        if (c.state == FreeStyleController::STATE_FAIL) {
            RunUntilLeaving(FreeStyleController::STATE_FAIL);
            EXPECT_TRUE(controller->IsFinished());
        }
    }
}

TEST_F(FreeStyleControllerTest, ThePrewindDotOnItsTargetAtTheWindowsEndShowsTheMultiplierAndPicksTheWindup) {
    controller->Start();
    ASSERT_EQ(controller->state, FreeStyleController::STATE_RAMP);
    const int target = prewind->targetPrewind;
    ASSERT_GE(target, 0);
    Run(1.0f);
    // The dot locks into the target zone inside the window.
    prewind->currentPrewind = prewind->targetPrewind;
    Run(1.99f);
    EXPECT_EQ(messages.Count("OnShowMultiplicator"), 0) << "inside the window";
    Run(0.5f);
    EXPECT_EQ(messages.Count("OnShowMultiplicator"), 1);
    Run(0.3f);
    EXPECT_EQ(messages.Count("OnShowMultiplicator"), 1) << "once";
    EXPECT_EQ(controller->GetCurrentPrewind(), prewind->targetPrewind + 1) << "the ride blended into the wind-up";
    RunUntilLeaving(FreeStyleController::STATE_RAMP);
    EXPECT_TRUE(controller->rightPrewind);
    EXPECT_EQ(Active(), "jump_" + std::to_string(target + 1));
    EXPECT_EQ(prewind->currentPrewind, -1) << "the dot is reset for the next ride";
}

TEST_F(FreeStyleControllerTest, APoseIsHeldAfterMostOfItsAnimationAndReleasedBackToNothing) {
    RideToTheAir(0.6f);
    ASSERT_EQ(controller->state, FreeStyleController::STATE_AIR);
    // Button 2 with Left is the pose of Left alone.
    Hold(157);
    Step();
    EXPECT_EQ(controller->GetCurrentTrick(), 0);
    EXPECT_FALSE(controller->IsPose());
    // 0.8 of the pose's second at four times its speed.
    Run(0.25f);
    EXPECT_TRUE(controller->IsPose());
    Release(157);
    Run(0.3f);
    EXPECT_FALSE(controller->IsPose());
    EXPECT_EQ(controller->GetCurrentTrick(), FreeStyleController::TRICK_NONE);
    RunUntilLeaving(FreeStyleController::STATE_AIR);
    EXPECT_FALSE(controller->crashed) << "released before landing";
}

TEST_F(FreeStyleControllerTest, AnAnimatedTrickEndsOnceAndAnEarlyReleaseAbortsIt) {
    RideToTheAir(0.6f);
    Hold(161);
    Run(A::TRICK_DURATION + 0.05f);
    EXPECT_EQ(messages.Count("OnFreeStyleTrickEnded"), 1);
    EXPECT_EQ(controller->GetCurrentTrick(), FreeStyleController::TRICK_NONE);
    Run(0.2f);
    EXPECT_EQ(controller->GetCurrentTrick(), FreeStyleController::TRICK_NONE) << "the held button starts nothing new";
    Release(161);
    Step();
    Hold(162);
    Run(0.3f);
    Release(162);
    Run(settings.fadeBackTime + 0.02f);
    EXPECT_EQ(messages.Count("OnFreeStyleTrickAborted"), 1);
    EXPECT_EQ(messages.Count("OnFreeStyleTrickEnded"), 1) << "an aborted trick earns nothing";
    EXPECT_EQ(controller->GetCurrentTrick(), FreeStyleController::TRICK_NONE);
}

// For its first 0.2 s a trick goes on as if held: a release that early shows only once the
// delay is over, after the pose has run on.
TEST_F(FreeStyleControllerTest, ATrickIgnoresItsButtonForItsFirstFifthOfASecond) {
    RideToTheAir(0.6f);
    ASSERT_EQ(controller->state, FreeStyleController::STATE_AIR);
    Hold(157);
    Step();
    ASSERT_EQ(controller->GetCurrentTrick(), 0);
    Release(157);
    // Another pose pressed within the delay changes nothing either.
    Hold(158);
    Run(0.15f);
    EXPECT_EQ(controller->GetCurrentTrick(), 0);
    const AnimationTracker* const pose = controller->GetCurrentAnimation();
    ASSERT_NE(pose, nullptr);
    EXPECT_GT(pose->GetLocalClock(), 0.3f) << "the pose ran on as if held";
    Release(158);
    Run(0.5f);
    EXPECT_EQ(controller->GetCurrentTrick(), FreeStyleController::TRICK_NONE);
}

// A trick released in its first half plays back to its start within the fade-back time, one
// released in its second half on to its end.
TEST_F(FreeStyleControllerTest, AReleasedTrickFadesBackToItsNearerEnd) {
    struct Case {
        float heldShare;  // of the trick's duration when the button is let go
        bool forwards;
    };
    const Case cases[] = {{0.3f, false}, {0.6f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldShare);
        controller->ResetPosition(Vector3::ZERO, 0.0f, false);
        RideToTheAir(0.6f);
        ASSERT_EQ(controller->state, FreeStyleController::STATE_AIR);
        Hold(161);
        Step();
        ASSERT_EQ(controller->GetCurrentTrick(), 8);
        const AnimationTracker* const trick = controller->GetCurrentAnimation();
        ASSERT_NE(trick, nullptr);
        while (trick->GetLocalClock() < c.heldShare * trick->GetLocalDuration()) {
            Step();
        }
        Release(161);
        Step();
        const float released = trick->GetLocalClock();
        Run(0.05f);
        ASSERT_EQ(controller->GetCurrentTrick(), 8);
        if (c.forwards) {
            EXPECT_GT(trick->GetLocalClock(), released);
        } else {
            EXPECT_LT(trick->GetLocalClock(), released);
        }
        Run(settings.fadeBackTime);
        EXPECT_EQ(controller->GetCurrentTrick(), FreeStyleController::TRICK_NONE);
    }
}

// A released trick pressed again before it has faded back is held again: it is not aborted
// when the fade-back time is up.
TEST_F(FreeStyleControllerTest, AReleasedTrickPressedAgainIsHeldAgain) {
    RideToTheAir(0.6f);
    ASSERT_EQ(controller->state, FreeStyleController::STATE_AIR);
    Hold(161);
    Run(0.3f);
    ASSERT_EQ(controller->GetCurrentTrick(), 8);
    Release(161);
    Run(0.1f);
    Hold(161);
    Run(settings.fadeBackTime + 0.05f);
    EXPECT_EQ(messages.Count("OnFreeStyleTrickAborted"), 0);
    EXPECT_EQ(controller->GetCurrentTrick(), 8);
}

TEST_F(FreeStyleControllerTest, LandingWithATrickRunningIsACrashWithItsHits) {
    RideToTheAir(0.3f);
    ASSERT_EQ(Active(), "air_00_short");
    Run(A::SHORT_AIR_DURATION - 0.3f);
    Hold(163);
    RunUntilLeaving(FreeStyleController::STATE_AIR);
    ASSERT_EQ(controller->state, FreeStyleController::STATE_LANDING);
    EXPECT_TRUE(controller->crashed);
    EXPECT_EQ(messages.Count("OnCrashed"), 1);
    EXPECT_EQ(Active(), "crash_short");
    EXPECT_EQ(controller->GetCurrentTrick(), FreeStyleController::TRICK_NONE);
    RunUntilLeaving(FreeStyleController::STATE_LANDING);
    EXPECT_EQ(messages.Count("OnFireCrashParticle"), 2);
    EXPECT_EQ(messages.lastData, 2);
    EXPECT_TRUE(controller->IsFinished());
}

// The trick layer of the rider the controller holds: root and camera bone left out, the twelve
// trick trackers on it.
void ExpectTrickLayer(const FreeStyleController& controller, AnimationLayer* layer, const TrackMask* mask) {
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(mask, nullptr);
    const GrannySkeleton* const skeleton = controller.character->GetModel()->GetSkeleton();
    for (const char* bone : {"bindRig1:bjRoot", "bindRig1:bjCamera"}) {
        const int index = skeleton->FindBone(bone, -1);
        ASSERT_GE(index, 0) << bone;
        EXPECT_EQ(mask->GetBoneWeight(index), 0.0f) << bone;
    }
    EXPECT_EQ(mask->GetBoneWeight(skeleton->FindBone("bindRig1:bjHead", -1)), 1.0f);
    EXPECT_EQ(controller.character->GetModel()->GetAnimationLayerCount(), 1) << "a new look keeps the one layer";
    for (int i = 0; i < FreeStyleController::TRICK_COUNT; ++i) {
        ASSERT_NE(controller.trickAnimations[i], nullptr) << i;
        EXPECT_EQ(controller.trickAnimations[i]->GetLayer(), 1);
    }
    EXPECT_EQ(controller.trickLayer, layer);
}

TEST_F(FreeStyleControllerTest, EachRidersTrickLayerLeavesTheRootAndCameraAlone) {
    const auto* const skier = static_cast<const SkiingFreeStyleCharacter*>(controller->character);
    ExpectTrickLayer(*controller, skier->layer, skier->trackMask);

    Ride(SNOWBOARDING_FREESTYLE);
    // Without a logic the rider is a snowboarder.
    FreeStyleController boarding(nullptr, status.get(), prewind.get(), &settings);
    boarding.ResetPosition(Vector3::ZERO, 0.0f, false);
    const auto* const boarder = dynamic_cast<const BoardingFreeStyleCharacter*>(boarding.character);
    ASSERT_NE(boarder, nullptr);
    ExpectTrickLayer(boarding, boarder->layer, boarder->trackMask);
}

TEST(FreeStyleFadeTimeTest, ATurnLoopFadeOfNoTimeIsReportedAndReadAsTheSmallestTime) {
    struct Case {
        const char* text;
        float seconds;
        int warnings;
    };
    const Case cases[] = {{"0.3", 0.3f, 0}, {"0", FreeStyleSettings::MIN_TIME, 1}, {"-2", FreeStyleSettings::MIN_TIME, 1},
                          {"", FreeStyleSettings::MIN_TIME, 1}};
    for (const Case& c : cases) {
        const int before = Debug::Instance()->GetWarningCount();
        EXPECT_EQ(FreeStyleController::ReadFadeTime(c.text), c.seconds) << c.text;
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - before, c.warnings) << c.text;
    }
}

// A landing whose clip fades the turning loop in over no time ("StartBreak:0") reports it and
// brings the loop in at once, at full volume: the fade never divides by nothing.
TEST_F(FreeStyleControllerTest, AClipsTurnLoopFadeOfNoTimeIsReportedAndBringsTheLoopInAtOnce) {
    const std::filesystem::path library = disc.Root() / A::LibraryFile(A::SKIER);
    std::ifstream in(library, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string landingFade = "StartBreak:0.2";
    size_t replaced = 0;
    for (size_t at = text.find(landingFade); at != std::string::npos; at = text.find(landingFade, at), ++replaced) {
        text.replace(at, landingFade.size(), "StartBreak:0");
    }
    ASSERT_GT(replaced, 0u);
    FileTestDisc::WriteHost(library, text);
    // A new attempt dresses the rider anew, which reads the clips again.
    controller->ResetPosition(Vector3::ZERO, 0.0f, false);
    RideToTheAir(0.6f);
    RunUntilLeaving(FreeStyleController::STATE_AIR);
    ASSERT_EQ(controller->state, FreeStyleController::STATE_LANDING);
    ASSERT_NE(controller->breakLoop, nullptr);
    const int warnings = Debug::Instance()->GetWarningCount();
    Run(0.25f);
    EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1);
    EXPECT_TRUE(controller->breakSoundActive);
    EXPECT_EQ(controller->breakLoop->GetVolume(), 1.0f);
}

// Settings set in code bypass the reader's repair: a blend lead-in of 0 on a frame without time
// (the trick's clock still at 0) would blend by 0 / 0.
TEST_F(FreeStyleControllerTest, ABlendLeadInOfZeroOnAFrameWithoutTimeKeepsTheBlendANumber) {
    settings.tricks[0].blendLeadin = 0.0f;
    RideToTheAir(0.6f);
    Hold(161);
    Step();
    ASSERT_EQ(controller->GetCurrentTrick(), 8);
    controller->Update(0.0f);
    EXPECT_FALSE(std::isnan(controller->trickLayer->GetLayeringWeightAll()));
}

// A trick that lasts no longer than its blend lead-out would run its score bar over no time
// (the duration less the lead-out): the trick's start reports it, and on a frame without time
// (the trick's clock still at 0) the bar stays a number.
TEST_F(FreeStyleControllerTest, ATrickNoLongerThanItsBlendLeadOutIsReportedAndKeepsTheBarANumber) {
    settings.tricks[0].blendLeadout = A::TRICK_DURATION;
    RideToTheAir(0.6f);
    const int warnings = Debug::Instance()->GetWarningCount();
    Hold(161);
    Step();
    ASSERT_EQ(controller->GetCurrentTrick(), 8);
    EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1);
    controller->Update(0.0f);
    EXPECT_FALSE(std::isnan(status->GetScoreBarValue()));
}

class FreeStyleRiderDrawTest : public FreeStyleControllerTest {
protected:
    FreeStyleRiderDrawTest() : FreeStyleControllerTest(BuildRiderFaceCounter) {}
    void SetUp() override {
        FreeStyleControllerTest::SetUp();
        // As the freestyle state holds its controller: out of the containers' passes, drawn
        // by the state's own Render.
        controller->SetStatus(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER, true);
    }
};

// The controller draws the rider over its shadow; the element containers leave it, also after a
// new attempt has reset the rider and dressed it again.
TEST_F(FreeStyleRiderDrawTest, OneFrameDrawsTheRiderOnce) {
    Step();
    EXPECT_EQ(RiderHeadsInOneFrame(*controller), 1);
    controller->ResetPosition(Vector3::ZERO, 0.0f, true);
    Step();
    EXPECT_EQ(RiderHeadsInOneFrame(*controller), 1);
}

}  // namespace

// Before the state first updates the rider (the tutorial's frames come before the pre-race
// cutscene) the rider already stands where its idle clip puts it, at the top of the in-run, and
// not in its bind pose at the level's origin, where the default camera looks from: there the
// picture was the inside of the rider's legs. A new attempt puts it back up there at once.
TEST_F(FreeStyleControllerTest, AResetRiderStandsAtTheTopOfTheInRunBeforeItsFirstUpdate) {
    const auto expectAtTheTop = [this] {
        const Vector3 rider = controller->GetPosition();
        EXPECT_NEAR(rider.z, SampleFreeStyle::IN_RUN_START_Z, 1.0f);
        EXPECT_LT(std::fabs(rider.x), 1.0f);
    };
    expectAtTheTop();
    controller->Start();
    Run(A::WINDUP_DURATION / 2);
    ASSERT_GT(controller->GetPosition().z, SampleFreeStyle::IN_RUN_START_Z + 5.0f) << "the wind-up rides down";
    controller->ResetPosition(Vector3::ZERO, 0.0f, true);
    expectAtTheTop();
}

// The in-run is ridden: the wind-up carries the rider down the hill to the kicker's foot, on its
// neutral part and on a prewind direction's part alike; the jump carries on from there.
TEST_F(FreeStyleControllerTest, TheWindupCarriesTheRiderDownTheInRun) {
    for (const bool prewind : {false, true}) {
        SCOPED_TRACE(prewind ? "a prewind direction" : "neutral");
        controller->ResetPosition(Vector3::ZERO, 0.0f, false);
        if (prewind) {
            Hold(FreeStyleInputMapper::ACTION_PREWIND_RIGHT);
        }
        controller->Start();
        Step();
        const Vector3 start = controller->GetPosition();
        Run(A::WINDUP_DURATION / 2);
        const Vector3 middle = controller->GetPosition();
        RunUntilLeaving(FreeStyleController::STATE_RAMP);
        Release(FreeStyleInputMapper::ACTION_PREWIND_RIGHT);
        const Vector3 end = controller->GetPosition();
        EXPECT_GT(middle.z - start.z, 5.0f);
        EXPECT_GT(end.z - middle.z, 5.0f);
        EXPECT_LT(end.y, middle.y) << "down the hill";
        Run(A::JUMP_DURATION / 2);
        EXPECT_GT(controller->GetPosition().z - end.z, 1.0f) << "on up the kicker";
    }
}
