#include "Tools/SampleDisc/SampleFreeStyleAnimations.h"

#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/SampleDisc/SampleCharacter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

// The freestyle libraries and skeletons on a fresh disc, loaded as the freestyle riders load
// them.
class SampleFreeStyleAnimationsTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleFreeStyleAnimations::Write(disc.Root(), error)) << error;
    }
    void TearDown() override {
        system->Exit();
        model.reset();
        GrannyFileSetup::TearDown();
    }
    AnimationLibrary* Load(SampleFreeStyleAnimations::Rider rider) {
        const std::string skeleton = SampleFreeStyleAnimations::SkeletonFile(rider).substr(std::string("common/").size());
        EXPECT_NE(granny->Load(("<CP>/" + skeleton).c_str(), nullptr, 0), nullptr);
        const std::string library = SampleFreeStyleAnimations::LibraryFile(rider).substr(std::string("common/").size());
        system->AddLibrary(("<CP>/" + library).c_str(), "FreeStyle", granny);
        model.reset(granny->GetModelTemplate(SampleCharacter::MODEL_NAME)->InstantiateModel());
        model->SynchronizeAnimationTrackersWithModelTemplate();
        return system->GetLibrary("FreeStyle");
    }
    static std::string Numbered(const char* pattern, int number) {
        char text[64];
        std::snprintf(text, sizeof(text), pattern, number);
        return text;
    }
    static std::set<std::string> Commands(Animation* animation) {
        std::set<std::string> commands;
        for (unsigned int i = 0; animation != nullptr && i < animation->GetSyncPointCount(); ++i) {
            commands.insert(animation->GetSyncPoint(i)->GetData().c_str());
        }
        return commands;
    }

    AnimationSystem* const system = AnimationSystem::Instance();
    std::unique_ptr<GrannyModel> model;
};

// The ride's timing rests on the clips' lengths: the wind-up outlasts the 3 s prewind window
// in every part, a jump takes about a second, a long air outlasts a short one.
TEST_F(SampleFreeStyleAnimationsTest, TheClipsLastAsTheJumpsTimingNeeds) {
    for (const auto rider : {SampleFreeStyleAnimations::SKIER, SampleFreeStyleAnimations::SNOWBOARDER}) {
        const int errors = Debug::Instance()->GetErrorCount();
        AnimationLibrary* const library = Load(rider);
        ASSERT_NE(library, nullptr);
        auto* const windup = library->GetSequence<AnimationGroup>("windup");
        ASSERT_NE(windup, nullptr);
        ASSERT_EQ(windup->GetAnimationSequencePartCount(), SampleFreeStyleAnimations::PREWIND_PARTS);
        EXPECT_FLOAT_EQ(windup->GetAnimationPartWeight(0), 1.0f);
        for (int p = 0; p < SampleFreeStyleAnimations::PREWIND_PARTS; ++p) {
            EXPECT_GT(windup->GetAnimationPart(p)->GetTotalTime(), 3.0f) << p;
            auto* const jump = library->GetSequence<Animation>(Numbered("jump_%i", p).c_str());
            auto* const shortAir = library->GetSequence<Animation>(Numbered("air_0%i_short", p).c_str());
            auto* const longAir = library->GetSequence<Animation>(Numbered("air_0%i_long", p).c_str());
            ASSERT_TRUE(jump != nullptr && shortAir != nullptr && longAir != nullptr) << p;
            EXPECT_NEAR(jump->GetTotalTime(), 1.0f, 0.2f);
            EXPECT_GT(longAir->GetTotalTime(), shortAir->GetTotalTime() + 0.5f);
        }
        for (const char* name : {"preRace00", "warmup_0", "fail_0", "land_short", "land_long", "crash_short",
                                 "crash_long"}) {
            auto* const animation = library->GetSequence<Animation>(name);
            ASSERT_NE(animation, nullptr) << name;
            EXPECT_GT(animation->GetTotalTime(), 0.5f) << name;
        }
        // Every slope rider looks its drive group up when it is built.
        auto* const drive = library->GetSequence<AnimationGroup>("Drive");
        ASSERT_NE(drive, nullptr);
        ASSERT_GT(drive->GetAnimationSequencePartCount(), 0);
        EXPECT_GT(drive->GetAnimationPart(0)->GetTotalTime(), 0.5f);
        EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
        system->Exit();
        model.reset();
        Granny::Instance()->Exit();
        Granny::Instance()->Init();
    }
}

