#pragma once
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"
#include "Tools/SampleDisc/SampleRiderAnimations.h"

#include <gtest/gtest.h>

#include <string>

// The riders' character sets and animation libraries of the sample disc on a test disc, an
// event to ride in, and the sound engine running so that the riders' sounds can be heard.
class RiderFixture : public CharacterModelFixture {
protected:
    // The techniques draw nothing unless a test brings its own recorders.
    explicit RiderFixture(TechniqueManager::ShaderBuilder techniques = NoTechniques)
        : CharacterModelFixture(techniques) {}

    void SetUp() override {
        CharacterModelFixture::SetUp();
        std::string error;
        ASSERT_TRUE(SampleRiderAnimations::Write(disc.Root(), error)) << error;
        SoundEngine::Instance()->Init();
        // Past the riders' minimum time between two plays of a sound.
        SoundEngine::Instance()->Update(1.0f);
    }
    void TearDown() override {
        EventLogic::Instance()->SetCurrentEvent(nullptr);
        SoundEngine::Instance()->Exit();
        CharacterModelFixture::TearDown();
    }

    void Ride(CompetitionType competition) {
        event.competitionType = competition;
        event.disciplineType = DisciplineEvent::DiscplineOfCompetition(competition);
        EventLogic::Instance()->SetCurrentEvent(&event);
    }

    // One frame as the game runs it: the runtime, the animations, then the rider.
    static void Frame(SkiingBaseCharacter& rider, float dt) {
        Granny::Instance()->Update(dt);
        AnimationSystem::Instance()->Update(dt);
        rider.Update(dt);
    }
    // Frames of dt until the active animation changes or the time runs out.
    static void RunUntilChange(SkiingBaseCharacter& rider, float dt, float limit) {
        const std::string before = Active(rider);
        for (float t = 0.0f; t < limit && Active(rider) == before; t += dt) {
            Frame(rider, dt);
        }
    }
    // The animation under way ends and the rider rides on.
    static void ExpectDrivingAfterIt(SkiingBaseCharacter& rider) {
        RunUntilChange(rider, 0.05f, 2.0f);
        EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_DRIVE);
        EXPECT_EQ(Active(rider), "Drive");
    }
    static std::string Active(const SkiingBaseCharacter& rider) {
        const AnimationSequence* const active = rider.GetActiveAnimationSequence();
        return active != nullptr ? active->GetName() : "";
    }
    // The random sound played last, and none from here on.
    static std::string TakeSound() {
        SoundEngine* const engine = SoundEngine::Instance();
        const std::string played = engine->GetLastRandomSfx().c_str() != nullptr ? engine->GetLastRandomSfx().c_str() : "";
        engine->Clear();
        engine->Update(1.0f);
        return played;
    }

    DisciplineEvent event;

private:
    static Technique* NoTechniques(TechniqueManager::TechniqueType) { return nullptr; }
};
