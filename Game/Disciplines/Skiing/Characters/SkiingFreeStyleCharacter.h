#pragma once
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"

class AnimationLayer;
class TrackMask;

// The freestyle skier: the freestyle model without poles, the freestyle library, and the layer
// on which the jump's controller blends the trick animations.
class SkiingFreeStyleCharacter : public SkiingBaseCharacter {
public:
    static constexpr const char* LIBRARY = "<CP>\\Characters\\Libraries\\SkiingFreeStyle.xml";

    SkiingFreeStyleCharacter();
    ~SkiingFreeStyleCharacter() override = default;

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
