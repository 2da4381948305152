#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Vector2.h"

// The freestyle jump's tunables: how the eight held poses and the four animated tricks score
// and play, when the drive loop fades in, the crowd's score ranges and the factor a prewind on
// target gives every point of its round. The freestyle state owns it; the rider controller and
// the board mapper read it.
//
// Several values divide a time or a score: a value of 0 or less read from a file (or NaN) is
// reported and replaced by the smallest value that still means something, so no division by it
// yields NaN or an endless loop.
class FreeStyleSettings : public Object {
public:
    static constexpr const char* CLASS_NAME = "FreeStyleSettings";
    static constexpr int POSE_COUNT = 8;
    static constexpr int TRICK_COUNT = 4;
    static constexpr int SHORTCUT_COUNT = POSE_COUNT + TRICK_COUNT;
    static constexpr int AUDIENCE_LEVELS = 2;
    // The shortest time (seconds) a divided time is read as.
    static constexpr float MIN_TIME = 0.001f;
    // The smallest crowd reference score.
    static constexpr float MIN_REFERENCE_POINTS = 1.0f;

    // The button shortcut of each trick; it names the trick's settings section.
    static const char* const TRICK_SHORTCUTS[SHORTCUT_COUNT];

    struct PoseInfo {
        float pointsPerUnit = 10.0f;
        // Seconds of holding at full points; the overtime is counted in these.
        float fullTime = 2.0f;
        float dropPerUnit = 1.0f;
        int textId = 0;
        float speed = 4.0f;
        // Seconds between two point awards.
        float tick = 0.01f;
    };
    struct TrickInfo {
        float trickPoints = 100.0f;
        int textId = 0;
        float leadin = 0.5f;
        float leadout = 0.5f;
        float speed = 1.0f;
        float blendLeadin = 0.25f;
        float blendLeadout = 0.25f;
    };
    // What one pose tick awards and takes.
    struct PoseTick {
        int gain;
        int drop;
    };

    FreeStyleSettings();
    ~FreeStyleSettings() override;

    void Serialize(Serializer* serializer, const char* name) override;

    // Pose 0..7.
    const PoseInfo& GetPoseInfo(int trick) const;
    // Animated trick 8..11.
    const TrickInfo& GetTrickInfo(int trick) const;
    float GetAnmiationSpeed(int trick) const;
    const Vector2& GetAudienceThreshold(int i) const { return audienceThresholds[i]; }
    // The largest audience threshold; never below MIN_REFERENCE_POINTS.
    float GetHighestThreshold() const;
    // The points of a tick of the pose falling heldTime seconds into holding it: full points up
    // to fullTime, then dropPerUnit less for every fullTime of overtime; both scaled by factor.
    static PoseTick TickPoints(const PoseInfo& info, float heldTime, float factor);

    PoseInfo poses[POSE_COUNT];
    TrickInfo tricks[TRICK_COUNT];
    float driveLoopStart = 1.7f;
    float driveLoopFade = 0.8f;
    float fadeBackTime = 0.5f;
    float minInputTime = 0.4f;
    int cheerThreshold = 0;
    Vector2 audienceThresholds[AUDIENCE_LEVELS];
    float prewindMulitplicator = 1.2f;

private:
    void SerializePose(Serializer* serializer, const char* name, int pose);
    void SerializeTrick(Serializer* serializer, const char* name, int trick);
    // Reports and replaces every divided value that is 0 or less.
    void RepairDivisors();
    float LargestThreshold() const;
};
