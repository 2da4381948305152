/*
 * Drives a player's panel: it forwards customisation and boost values to the panel item and draws
 * a boost text beside it. AddBoostText starts the text's time, Update runs that time down to zero,
 * and Render2d draws the text every frame with an alpha and offset derived from what remains.
 * Without a panel item the forwarding calls do nothing and the text sits at the origin.
 */
#include "Game/Hud/HudPlayer.h"

#include "Game/Hud/Hud.h"
#include "Game/Hud/MenuPlayerItem.h"
#include "Library/Math/Math.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

constexpr unsigned int CHEER_ROOM = 63;

}  // namespace

HudPlayer::HudPlayer(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), playerItem(ItemAs<MenuPlayerItem>()) {
    // Asks the panel to record its drawn screen rectangle, which GetBoostTextLook reads.
    if (playerItem != nullptr) {
        // The cheer is placed beside the panel as it was drawn.
        playerItem->calculateScreenRect = true;
    }
    ReserveRoom(shown, CHEER_ROOM);
}

void HudPlayer::Update(float deltaTime) { boostTime = std::max(0.0f, boostTime - BOOST_TEXT_SPEED * deltaTime); }

void HudPlayer::GetBoostTextLook(Vector2& position, float& alpha) const {
    const FRect r = playerItem != nullptr ? playerItem->screenRect : FRect();
    // The alpha stays at 1 while two or more units of time remain and fades over the last two,
    // while the text slides in towards the panel's right edge, vertically at the panel's middle
    // less ten.
    alpha = Math::Clamp(0.5f * boostTime, 0.0f, 1.0f);
    position = Vector2(r.x + r.width + BOOST_TEXT_SLIDE * alpha, r.y + 0.5f * r.height - 10.0f);
}

// Drawn every frame, transparent while no boost is pending.
void HudPlayer::Render2d() {
    Vector2 position;
    float alpha = 0.0f;
    GetBoostTextLook(position, alpha);
    shown = TextManager::Instance()->GetText(BOOST_TEXT, 0);
    Hud::RenderHudText(shown, position, Align2d::ANCHOR_NONE, Hud::TC_POSITIVE, 1.0f, alpha);
}

void HudPlayer::SetCustomizationOptions(const CustomizationOptions& options) {
    if (playerItem != nullptr) {
        playerItem->SetCustomizationOptions(options);
    }
}

void HudPlayer::SetBoostValue(float value, bool direct) {
    if (playerItem != nullptr) {
        // Values outside 0 to 1 are clamped before reaching the gauge.
        playerItem->SetGaugeValue(Math::Clamp(value, 0.0f, 1.0f), direct);
    }
}

void HudPlayer::AddBoostText(float value) {
    boostTime = BOOST_TEXT_TIME;
    boostValue = value;
}

// Hides the text at once but keeps the stored value, unlike ResetBoost, which also clears the
// value and the panel's boost.
void HudPlayer::ResetBoostText() { boostTime = 0.0f; }

void HudPlayer::ResetBoost() {
    boostTime = 0.0f;
    boostValue = 0.0f;
    if (playerItem != nullptr) {
        playerItem->ResetBoost();
    }
}

void HudPlayer::ShowBoostBar(bool show) {
    if (playerItem != nullptr) {
        playerItem->ShowBoostBar(show);
    }
}