// The controller blends the twelve trick trackers by name on its trick layer, and the trick
// layer's mask leaves the rig's root and camera bone alone: those two must exist, the camera
// hung on the root, so that no trick shakes the view.
TEST_F(SampleFreeStyleAnimationsTest, TheTrickTrackersAndTheRigBonesAreThere) {
    Load(SampleFreeStyleAnimations::SKIER);
    for (int t = 1; t <= SampleFreeStyleAnimations::TRICK_COUNT; ++t) {
        EXPECT_NE(model->GetAnimationTracker(Numbered("trick%02i", t).c_str()), nullptr) << t;
    }
    const GrannySkeleton* const skeleton = model->GetSkeleton();
    ASSERT_NE(skeleton, nullptr);
    const int root = skeleton->FindBone("bindRig1:bjRoot", -1);
    const int camera = skeleton->FindBone("bindRig1:bjCamera", -1);
    // The players take the first bone's travel out of the pose: the root that carries the
    // rider hangs below it.
    ASSERT_GT(root, 0);
    ASSERT_GT(camera, 0);
    // At rest the camera hangs on the root behind (uphill of) and above the rider, who rides
    // towards +z; the view looks along the bone's -z, which must point down the run and down
    // towards the snow.
    Matrix4 rest;
    skeleton->GetBoneMatrix(camera, rest);
    EXPECT_GT(rest.GetTranslation().y, 3.0f);
    EXPECT_LT(rest.GetTranslation().z, -5.0f);
    const Vector3 view = -rest.GetRotation().GetLookVector();
    EXPECT_GT(view.z, 0.9f);
    EXPECT_LT(view.y, -0.2f);
    for (const char* bone : {"bindRig1:bjHead", "bindRig1:bjLeftToes", "bindRig1:bjRightToes", "bindRig1:bjBoard1",
                             "bindRig1:bjCOG", "bindRig1:bjLeftForeArm", "bindRig1:bjRightForeArm"}) {
        EXPECT_GE(skeleton->FindBone(bone, -1), 0) << bone;
    }
}

// The rider faces +z and the sample slope falls towards +z: the in-run's clips carry the root
// down the run, so that the rider rides down the hill with the camera behind, not into it, and
// the pose played shows it.
TEST_F(SampleFreeStyleAnimationsTest, TheRootTravelsDownTheRunTheWayTheRiderFaces) {
    AnimationLibrary* const library = Load(SampleFreeStyleAnimations::SKIER);
    ASSERT_NE(library, nullptr);
    const int root = model->GetSkeleton()->FindBone("bindRig1:bjRoot", -1);
    for (const char* clip : {"windup_0", "jump_0", "air_00_long"}) {
        system->ForceSequence("FreeStyle", clip, model.get());
        AnimationTracker* const tracker = model->GetAnimationTracker(clip);
        ASSERT_NE(tracker, nullptr) << clip;
        tracker->SetLocalClock(tracker->GetLocalDuration());
        model->Update(0.0f);
        Matrix4 end;
        model->GetWorldSpaceBoneMatrix(root, end);
        EXPECT_GT(end.GetTranslation().z, 10.0f) << clip;
        EXPECT_LT(end.GetTranslation().y, -3.0f) << clip;
    }
}

// The commands the controller acts on ride on the main clips' sync points.
TEST_F(SampleFreeStyleAnimationsTest, TheMainClipsCarryTheControllersCommands) {
    AnimationLibrary* const library = Load(SampleFreeStyleAnimations::SNOWBOARDER);
    ASSERT_NE(library, nullptr);
    const struct {
        const char* clip;
        std::set<std::string> commands;
    } cases[] = {
        {"land_long", {"OnFireParticles:LongLand", "StartBreak:0.2", "StopBreak:0.3"}},
        {"land_short", {"OnFireParticles:ShortLand"}},
        {"crash_long", {"CrashHit:1", "CrashHit:2", "CrashHitStar", "NonVerbal:CRASH_3"}},
        {"crash_short", {"CrashHit:1", "CrashHitStar"}},
        {"fail_0", {"VoiceOver:FinishBad"}},
        {"windup_1", {"StartBreak:0.4", "StopBreak:0.4"}},
    };
    for (const auto& [clip, commands] : cases) {
        const std::set<std::string> found = Commands(library->GetSequence<Animation>(clip));
        for (const std::string& command : commands) {
            EXPECT_EQ(found.count(command), 1u) << clip << " " << command;
        }
    }
}

}  // namespace
