#pragma once
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"

// The sled rider of the obstacle race: moved by its animations' root motion as well, always
// jumps the passive way, and bounces off obstacles.
class SleddingCharacter : public SkiingBaseCharacter {
public:
    static constexpr const char* LIBRARY = "<CP>\\Characters\\Libraries\\Sledding.xml";

    SleddingCharacter();
    ~SleddingCharacter() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Reset() override;
    void SetCustomizationOptions(const CustomizationOptions& options) override;
    std::vector<String> SequencesToMoveOn() const override;
    void StartJump(JumpType type) override;
    void Land() override;
    void Bounce(float) override;
    void Hop() override {}

private:
    void ApplyRootMotion();
    void UpdatePose();
};
