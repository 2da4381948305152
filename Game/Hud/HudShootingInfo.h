#pragma once
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudItem.h"

// The shooting range's messages: hit, miss with its time penalty, reload. Each shows for one
// second, fading in over 0.2 s and out over the rest, drawn as HUD texts above the centre.
class HudShootingInfo : public HudItem {
public:
    enum MessageType : int {
        MT_HIT = 0,
        MT_MISS = 1,
        MT_RELOAD = 2,
        MT_COUNT = 3,
    };

    static constexpr int TEXT_HIT = 50000;
    static constexpr int TEXT_MISS = 50001;
    static constexpr int TEXT_RELOAD = 50002;
    // With "%time%" for the penalty.
    static constexpr int TEXT_PENALTY = 50024;
    static constexpr float SHOW_TIME = 1.0f;
    static constexpr float FADE_IN = 0.2f;
    static constexpr float FADE_OUT = 0.8f;

    HudShootingInfo(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;
    // Only while the element is shown and a message lasts.
    void Render2d() override;

    void ShowHit();
    void ShowMiss(int penalty);
    void ShowReload();

    // The message's opacity at the current time: in over 0.2 s, out over 0.8 s.
    float MessageAlpha() const;
    // The message of the current type and its colour.
    const char* MessageText() const;
    Hud::TextColor MessageColor() const;
    // Text 50024 with the penalty in place of "%time%".
    const String& PenaltyLine() const { return penaltyLine; }

    float timer = 100.0f;
    int timePenalty = 0;
    MessageType type = MT_COUNT;

private:
    void Show(MessageType shown);

    // Kept between frames, so that drawing them allocates nothing.
    String message;
    String penaltyLine;
};
