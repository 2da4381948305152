#pragma once
#include "Game/Hud/HudItem.h"

class CustomizationOptions;
class MenuPlayerItem;

// The player panel on the "PlayerHud" item: the portrait, the boost gauge and, after a boost,
// the boost cheer sliding in beside the panel and fading within two thirds of a second.
class HudPlayer : public HudItem {
public:
    static constexpr int BOOST_TEXT = 31008;
    // The cheer's time when it starts; it runs down at three a second and the cheer's opacity
    // is half of it.
    static constexpr float BOOST_TEXT_TIME = 2.0f;
    static constexpr float BOOST_TEXT_SPEED = 3.0f;
    // How far right of the panel the cheer starts.
    static constexpr float BOOST_TEXT_SLIDE = 100.0f;

    HudPlayer(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;
    void Render2d() override;

    void SetCustomizationOptions(const CustomizationOptions& options);
    // Clamped to 0 … 1; direct sets the shown gauge at once.
    void SetBoostValue(float value, bool direct);
    void AddBoostText(float value);
    void ResetBoostText();
    void ResetBoost();
    void ShowBoostBar(bool show);

    float GetBoostTime() const { return boostTime; }
    // The cheer's place and opacity as drawn this frame.
    void GetBoostTextLook(Vector2& position, float& alpha) const;

private:
    float boostTime = 0.0f;
    float boostValue = 0.0f;
    MenuPlayerItem* playerItem;
    // The cheer as drawn, with room kept from frame to frame.
    String shown;
};
