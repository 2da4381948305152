#pragma once
#include "Game/Hud/HudItem.h"
#include "Library/Math/Vector2.h"

class MenuText;

// The race timer on the "Timer" item's "Time" text, in the localised format of text 20500,
// and the checkpoint flash: the time at a checkpoint slides out from under the timer's panel to
// below the top centre while it fades in (1 s), stays (3 s), and slides back while it fades out
// (1 s).
class HudTimer : public HudItem {
public:
    enum TriggerType : int {
        TRIGGER_NEUTRAL = 0,
        TRIGGER_POSITIVE = 1,
        TRIGGER_NEGATIVE = 2,
    };

    // "*minutes*" and "*seconds*" stand for the time's parts.
    static constexpr int TIME_TEXT = 20500;
    // The checkpoint formats, one per trigger type from this id on, each taking minutes,
    // seconds and hundredths.
    static constexpr int CHECKPOINT_TEXT = 20501;
    // Room for the texts the timer writes every frame.
    static constexpr unsigned int TEXT_ROOM = 127;

    HudTimer(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;
    void Render2d() override;

    void SetTime(float t);
    // Accepted and ignored: the timer shows no best time.
    void SetBestTime(float t);
    // Flashes the time the clock shows now.
    void TriggerCheckPoint(TriggerType type) { TriggerCheckPoint(type, timeValue); }
    // Flashes the given time: the one the split was judged on, which may be newer than the
    // clock's last drawn time.
    void TriggerCheckPoint(TriggerType type, float time);
    // A new run of the race ends the flash of the last one.
    void HideCheckPoint() { isCheckPointDisplayed = false; }

    float GetTime() const { return timeValue; }
    bool IsCheckPointDisplayed() const { return isCheckPointDisplayed; }
    float GetCheckPointTimer() const { return checkPointTimer; }
    float GetCheckPointTimeValue() const { return checkPointTimeValue; }
    const String& GetCheckPointTime() const { return checkPointTime; }
    // The flash's place, scale and opacity at its current time (as drawn).
    void GetCheckPointLook(Vector2& position, float& scale, float& alpha) const;

private:
    float FlashLength() const { return checkPointFadeInTime + checkPointStayTime + checkPointFadeOutTime; }
    Vector2 StartPosition() const;

    MenuText* timeItem;
    MenuText* scoreItem;
    int player = 0;
    float timeValue = 0.0f;
    float bestTimeValue = 0.0f;
    float checkPointTimeValue = 0.0f;
    bool isCheckPointDisplayed = false;
    float checkPointTimer = 0.0f;
    float checkPointFadeInTime = 1.0f;
    float checkPointStayTime = 3.0f;
    float checkPointFadeOutTime = 1.0f;
    Vector2 checkPointStartPos;
    Vector2 checkPointTargetPos;
    String checkPointTime;
    float checkPointStartScale = 0.8f;
    // Half the split's width as it starts to slide out.
    float checkPointStartHalfWidth = 0.0f;
    float checkPointTargetScale = 1.0f;
};
