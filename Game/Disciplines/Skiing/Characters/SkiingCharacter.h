#pragma once
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"

// The alpine skier of the slalom, super-G and downhill.
class SkiingCharacter : public SkiingBaseCharacter {
public:
    static constexpr const char* LIBRARY = "<CP>\\Characters\\Libraries\\Skiing.xml";
    static constexpr int TRICK_COUNT = 5;

    SkiingCharacter();
    ~SkiingCharacter() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Reset() override;
    void SetCustomizationOptions(const CustomizationOptions& options) override;
    std::vector<String> SequencesToMoveOn() const override;

    // Kept in the settings, read and written, though the races use neither.
    float trickSpeeds[TRICK_COUNT] = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
    int trickScores[TRICK_COUNT] = {100, 100, 100, 100, 100};

private:
    void UpdatePose();
};
