#pragma once
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/AnimationSystem/ReportedNames.h"

#include <vector>

class AnimationTracker;
class GrannyScene;
class XmlNode;

// One stored animation played on models through their trackers of it, with a playback mode,
// a speed and timed sync points.
//
// The trackers are kept one per model: playing again on a model it already drives adds
// nothing, a model without a tracker of the animation adds nothing, and a model being
// destroyed takes its tracker with it (ForgetModel), so the clock is always read from a live
// tracker.
class Animation : public AnimationSequence {
public:
    enum PlaybackMode { PBM_FORWARD = 0, PBM_BACKWARD = 1, PBM_LOOP = 2, PBM_BACKWARD_LOOP = 3 };

    explicit Animation(AnimationLibrary* library);
    ~Animation() override;

    void Create(XmlNode* node, GrannyScene* scene);

    void Play(GrannyModel* model) override;
    void Pause() override;
    void Resume() override;
    void Stop(const char* nextStart, const char* nextEnd) override;
    void Update(float dt) override;
    void UpdateSyncPoints(float dt) override;
    void SetWeight(float weight) override;
    void SetClock(float clock) override;
    void SetClockLooped(float clock) override;
    float GetClock() const override;
    AnimationSyncPoint* GetSyncPoint(AnimationSyncPoint::Type type, const char* parameter) const override;
    bool HasSyncPoint(AnimationSyncPoint::Type type, const char* parameter) const override;
    float GetTimeUntilSyncPoint(AnimationSyncPoint::Type type, const char* parameter) const override;
    float GetTimeUntilSyncPoint(unsigned int index) override;
    float GetRemainingTime() const override;
    unsigned int GetSyncPointCount() override { return static_cast<unsigned int>(syncPoints.size()); }
    AnimationSyncPoint* GetSyncPoint(unsigned int index) override;
    void SetSpeed(float multiplier) override;
    void ForgetModel(GrannyModel* model) override;

    void SetLoopCount(int count);
    void SetScaledClock(float time);
    float GetScaledClock() const;
    float GetPlayTime() const;
    void SetPlayTime(float time);
    float GetTotalTime() const { return duration; }
    float GetScaledTotalTime() const { return speed == 0.0f ? duration : duration / speed; }
    void EaseIn(float easeDuration, float endWeight);
    void EaseOut(float easeDuration, float startWeight);
    void ClearEase();
    PlaybackMode GetPlaybackMode() const { return mode; }
    const String& GetTrackerName() const { return trackerName; }
    unsigned int GetTrackerCount() const { return static_cast<unsigned int>(trackers.size()); }
    AnimationTracker* GetTracker(unsigned int i) const { return i < trackers.size() ? trackers[i].tracker : nullptr; }

private:
    struct ModelTracker {
        GrannyModel* model;
        AnimationTracker* tracker;
    };

    bool IsBackward() const { return mode == PBM_BACKWARD || mode == PBM_BACKWARD_LOOP; }
    bool IsLooping() const { return mode == PBM_LOOP || mode == PBM_BACKWARD_LOOP; }
    float SignedSpeed() const;
    float LocalDuration() const;
    float LoopClock(const AnimationTracker& tracker) const;
    float TimeUntil(const AnimationSyncPoint& point) const;
    void StartTracker(AnimationTracker* tracker) const;
    void ReadSyncPoint(XmlNode* node);

    // The models one animation is usually played on at once (the players of a competition):
    // more only grow the list.
    static constexpr size_t MODELS_PLAYING = 4;

    std::vector<ModelTracker> trackers;
    String trackerName;
    float pausedClock = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    PlaybackMode mode = PBM_FORWARD;
    String fileName;
    bool isDeltaAnimation = false;
    float duration = 0.0f;
    std::vector<AnimationSyncPoint*> syncPoints;
    AnimationSyncPointInfo syncPointInfo;
    float lastClock = 0.0f;
    // The sync points asked for and not found, each reported once.
    mutable ReportedNames reportedMissingSyncPoints;
};
