#pragma once
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"

class AudioStream;
class SoundAudience;

// The logic of the freestyle jump competitions: it makes the freestyle rider of the
// competition and drives the crowd. A steady ambient crowd plays under everything; the two
// excitement loops follow the player's points relative to a reference score and fall silent
// on a crash.
class FreeStyleLogic : public BaseLogic {
public:
    // Of a fixed width, so that a mode no rider is made for is a value the switch can refuse.
    enum Modes : int { MODE_SKIING = 0, MODE_BOARDING = 1 };

    static constexpr const char* AMBIENT_STREAM = "STRM_AMB_CURLING_LOOP";
    // The reference score until the settings give one.
    static constexpr int DEFAULT_REFERENCE_POINTS = 6000;

    explicit FreeStyleLogic(DisciplineState* state);
    ~FreeStyleLogic() override;

    void Reset() override;
    // A skier's or a snowboarder's freestyle rider by the mode; null for any other mode.
    SkiingBaseCharacter* CreateCharacter() override;
    void Update(float deltaTime) override;

    void SetPoints(int newPoints);
    void SetCrashed(bool isCrashed);
    // A reference of 0 or less would divide the excitement by nothing: it is reported and
    // read as 1 point.
    void SetReferencePoints(int reference);
    // The excitement band of crowd loop i, given in points.
    void SetAudienceThreshold(int index, int low, int high);
    void MuteAudience(bool mute);
    void SetAudienceVolume(float volume);

    // The excitement the crowd follows, 0..1.
    float GetExcitement() const { return excitement; }

    int points = 0;
    int refPoints = DEFAULT_REFERENCE_POINTS;
    Modes mode = MODE_SKIING;
    bool crashed = false;
    AudioStream* audienceBase = nullptr;
    SoundAudience* audience = nullptr;
    bool audienceMuted = false;
    float audienceVolume = 0.0f;

private:
    void SetExcitement(float value);
    float excitement = 0.0f;
};
