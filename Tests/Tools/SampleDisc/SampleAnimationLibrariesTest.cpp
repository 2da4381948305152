/*
 * Writes the showcase character's model, its idle, move and wave animations and the generated
 * library document onto a fresh disc, then loads the model file in the fixture. The test adds the
 * library, instantiates the model and drives it frame by frame through a crossfade, an overlay, a
 * forced sequence and a chain, checking the active sequence at each stage. Warning and error
 * counts are taken before the library is added and compared at the end, so any problem logged
 * while loading, playing or removing fails the test.
 */
#include "Tools/SampleDisc/SampleAnimationLibraries.h"

#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/SampleDisc/SampleCharacter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The showcase character and its library on a fresh disc, played as the showcase plays it.
class SampleAnimationLibrariesTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        PutFile(SampleCharacter::MODEL, SampleCharacter::Model());
        PutFile(SampleCharacter::IDLE, SampleCharacter::Idle());
        PutFile(SampleCharacter::MOVE, SampleCharacter::Move());
        PutFile(SampleAnimationLibraries::WAVE, SampleAnimationLibraries::Wave());
        std::string document;
        std::string error;
        // The document is generated in memory; if generation fails the fixture stops here rather
        // than putting an empty library on the disc.
        ASSERT_TRUE(SampleAnimationLibraries::Library(document, error)) << error;
        Put(SampleAnimationLibraries::LIBRARY, Bytes(document.begin(), document.end()));
        // Loading the model file here makes its template available to the test's InstantiateModel
        // call.
        ASSERT_NE(granny->Load("<CP>/Characters/SampleSkier.gr2", nullptr, 0), nullptr);
    }
    void TearDown() override {
        // The singleton system exits before the model is released, and both go before the base
        // fixture tears down its files.
        system->Exit();
        model.reset();
        GrannyFileSetup::TearDown();
    }
    void PutFile(const char* path, const Gr2ObjectPtr& root) const { Put(path, Write(root)); }
    // Each frame advances the model first and the animation system second, by the same dt.
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            model->Update(dt);
            system->Update(dt);
        }
    }
    // The active sequence is dereferenced without a check, so this is only called once a sequence
    // has been played.
    const char* Active() const { return system->GetActiveSequence(model.get())->GetName(); }

    AnimationSystem* const system = AnimationSystem::Instance();
    std::unique_ptr<GrannyModel> model;
};

TEST_F(SampleAnimationLibrariesTest, ShowcaseLibraryLoadsCleanAndPlaysEveryKind) {
    const int warnings = Debug::Instance()->GetWarningCount();
    const int errors = Debug::Instance()->GetErrorCount();
    system->AddLibrary("<CP>/Characters/Libraries/Showcase.xml", "Showcase", granny);
    model.reset(granny->GetModelTemplate(SampleCharacter::MODEL_NAME)->InstantiateModel());
    model->SynchronizeAnimationTrackersWithModelTemplate();
    AnimationLibrary* library = system->GetLibrary("Showcase");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetSequenceCount(), 4u);
    EXPECT_EQ(library->GetTransitionCount(), 4u);

    system->PlaySequence("Showcase", "Idle", model.get());
    // Ten frames of 0.1 give one second of Idle before the switch.
    Frames(10, 0.1f);
    system->PlaySequence("Showcase", "Move", model.get());
    // Going from Idle to Move passes through the library's crossfade; half a second later Move
    // alone is active.
    EXPECT_STREQ(Active(), "crossfade_Idle_Move");
    Frames(5, 0.1f);
    EXPECT_STREQ(Active(), "Move");
    system->StartOverlayAnimation("Showcase", "Wave", model.get(), 0.5f);
    // The overlay fades in over 0.5 s; six frames give 0.6 s, so its weight has reached full.
    Frames(6, 0.1f);
    EXPECT_FLOAT_EQ(model->GetAnimationTracker("Wave")->GetWeight(), 1.0f);
    system->StopOverlayAnimation("Showcase", "Wave", model.get(), 0.0f);
    // Stopping with no fade and forcing Stroll jumps straight to it, without a transition.
    system->ForceSequence("Showcase", "Stroll", model.get());
    Frames(5, 0.1f);
    system->PlaySequence("Showcase", "Idle", model.get());
    EXPECT_STREQ(Active(), "chain_Stroll_Idle");
    Frames(30, 0.1f);
    EXPECT_STREQ(Active(), "Idle");
    EXPECT_TRUE(model->GetAnimationTracker("Idle")->IsActive());
    EXPECT_FALSE(model->GetAnimationTracker("Wave")->IsActive());
    // The library is removed before the counts are compared, so anything logged on removal counts
    // as well.
    system->RemoveLibrary("Showcase");
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
}

}  // namespace
