/*
 * Plays one track group of an animation on a model instance. The constructor binds tracks to
 * skeleton bones by name and attaches the control to the instance; the destructor detaches it, and
 * the instance's Detach nulls the pointer. Every clock query derives the raw clock from the anchor
 * pair and the current model clock, so the anchors must be reset whenever speed or the clock is
 * set. AddToBlend samples each bound bone at the loop clock and adds it to the pose weighted by
 * the effective weight and the mask; RootMotion measures the root's travel on an unwrapped time
 * line.
 */
#include "Library/GrannyKit/Control.h"

#include "Library/GrannyKit/CurveSampler.h"
#include "Library/GrannyKit/LocalPose.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/GrannyKit/TrackMask.h"

#include <cmath>
#include <strings.h>

namespace {

const Gr2TrackGroup* Group(const void* group) { return static_cast<const Gr2TrackGroup*>(group); }

}  // namespace

Control::Control(ModelInstance* instance, const Gr2Animation* animation, int trackGroupIndex, bool accumulate,
                 const TrackMask* mask)
    : instance(instance), trackGroup(nullptr), mask(mask), accumulate(accumulate) {
    if (animation == nullptr) {
        return;
    }
    const Gr2Animation stored = *animation;
    // A zero or negative duration becomes 0, and the loop functions then answer 0.
    duration = stored.Duration > 0.0f ? stored.Duration : 0.0f;
    // An index out of range leaves trackGroup null, and the control then adds nothing to a blend.
    if (trackGroupIndex >= 0 && trackGroupIndex < stored.TrackGroups.Count) {
        trackGroup = stored.TrackGroups.Items[trackGroupIndex].Value;
    }
    if (instance != nullptr) {
        // With anchorRaw still 0, the raw clock starts at 0 at the instance's current clock.
        anchorModel = instance->GetClock();
        instance->Attach(this);
        const Gr2Skeleton* skeleton = instance->GetSkeleton();
        if (skeleton != nullptr && trackGroup != nullptr) {
            const Gr2Skeleton bones = *skeleton;
            const Gr2TrackGroup group = *Group(trackGroup);
            // One entry per bone, -1 where no track matches; the first track whose name matches
            // wins.
            trackForBone.assign(static_cast<unsigned>(bones.Bones.Count), -1);
            for (int b = 0; b < bones.Bones.Count; ++b) {
                const char* name = bones.Bones.Items[b].Name;
                for (int t = 0; t < group.TransformTracks.Count && name != nullptr; ++t) {
                    const char* trackName = group.TransformTracks.Items[t].Name;
                    if (trackName != nullptr && strcasecmp(trackName, name) == 0) {
                        trackForBone[static_cast<unsigned>(b)] = t;
                        break;
                    }
                }
            }
        }
    }
}

Control::~Control() {
    if (instance != nullptr) {
        instance->Detach(this);
    }
}

// After Detach the model clock freezes at the anchor, so the raw clock stays at anchorRaw.
float Control::ModelClock() const { return instance != nullptr ? instance->GetClock() : anchorModel; }

float Control::RawAt(float modelClock) const { return anchorRaw + (modelClock - anchorModel) * speed; }

float Control::GetRawLocalClock() const { return RawAt(ModelClock()); }

void Control::SetRawLocalClock(float clock) {
    anchorRaw = clock;
    anchorModel = ModelClock();
}

void Control::SetSpeed(float value) {
    // Folds the time played at the old speed into the anchor so the clock does not jump: anchored
    // at 0/0, speed 1, at model clock 2 the raw clock is 2; after SetSpeed(2) at model 3 it is 4,
    // not 6.
    SetRawLocalClock(GetRawLocalClock());
    speed = value;
}

int Control::GetLoopIndex() const {
    if (duration <= 0.0f) {
        return 0;
    }
    const float loops = GetRawLocalClock() / duration;
    // Duration 1, raw 0, speed -1: ceil(0) - 1 = -1, the end of the previous loop.
    return static_cast<int>(speed < 0.0f ? std::ceil(loops) - 1.0f : std::floor(loops));
}

void Control::SetLoopIndex(int index) {
    // Duration 2, raw 5: index 2, within 1; SetLoopIndex(0) sets raw 1.
    const float within = GetRawLocalClock() - static_cast<float>(GetLoopIndex()) * duration;
    SetRawLocalClock(static_cast<float>(index) * duration + within);
}

float Control::LoopClock(float raw) const {
    if (duration <= 0.0f) {
        return 0.0f;
    }
    // Only a finite playback is held: count 2, duration 1, raw 2.5 gives 1.0, the end of the last
    // loop.
    if (loopCount > 0) {
        const float end = static_cast<float>(loopCount) * duration;
        if (raw >= end) {
            return duration;
        }
        if (raw <= 0.0f) {
            return 0.0f;
        }
    }
    const float loops = raw / duration;
    // Forward raw 1.1 gives 0.1; backward raw 1.0 gives index 0 and clock 1.0, the loop's end
    // rather than its start.
    const float index = speed < 0.0f ? std::ceil(loops) - 1.0f : std::floor(loops);
    return raw - index * duration;
}

float Control::GetClampedLocalClock() const { return LoopClock(GetRawLocalClock()); }

