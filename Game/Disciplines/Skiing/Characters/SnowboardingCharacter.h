#pragma once
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"

// The snowboarder of the slalom, super-G and downhill; the slalom rides its own drive group.
class SnowboardingCharacter : public SkiingBaseCharacter {
public:
    static constexpr const char* LIBRARY = "<CP>\\Characters\\Libraries\\Snowboarding.xml";

    SnowboardingCharacter();
    ~SnowboardingCharacter() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Reset() override;
    void SetCustomizationOptions(const CustomizationOptions& options) override;
    std::vector<String> SequencesToMoveOn() const override;
    // The board's position once its bone is known, the element's before.
    Vector3 GetCenterPosition() const override;

    int boardBoneIndex = -1;

private:
    void UpdatePose();
};
