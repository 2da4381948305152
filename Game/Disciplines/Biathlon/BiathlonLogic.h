#pragma once
#include "Game/Hud/Hud.h"
#include "Library/Base/Object.h"
#include "Library/Math/Vector3.h"

#include <vector>

class BiathlonCharacter;
class BiathlonCourse;
class BiathlonShootingArea;
class Cast;
class DisciplineState;
class HudIngameTutorial;
class String;

// The race's bookkeeping: the time with its penalties, the skier's progress, which range comes
// next and whether the skier has stopped at it; and the in-game texts and tutorial slides that
// the controllers ask for.
class BiathlonLogic {
public:
    // The race's tunables, read from the discipline's settings.
    class Settings : public Object {
    public:
        void Serialize(Serializer* serializer, const char* name) override;

        static constexpr float DEFAULT_MAX_SPEED = 12.0f;

        // Seconds per miss.
        float shootTimePenalty = 2.0f;
        // The factor on the exhaustion after a range.
        float regenerationAfterShooting = 0.7f;
        // Distance units per second at speed 1.
        float maxSpeed = DEFAULT_MAX_SPEED;
    };

    static constexpr const char* SETTINGS_MEMBER = "BiathlonSettings";
    // Where in-game texts rise, below the top centre.
    static constexpr float INGAME_TEXT_Y = 200.0f;
    static constexpr float SLIDE_TIME = 5.0f;

    // None is owned; any may be null (the logic then leaves out what needs it).
    BiathlonLogic(DisciplineState* state, BiathlonCharacter* character, BiathlonCourse* course);
    virtual ~BiathlonLogic() = default;
    BiathlonLogic(const BiathlonLogic&) = delete;
    BiathlonLogic& operator=(const BiathlonLogic&) = delete;

    void Init() {}
    void AddSettingsToCast(Cast* cast);
    void Reset();
    void Update(float deltaTime);
    bool CheckFinishCondition() const { return progress >= 1.0f; }
    // A range before the next one is ignored.
    void ReachShootingEvent(int index);
    // Whether the skier stopped at the range; answering clears it.
    bool ShootingEventReached();
    // The next range's position; the origin while the state has no such range.
    Vector3 GetShootingAreaPosition() const;
    void AddWrongShoot();
    void AddNeutralIngameText(const String& message) const;
    void AddPositiveIngameText(const String& message) const;
    void ShowSlidingInfo() const;
    void ShowBalacingInfo() const;
    void ShowReloadInfo() const;
    void ShowShootingInfo() const;
    void ShowSprintingInfo() const;
    void HideTutorialInfo() const;

    float timer = 0.0f;
    float penaltyTime = 0.0f;
    float progress = 0.0f;
    int shootingEvent = 0;
    bool shootingEventReached = false;
    // Not owned.
    DisciplineState* state;
    BiathlonCharacter* character;
    BiathlonCourse* course;
    // The state's tutorial item and its ranges in order, set by the state; not owned.
    HudIngameTutorial* tutorial = nullptr;
    const std::vector<BiathlonShootingArea*>* shootingAreas = nullptr;
    Settings settings;

private:
    void AddIngameText(const String& message, Hud::TextColor color) const;
    void ShowSlide(int slide, float time) const;
    bool IsBalanceBoardUsed() const;
};
