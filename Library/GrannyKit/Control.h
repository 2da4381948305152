#pragma once
#include "Library/GrannyKit/EaseCurve.h"
#include "Library/GrannyKit/KitAllocator.h"
#include "Library/GrannyKit/KitObject.h"
#include "Library/GrannyKit/KitTransform.h"

class LocalPose;
class ModelInstance;
class TrackMask;

// One animation's track group playing on one model instance.
//
// The clock: the control keeps a raw local clock that is not wrapped into a loop, anchored to
// the instance's model clock: at model clock T the raw clock is anchorRaw + (T - anchorModel) x
// speed, so changing the model clock in any steps gives the same raw clock. The loop index is
// the raw clock divided by the local duration, rounded down while playing forward or still and
// rounded up minus one while playing backwards; the clock within the loop is the raw clock less
// index x duration. A looping playback therefore wraps (0.9 -> 0.1 for a duration of 1.0), and a
// reverse endless loop starting at raw clock 0 is at loop index -1, at the end of its loop.
// With a finite loop count the raw clock is held within [0, count x duration] for sampling.
//
// Duration left: the model-clock time until the last loop ends in the playing direction. An
// endless loop, or speed 0 (standing still), never ends: its duration left is a large positive
// value. IsFinished is duration left <= 0.
//
// Weight: the set weight times the ease-in and ease-out curves where they are switched on.
class Control : public KitObject {
public:
    static constexpr float NEVER_ENDS = 1.0e30f;

    // Binds the track group's transform tracks to the instance's skeleton by bone name
    // (ignoring case); bones without a track keep their rest transform. With accumulation the
    // root bone's translation stays at its value at clock 0 in the pose and is handed out as
    // root motion instead. The control starts active with speed 1, weight 1, one loop.
    Control(ModelInstance* instance, const Gr2Animation* animation, int trackGroupIndex, bool accumulate,
            const TrackMask* mask);
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void SetActive(bool value) { active = value; }
    bool IsActive() const { return active; }
    void SetLoopCount(int count) { loopCount = count < 0 ? 0 : count; }
    int GetLoopCount() const { return loopCount; }
    void SetLoopIndex(int index);
    int GetLoopIndex() const;
    void SetSpeed(float value);
    float GetSpeed() const { return speed; }
    void SetWeight(float value) { weight = value; }
    float GetWeight() const { return weight; }
    float GetEffectiveWeight() const;
    float GetLocalDuration() const { return duration; }
    float GetDurationLeft() const;
    bool IsFinished() const { return GetDurationLeft() <= 0.0f; }
    float GetRawLocalClock() const;
    void SetRawLocalClock(float clock);
    // The clock within the current loop, held at the ends of a finite playback.
    float GetClampedLocalClock() const;

    void SetEaseInCurve(float startClock, float endClock, float startWeight, float startTangent, float endTangent,
                        float endWeight);
    void SetEaseOutCurve(float startClock, float endClock, float startWeight, float startTangent, float endTangent,
                         float endWeight);
    void SetEaseIn(bool on) { easeIn.enabled = on; }
    void SetEaseOut(bool on) { easeOut.enabled = on; }

    // Adds this control's bone transforms at its current clock to the pose's blend.
    void AddToBlend(LocalPose& pose) const;
    // The root translation gained over the last seconds of model clock (0 without accumulation).
    void RootMotion(float seconds, float out[3]) const;
    // Moves the control's model-clock anchors (clock and ease curves) by offset.
    void Recentre(float offset);
    // The instance went away before the control: the control plays nothing from now on.
    void Detach() { instance = nullptr; }
    ModelInstance* GetInstance() const { return instance; }

private:
    float ModelClock() const;
    float RawAt(float modelClock) const;
    float LoopClock(float raw) const;
    bool SampleBone(int bone, float localClock, KitTransform& out) const;
    void RootPosition(float raw, float out[3]) const;

    ModelInstance* instance;
    const void* trackGroup;
    KitVector<int> trackForBone;
    const TrackMask* mask;
    bool accumulate;
    bool active = true;
    int loopCount = 1;
    float speed = 1.0f;
    float weight = 1.0f;
    float duration = 0.0f;
    float anchorRaw = 0.0f;
    float anchorModel = 0.0f;
    EaseCurve easeIn;
    EaseCurve easeOut;
};
