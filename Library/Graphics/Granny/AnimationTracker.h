#pragma once
#include <memory>

class Control;
class GrannyAnimation;
class GrannyModel;
class TrackMask;

// One animation playing on one model through a control of the runtime. The control is built
// inactive on the model's main instance (layer 0) or on the instance of the tracker's layer,
// with root-motion accumulation on. An animation without a track group named like the model
// gets no control: the tracker then answers inactive, weight 0 and finished, and ignores every
// setting.
class AnimationTracker {
public:
    AnimationTracker(GrannyModel* model, GrannyAnimation* animation);
    virtual ~AnimationTracker();
    AnimationTracker(const AnimationTracker&) = delete;
    AnimationTracker& operator=(const AnimationTracker&) = delete;

    void CreateGrannyControl();
    void SetLayer(int newLayer);
    int GetLayer() const { return layer; }

    void SetActive(bool active);
    void Stop() { SetActive(false); }
    bool IsActive() const;
    void SetLoopCount(int count);
    int GetLoopCount() const;
    void SetLoopIndex(int index);
    void SetSpeed(float speed);
    void SetWeight(float weight);
    float GetWeight() const;
    float GetLocalDuration() const;
    float GetDurationLeft() const;
    float GetLocalClock() const;
    void SetLocalClock(float clock);
    void Start(float startTime);
    void StartForward();
    void StartReverse();
    bool IsFinished() const;
    float GetLocalDurationLeft() const;
    void EaseIn(float startSecs, float endSecs, float startWeight, float startTangent, float endTangent,
                float endWeight);
    void EaseOut(float startSecs, float endSecs, float startWeight, float startTangent, float endTangent,
                 float endWeight);
    void ClearEaseIn();
    void ClearEaseOut();

    const char* GetName() const;
    bool IsDeltaAnimation() const;
    void PrepareDelta(float) {}
    GrannyAnimation* GetAnimation() const { return animation; }
    bool HasControl() const { return grannyControl != nullptr; }

private:
    std::unique_ptr<Control> grannyControl;
    GrannyAnimation* animation;
    GrannyModel* model;
    int layer = 0;
    bool isDeltaPrepared = false;
    const TrackMask* trackMask = nullptr;
};
