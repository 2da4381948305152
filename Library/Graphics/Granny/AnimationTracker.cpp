/*
 * Wraps one runtime control that plays an animation on a model. CreateGrannyControl builds the
 * control at construction and again on each layer change. Every other method forwards to the
 * control, or does nothing and answers zero while there is none. Start, StartForward and
 * StartReverse are fixed orders of those setters. The ease methods place their curves relative to
 * the model's current clock.
 */
#include "Library/Graphics/Granny/AnimationTracker.h"

#include "Library/GrannyKit/Control.h"
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/Graphics/Granny/AnimationLayer.h"
#include "Library/Graphics/Granny/GrannyAnimation.h"
#include "Library/Graphics/Granny/GrannyModel.h"

AnimationTracker::AnimationTracker(GrannyModel* model_, GrannyAnimation* animation_)
    : animation(animation_), model(model_) {
    // Layer is still 0 here, so the first control targets the model's main instance.
    CreateGrannyControl();
}

AnimationTracker::~AnimationTracker() = default;

void AnimationTracker::CreateGrannyControl() {
    // Dropped first, so any failure below leaves no control rather than one on the old layer.
    grannyControl.reset();
    if (model == nullptr || animation == nullptr) {
        return;
    }
    ModelInstance* instance = model->GetMainModelInstance();
    if (layer > 0) {
        AnimationLayer* owner = model->GetAnimationLayer(layer);
        // A layer index the model lacks yields no instance and so no control.
        instance = owner != nullptr ? owner->GetModelInstance() : nullptr;
    }
    if (instance == nullptr || instance->GetSourceModel() == nullptr) {
        return;
    }
    const Gr2Model stored = *GrannyGetSourceModel(instance);
    int group = -1;
    // The group is looked up by the stored source model's name; without one the animation plays
    // nothing on this model.
    if (!GrannyFindTrackGroupForModel(animation->GetGrannyAnimation(), stored.Name, group)) {
        return;
    }
    ControlBuilder* builder = GrannyBeginControlledAnimation(0.0f, animation->GetGrannyAnimation());
    GrannySetTrackGroupTarget(builder, group, instance);
    GrannySetTrackGroupAccumulation(builder, group, GrannyVariableDeltaAccumulation);
    if (trackMask != nullptr) {
        GrannySetTrackGroupTrackMask(builder, group, trackMask);
    }
    grannyControl.reset(GrannyEndControlledAnimation(builder));
    // Built inactive so that creating it never starts playback.
    GrannySetControlActive(grannyControl.get(), false);
}

void AnimationTracker::SetLayer(int newLayer) {
    if (newLayer == layer) {
        return;
    }
    // The new control replaces the old one along with its active flag, speed, loops, weight and
    // eases, so callers must set these again after a layer change.
    layer = newLayer;
    CreateGrannyControl();
}

void AnimationTracker::SetActive(bool active) {
    if (grannyControl) {
        grannyControl->SetActive(active);
    }
}

bool AnimationTracker::IsActive() const { return grannyControl && grannyControl->IsActive(); }

void AnimationTracker::SetLoopCount(int count) {
    if (grannyControl) {
        grannyControl->SetLoopCount(count);
    }
}

int AnimationTracker::GetLoopCount() const { return grannyControl ? grannyControl->GetLoopCount() : 0; }

void AnimationTracker::SetLoopIndex(int index) {
    if (grannyControl) {
        grannyControl->SetLoopIndex(index);
    }
}

void AnimationTracker::SetSpeed(float speed) {
    if (grannyControl) {
        grannyControl->SetSpeed(speed);
    }
}

void AnimationTracker::SetWeight(float weight) {
    if (grannyControl) {
        grannyControl->SetWeight(weight);
    }
}

float AnimationTracker::GetWeight() const { return grannyControl ? grannyControl->GetWeight() : 0.0f; }

float AnimationTracker::GetLocalDuration() const { return grannyControl ? grannyControl->GetLocalDuration() : 0.0f; }

float AnimationTracker::GetDurationLeft() const { return grannyControl ? grannyControl->GetDurationLeft() : 0.0f; }

float AnimationTracker::GetLocalClock() const { return grannyControl ? grannyControl->GetRawLocalClock() : 0.0f; }

void AnimationTracker::SetLocalClock(float clock) {
    if (grannyControl) {
        grannyControl->SetRawLocalClock(clock);
    }
}

// Speed is left untouched, so a tracker last started in reverse keeps running backwards.
void AnimationTracker::Start(float startTime) {
    SetLoopIndex(0);
    SetLocalClock(startTime);
    SetActive(true);
}

void AnimationTracker::StartForward() {
    // Clears a -1 speed that StartReverse may have left.
    SetSpeed(1.0f);
    Start(0.0f);
}

void AnimationTracker::StartReverse() {
    // Begins at the end of the last loop: with 3 loops of 2 seconds, the loop index is 2 and the
    // clock is 6.
    const int loops = GetLoopCount();
    SetLoopIndex(loops - 1);
    SetLocalClock(static_cast<float>(loops) * GetLocalDuration());
    SetSpeed(-1.0f);
    SetActive(true);
}

// With no control the time left reads 0, so such a tracker counts as finished.
bool AnimationTracker::IsFinished() const { return GetDurationLeft() <= 0.0f; }

float AnimationTracker::GetLocalDurationLeft() const { return GetLocalDuration() - GetLocalClock(); }

void AnimationTracker::EaseIn(float startSecs, float endSecs, float startWeight, float startTangent, float endTangent,
                              float endWeight) {
    if (grannyControl) {
        // Offsets become model-clock times: at clock 10, offsets 0 and 0.5 give a curve from 10 to
        // 10.5. A control exists only when the model is non-null, so reading the clock here is
        // guarded.
        const float now = model->GetClock();
        grannyControl->SetEaseInCurve(now + startSecs, now + endSecs, startWeight, startTangent, endTangent, endWeight);
        grannyControl->SetEaseIn(true);
    }
}

void AnimationTracker::EaseOut(float startSecs, float endSecs, float startWeight, float startTangent, float endTangent,
                               float endWeight) {
    if (grannyControl) {
        const float now = model->GetClock();
        grannyControl->SetEaseOutCurve(now + startSecs, now + endSecs, startWeight, startTangent, endTangent, endWeight);
        grannyControl->SetEaseOut(true);
    }
}

void AnimationTracker::ClearEaseIn() {
    if (grannyControl) {
        grannyControl->SetEaseIn(false);
    }
}

void AnimationTracker::ClearEaseOut() {
    if (grannyControl) {
        grannyControl->SetEaseOut(false);
    }
}

const char* AnimationTracker::GetName() const { return animation != nullptr ? animation->GetName() : nullptr; }

bool AnimationTracker::IsDeltaAnimation() const { return animation != nullptr && animation->isDelta; }
