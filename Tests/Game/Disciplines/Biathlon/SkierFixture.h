#pragma once
#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonMovementAnimation.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"
#include "Tools/SampleDisc/SampleBiathlonAnimations.h"
#include "Tools/SampleDisc/SampleCharacter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The biathlete of the sample disc with its library, and the sound engine running so that the
// skier's sounds can be heard.
class SkierFixture : public CharacterModelFixture {
protected:
    SkierFixture() : CharacterModelFixture(NoTechnique) {}

    void SetUp() override {
        CharacterModelFixture::SetUp();
        std::string error;
        ASSERT_TRUE(SampleCharacter::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleBiathlonAnimations::Write(disc.Root(), error)) << error;
        SoundEngine::Instance()->Init();
        // Past the minimum time between two plays of a sound.
        SoundEngine::Instance()->Update(1.0f);
        skier = std::make_unique<BiathlonCharacter>();
        skier->SetCustomizationOptions(look);
        ASSERT_NE(skier->animGroups[0], nullptr);
    }
    void TearDown() override {
        skier.reset();
        SoundEngine::Instance()->Exit();
        CharacterModelFixture::TearDown();
    }

    static Technique* NoTechnique(TechniqueManager::TechniqueType) { return nullptr; }

    // One frame as the game runs it: the runtime, the animations, then the skier.
    void Frame(float dt) const {
        Granny::Instance()->Update(dt);
        AnimationSystem::Instance()->Update(dt);
        skier->Update(dt);
    }
    void Run(float seconds, float dt = FRAME) const {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            Frame(dt);
        }
    }
    std::string Active() const {
        const AnimationSequence* const active = skier->GetActiveAnimationSequence();
        return active != nullptr ? active->GetName() : "";
    }
    // The random sound played last, and none from here on.
    static std::string TakeSound() {
        SoundEngine* const engine = SoundEngine::Instance();
        const char* const played = engine->GetLastRandomSfx().c_str();
        const std::string name = played != nullptr ? played : "";
        engine->Clear();
        engine->Update(1.0f);
        return name;
    }
    BiathlonMovementAnimation& Legs() const { return *skier->moveAnimation; }

    static constexpr float FRAME = 0.02f;
    std::unique_ptr<BiathlonCharacter> skier;
};
