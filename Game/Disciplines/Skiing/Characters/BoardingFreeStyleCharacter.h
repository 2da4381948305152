#pragma once
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"

class AnimationLayer;
class TrackMask;

// The freestyle snowboarder: the freestyle model, the freestyle library, and the layer on which
// the jump's controller blends the trick animations. Its settings are those of any character:
// the lean and speed easing of the race riders keep their defaults.
class BoardingFreeStyleCharacter : public SkiingBaseCharacter {
public:
    static constexpr const char* LIBRARY = "<CP>\\Characters\\Libraries\\SnowboardFreeStyle.xml";

    BoardingFreeStyleCharacter();
    ~BoardingFreeStyleCharacter() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    // No drive animation starts: the jump's controller chooses every animation.
    void Reset() override;
    void SetCustomizationOptions(const CustomizationOptions& options) override;

    // Owned by the layer.
    TrackMask* trackMask = nullptr;
    // Owned by the model.
    AnimationLayer* layer = nullptr;
};
