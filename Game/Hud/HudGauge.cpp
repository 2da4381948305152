#include "Game/Hud/HudGauge.h"

#include "Library/Math/Math.h"
#include "Library/Menu/MenuGauge.h"

HudGauge::HudGauge(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), menuGauge(ItemAs<MenuGauge>()) {}

void HudGauge::SetValue(float value) {
    if (menuGauge == nullptr) {
        return;
    }
    // Far beyond the gauge's bounds, so that any share converts without overflow before the
    // gauge clamps it.
    // Not a number counts as none.
    const float percent = value == value ? Math::Clamp(100.0f * value, -1.0e6f, 1.0e6f) : 0.0f;
    menuGauge->SetValue(static_cast<int>(percent));
}
