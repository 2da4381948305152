#pragma once
#include "Library/Menu/MenuScalingEffect.h"

// Scales an item and its sub-tree about its centre from scaleStart to scaleTarget in scaleTime
// seconds, and back again when ended.
class MenuScaleEffect : public MenuScalingEffect {
public:
    MenuScaleEffect() = default;

    // Section "MenuScaleEffect": "ScaleStart", "ScaleTarget", "ScaleTime".
    void Serialize(Serializer* serializer, const char* section) override;

    void Update(float deltaTime) override;
    MenuEffect* Clone() const override;

protected:
    MenuScaleEffect(const MenuScaleEffect& other) = default;
};
