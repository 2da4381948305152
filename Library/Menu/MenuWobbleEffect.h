#pragma once
#include "Library/Menu/MenuScalingEffect.h"

// One swing of an item's scale: out from scaleStart to scaleTarget in the first half of
// scaleTime and back in the second, after which it is finished. Once started it always swings
// all the way back; ending it changes nothing.
class MenuWobbleEffect : public MenuScalingEffect {
public:
    MenuWobbleEffect() = default;

    // Section "MenuWobbleEffect": "ScaleStart", "ScaleTarget", "ScaleTime".
    void Serialize(Serializer* serializer, const char* section) override;

    void End() override;
    void Update(float deltaTime) override;
    MenuEffect* Clone() const override;

private:
    MenuWobbleEffect(const MenuWobbleEffect& other) = default;
};
