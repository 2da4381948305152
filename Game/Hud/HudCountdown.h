#pragma once
#include "Game/Hud/HudItem.h"
#include "Library/Util/Color.h"

class MenuText;

// The start countdown: 3, 2, 1, each number growing and fading in over its second with a
// beep, then the start word for two seconds after zero ("power start" when the rider's start
// qualified). The numbers are drawn as HUD texts; the "Counter" text of the item stays empty.
class HudCountdown : public HudItem {
public:
    static constexpr const char* COUNT_SOUND = "WSD_COUNT";
    static constexpr const char* END_SOUND = "WSD_COUNT_END";
    static constexpr int START_TEXT = 30001;
    static constexpr int POWER_START_TEXT = 31102;
    // The start word shows until the time reaches minus this.
    static constexpr float START_WORD_TIME = 2.0f;
    // Where the count is drawn, from the screen's centre.
    static constexpr float POSITION_Y = -200.0f;

    HudCountdown(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;
    void Render2d() override;

    void Start(float time);
    void Stop();

    bool IsActive() const { return active; }
    float GetTime() const { return timeValue; }
    const Color& GetColor() const { return color; }

    // Set by the discipline while the start qualifies as a power start; Start clears it.
    bool powerStart = false;

private:
    void PlayPassedSound(float deltaTime) const;
    void RenderCount() const;
    void RenderStartWord() const;

    bool active = false;
    MenuText* timerItem;
    float timeValue = 0.0f;
    Color color;
    // The text drawn this frame, with room kept from frame to frame.
    mutable String shown;
};
