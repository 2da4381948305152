#pragma once
#include "Game/Hud/HudItem.h"
#include "Library/Util/FRect.h"

class MenuImage;

// The biathlete's heart: it beats in double beats, the second at half size, faster, louder and
// larger the higher the heart rate (0 at rest, 1 at the limit). Below half the rate the beats
// are silent.
class HudPulseIndicator : public HudItem {
public:
    static constexpr const char* FIRST_BEAT_SOUND = "WSD_HEART_BEAT_A";
    static constexpr const char* SECOND_BEAT_SOUND = "WSD_HEART_BEAT_B";

    HudPulseIndicator(MenuItem* item, const String& name, bool dynamic);

    // Only while the element is shown.
    void Update(float deltaTime) override;
    // Held within 0..1.
    void SetHeartbeat(float value);

    // The seconds from one beat to the next: after the first beat of a pair (second false)
    // or after the second (second true).
    float BeatInterval(bool second) const;
    // The volume of the beats at the current rate.
    float BeatVolume() const;

    MenuImage* heart;
    float heartbeat = 0.0f;
    float timer = 0.0f;
    float minHeartbeat = 0.25f;
    // 1 between the first and the second beat of a pair.
    int heartCounter = 0;
    // The heart's rectangle as loaded, scaled about its centre by the pulse.
    FRect rect;
};
