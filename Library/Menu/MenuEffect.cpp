#include "Library/Menu/MenuEffect.h"

#include "Library/Menu/MenuTraversalState.h"

#include <cmath>

namespace {

// The speed of a value that is to arrive at once: far beyond any menu's range per frame.
constexpr float INSTANT_SPEED = 100000000.0f;

}  // namespace

MenuEffect::MenuEffect(const MenuEffect& other) : Object(), isDynamic(other.isDynamic) {}

void MenuEffect::SetParams(const String&) {}

void MenuEffect::CloneChildrenFrom(const MenuEffect&) {}

bool MenuEffect::AddChildEffect(MenuEffect*) {
    return false;
}

Vector2 MenuEffect::GetItemCentre(const MenuTraversalState* state) {
    const MenuRect rect = state->GetLastItemRect();
    return Vector2(rect.rect.x + 0.5f * rect.rect.width, rect.rect.y + 0.5f * rect.rect.height);
}

bool MenuEffect::Advance(float* value, float start, float target, float time, float direction, float deltaTime) {
    const bool forward = direction > 0.0f;
    if (start == target) {
        *value = forward ? target : start;
        return true;
    }
    const float sign = target > start ? 1.0f : -1.0f;
    const float speed = time != 0.0f ? std::fabs(target - start) / time : INSTANT_SPEED;
    const float next = *value + direction * sign * speed * deltaTime;
    const float end = forward ? target : start;
    // Past the end in the direction of travel: forward travels towards the target's side,
    // backward towards the start's.
    const float travel = forward ? sign : -sign;
    if ((next - end) * travel >= 0.0f) {
        *value = end;
        return true;
    }
    *value = next;
    return false;
}