float Control::GetDurationLeft() const {
    if (loopCount == 0 || speed == 0.0f) {
        return NEVER_ENDS;
    }
    const float raw = GetRawLocalClock();
    // Dividing by |speed| turns raw clock into model clock: count 2, duration 1, raw 0.5, speed 2
    // leaves 1.5 / 2 = 0.75.
    const float left = speed > 0.0f ? static_cast<float>(loopCount) * duration - raw : raw;
    return left / std::fabs(speed);
}

float Control::GetEffectiveWeight() const {
    const float clock = ModelClock();
    return weight * easeIn.WeightAt(clock) * easeOut.WeightAt(clock);
}

void Control::SetEaseInCurve(float startClock, float endClock, float startWeight, float startTangent,
                             float endTangent, float endWeight) {
    // The enabled flag is kept; setting a curve does not switch it on.
    easeIn = EaseCurve{easeIn.enabled, startClock, endClock, startWeight, startTangent, endTangent, endWeight};
}

void Control::SetEaseOutCurve(float startClock, float endClock, float startWeight, float startTangent,
                              float endTangent, float endWeight) {
    easeOut = EaseCurve{easeOut.enabled, startClock, endClock, startWeight, startTangent, endTangent, endWeight};
}

void Control::Recentre(float offset) {
    // A model clock moved by the same offset then gives the same raw clock and ease weights.
    anchorModel += offset;
    easeIn.startTime += offset;
    easeIn.endTime += offset;
    easeOut.startTime += offset;
    easeOut.endTime += offset;
}

bool Control::SampleBone(int bone, float localClock, KitTransform& out) const {
    // bone must be below trackForBone's size; the callers bound it first.
    const int track = trackForBone[static_cast<unsigned>(bone)];
    if (track < 0) {
        return false;
    }
    const Gr2TransformTrack stored = Group(trackGroup)->TransformTracks.Items[track];
    static const float identityPosition[3] = {0, 0, 0};
    static const float identityScale[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    CurveSampler::SampleOrientation(stored.OrientationCurve, localClock, out.orientation);
    CurveSampler::Sample(stored.PositionCurve, localClock, 3, out.position, identityPosition);
    CurveSampler::Sample(stored.ScaleShearCurve, localClock, 9, out.scaleShear, identityScale);
    return true;
}

void Control::AddToBlend(LocalPose& pose) const {
    const float w = GetEffectiveWeight();
    // Inactive, weightless, detached or unbound controls add nothing.
    if (!active || w <= 0.0f || instance == nullptr || trackGroup == nullptr) {
        return;
    }
    const Gr2Skeleton skeleton = *instance->GetSkeleton();
    const float clock = GetClampedLocalClock();
    // Only bones both bound and present in the pose are visited.
    const int count = static_cast<int>(trackForBone.size()) < pose.GetBoneCount() ? static_cast<int>(trackForBone.size())
                                                                                   : pose.GetBoneCount();
    for (int bone = 0; bone < count; ++bone) {
        // Components a track leaves out stay at the bone's rest values.
        KitTransform t = KitTransform::FromStored(skeleton.Bones.Items[bone].Transform);
        if (!SampleBone(bone, clock, t)) {
            continue;
        }
        // Only the root's translation is replaced, with its value at clock 0; rotation and scale
        // keep the sampled values.
        if (accumulate && bone == 0) {
            KitTransform start = t;
            SampleBone(bone, 0.0f, start);
            for (int i = 0; i < 3; ++i) {
                t.position[i] = start.position[i];
            }
        }
        // The mask scales the weight per bone; without a mask every bone gets the full weight.
        pose.AddToBlend(bone, t, w * (mask != nullptr ? mask->GetBoneWeight(bone) : 1.0f));
    }
}

void Control::RootPosition(float raw, float out[3]) const {
    // The root's position on an unwrapped time line: whole loops add the loop's travel, so the
    // position keeps growing across a wrap instead of jumping back to the loop's start.
    KitTransform at;
    KitTransform start;
    KitTransform end;
    SampleBone(0, LoopClock(raw), at);
    SampleBone(0, 0.0f, start);
    SampleBone(0, duration, end);
    float loops = 0.0f;
    if (duration > 0.0f) {
        float clamped = raw;
        if (loopCount > 0) {
            clamped = std::fmin(std::fmax(raw, 0.0f), static_cast<float>(loopCount) * duration);
        }
        // Whole loops played: endless, duration 1, raw 2.3 gives (2.3 - 0.3) / 1 = 2; count 2, raw
        // 2.5 clamps to 2.0 with loop clock 1.0, giving 1, so the end sample plus one loop's
        // travel.
        loops = (clamped - LoopClock(raw)) / duration;
    }
    for (int i = 0; i < 3; ++i) {
        out[i] = at.position[i] + loops * (end.position[i] - start.position[i]);
    }
}

void Control::RootMotion(float seconds, float out[3]) const {
    out[0] = out[1] = out[2] = 0.0f;
    if (!accumulate || instance == nullptr || trackGroup == nullptr || trackForBone.empty() || trackForBone[0] < 0) {
        return;
    }
    const float now = ModelClock();
    float a[3];
    float b[3];
    // Both ends use the current anchor and speed, as if they had held over the whole interval.
    RootPosition(RawAt(now - seconds), a);
    RootPosition(RawAt(now), b);
    for (int i = 0; i < 3; ++i) {
        out[i] = b[i] - a[i];
    }
}
