#pragma once
#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingCharacter.h"
#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/GameElements/GameElement.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"
#include "Tools/SampleDisc/SampleCurlingAnimations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The curlers' character set and libraries of the sample disc on a test disc, the default
// settings, and a computer opponent on the blue side.
class CurlerFixture : public CharacterModelFixture {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    CurlerFixture() : CharacterModelFixture(NoTechniques) {}

    void SetUp() override {
        CharacterModelFixture::SetUp();
        std::string error;
        ASSERT_TRUE(SampleCurlingAnimations::Write(disc.Root(), error)) << error;
    }

    std::unique_ptr<CurlingCharacter> MakeCurler(int index) {
        auto curler = std::make_unique<CurlingCharacter>(index);
        curler->SetCustomizationOptions(look);
        return curler;
    }

    // One frame as the game runs it: the runtime, the animations, then the element.
    static void Frame(GameElement& element, float dt = FRAME) {
        Granny::Instance()->Update(dt);
        AnimationSystem::Instance()->Update(dt);
        element.Update(dt);
    }
    static std::string Active(const CurlingCharacter& curler) {
        const AnimationSequence* const active = curler.GetActiveAnimationSequence();
        return active != nullptr ? active->GetName() : "";
    }

    CurlingSettings settings;
    CurlingPhysics physics{&settings};
    CurlingAi ai{TEAM_B, &settings, &physics};

private:
    static Technique* NoTechniques(TechniqueManager::TechniqueType) { return nullptr; }
};
