/*
 * Reads one animation from its library XML (name, speed, playback mode, delta flag, source file
 * and sync points) and drives it on every model playing it, through one tracker per model kept in
 * a list that Play grows and ForgetModel shrinks. Clock, speed, weight and fade calls go to each
 * tracker, while the clock and finish queries read only the first one. LoopClock folds a tracker's
 * running clock into a single loop, and the sync-point events and time-until queries count in that
 * folded time. Play looks trackers up by the name Create derives from the file, so Create comes
 * first.
 */
#include "Library/AnimationSystem/Animation.h"

#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyAnimation.h"
#include "Library/Graphics/Granny/GrannyAssetLoader.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyScene.h"
#include "Library/Xml/XmlNode.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

Animation::Animation(AnimationLibrary* library_) : AnimationSequence(library_) {
    type = AST_ANIMATION;
    reachedTarget = true;
}

// Only the sync points are owned, each allocated in ReadSyncPoint; the trackers belong to their
// models and are only forgotten here.
Animation::~Animation() {
    for (AnimationSyncPoint* point : syncPoints) {
        delete point;
    }
}

void Animation::Create(XmlNode* node, GrannyScene* scene) {
    name = node->GetAttributeValue("name", "");
    // A missing speed reads as 0, not as the member default of 1.
    speed = node->GetAttributeValueFloat("speed", 0.0f);
    const int readMode = node->GetAttributeValueInt("mode", 0);
    // Modes outside the four known ones play forward rather than index past them.
    mode = (readMode >= PBM_FORWARD && readMode <= PBM_BACKWARD_LOOP) ? static_cast<PlaybackMode>(readMode) : PBM_FORWARD;
    // The delta flag is also set on the loaded animation itself.
    isDeltaAnimation = node->GetAttributeValueBool("delta", false);
    fileName = node->GetAttributeValue("fileName", "");
    // Without a file name, or when loading fails, no tracker name is made and duration stays 0, so
    // LocalDuration answers 0 until a tracker exists.
    if (fileName.GetLength() > 0) {
        if (GrannyAnimation* loaded = GrannyAssetLoader::LoadAnimation(fileName.c_str(), nullptr, scene)) {
            trackerName = GrannyScene::CreateTrackerName(fileName.c_str());
            // Room for the models that play it, taken now: the first play comes in a race
            // frame, which allocates nothing.
            trackers.reserve(MODELS_PLAYING);
            duration = loaded->GetDuration();
            if (isDeltaAnimation) {
                loaded->isDelta = true;
            }
        }
    }
    // Sync points keep their file order, which the index overloads rely on; any other child is
    // reported and skipped.
    for (XmlNode* child : node->nodes) {
        if (child->HasName("AnimationSyncPoint")) {
            ReadSyncPoint(child);
        } else {
            Warning("Invalid Animation node <%s>.", child->nodeName.c_str());
        }
    }
}

void Animation::ReadSyncPoint(XmlNode* node) {
    const char* typeText = node->GetAttributeValue("type", "");
    // An unknown type is still stored as ASPT_UNKNOWN, so the indices of the later points do not
    // shift.
    const AnimationSyncPoint::Type pointType = AnimationSyncPoint::TypeFromText(typeText);
    if (pointType == AnimationSyncPoint::ASPT_UNKNOWN) {
        Warning("Unknown AnimationSyncPoint type <%s>.", typeText);
    }
    syncPoints.push_back(new AnimationSyncPoint(pointType, node->GetAttributeValueFloat("time", 0.0f),
                                                String(node->GetAttributeValue("parameter", "")),
                                                String(node->GetAttributeValue("data", ""))));
}

// Backward modes run the tracker at negative speed, and the multiplier from SetSpeed scales either
// direction: speed 2, multiplier 0.5, PBM_BACKWARD gives -1.
float Animation::SignedSpeed() const { return (IsBackward() ? -speed : speed) * speedMultiplier; }

void Animation::StartTracker(AnimationTracker* tracker) const {
    // The weight returns to full on every Play, but a tracker that is already active keeps its
    // clock and direction, so playing again does not restart it.
    tracker->SetWeight(1.0f);
    if (tracker->IsActive()) {
        return;
    }
    // A looping mode gets loop count 0 and the others 1, counted from loop 0.
    tracker->SetLoopIndex(0);
    tracker->SetLoopCount(IsLooping() ? 0 : 1);
    if (IsBackward()) {
        tracker->StartReverse();
    } else {
        tracker->StartForward();
    }
    tracker->SetSpeed(SignedSpeed());
}

void Animation::Play(GrannyModel* model) {
    isPlaying = true;
    syncPointInfo.model = model;
    // A null model, or one without a tracker of this name, adds no entry, and a model already
    // listed is not added twice; all listed trackers are still (re)started.
    AnimationTracker* found = model != nullptr ? model->GetAnimationTracker(trackerName.c_str()) : nullptr;
    bool known = false;
    for (const ModelTracker& entry : trackers) {
        known = known || entry.model == model;
    }
    if (found != nullptr && !known) {
        trackers.push_back({model, found});
    }
    for (const ModelTracker& entry : trackers) {
        StartTracker(entry.tracker);
    }
    // With no tracker at all the animation counts as finished at once.
    isFinished = trackers.empty() || trackers.front().tracker->IsFinished();
    // Zeroing lastClock makes the next UpdateSyncPoints fire every point from the loop's start up
    // to the current clock.
    lastClock = 0.0f;
}

// erase returns the next iterator, so no entry is skipped; the model is also dropped as the
// sync-point sender, so later notifications carry null instead.
void Animation::ForgetModel(GrannyModel* model) {
    for (auto it = trackers.begin(); it != trackers.end();) {
        it = it->model == model ? trackers.erase(it) : it + 1;
    }
    if (syncPointInfo.model == model) {
        syncPointInfo.model = nullptr;
    }
}

void Animation::Pause() {
    isPlaying = false;
    for (const ModelTracker& entry : trackers) {
        // The saved clock is the folded one-loop clock that Resume sets back.
        pausedClock = LoopClock(*entry.tracker);
        entry.tracker->SetActive(false);
    }
}

void Animation::Resume() {
    isPlaying = true;
    for (const ModelTracker& entry : trackers) {
        entry.tracker->SetActive(true);
        entry.tracker->SetLocalClock(pausedClock);
    }
}

void Animation::Stop(const char* nextStart, const char* nextEnd) {
    isPlaying = false;
    // When IsNamedBy matches the next sequence's name, the trackers are left running and only
    // isPlaying drops.
    if (IsNamedBy(nextStart, nextEnd)) {
        return;
    }
    for (const ModelTracker& entry : trackers) {
        entry.tracker->Stop();
    }
}

// Finished follows the first tracker only.
void Animation::Update(float) { isFinished = trackers.empty() || trackers.front().tracker->IsFinished(); }

// Once a model plays, the tracker's own length wins over the duration read from the file.
float Animation::LocalDuration() const { return trackers.empty() ? duration : trackers.front().tracker->GetLocalDuration(); }

// Converts the folded clock to play-order time (duration minus clock when backward), then fires
// each point passed since the last call. Example: duration 2, lastClock 1.8, clock 0.3 is a wrap,
// so points in [1.8, 2) and [0, 0.3) fire. A point exactly at the current clock waits for the next
// call.
void Animation::UpdateSyncPoints(float) {
    float clock = GetClock();
    if (IsBackward()) {
        clock = LocalDuration() - clock;
    }
    const bool wrapped = clock < lastClock;
    const float firstEnd = wrapped ? LocalDuration() : clock;
    for (AnimationSyncPoint* point : syncPoints) {
        const float t = point->GetTime();
        if ((lastClock <= t && t < firstEnd) || (wrapped && 0.0f <= t && t < clock)) {
            AnimationSystem::Instance()->NotifySyncListeners(point, &syncPointInfo);
        }
    }
    lastClock = clock;
}

void Animation::SetWeight(float weight) {
    for (const ModelTracker& entry : trackers) {
        entry.tracker->SetWeight(weight);
    }
}

// The loop index is reset so the new count is counted from now.
void Animation::SetLoopCount(int count) {
    for (const ModelTracker& entry : trackers) {
        entry.tracker->SetLoopIndex(0);
        entry.tracker->SetLoopCount(count);
    }
}

void Animation::SetClock(float clock) {
    for (const ModelTracker& entry : trackers) {
        entry.tracker->SetLocalClock(clock);
    }
}

// Example: clock 5 on a tracker of length 2 sets 1; a tracker of zero length is set to 0.
void Animation::SetClockLooped(float clock) {
    for (const ModelTracker& entry : trackers) {
        const float length = entry.tracker->GetLocalDuration();
        entry.tracker->SetLocalClock(length > 0.0f ? std::fmod(clock, length) : 0.0f);
    }
}

// With no tracker the clock is 0.
float Animation::GetClock() const { return trackers.empty() ? 0.0f : LoopClock(*trackers.front().tracker); }

float Animation::LoopClock(const AnimationTracker& tracker) const {
    // The tracker's clock runs on through the loops; sync points and transitions count within
    // one loop, so a looping clock wraps (backwards from the end) and a single playback holds
    // at its ends.
    const float raw = tracker.GetLocalClock();
    const float length = tracker.GetLocalDuration();
    // A zero or negative length gives 0 rather than dividing by it.
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (!IsLooping()) {
        return std::clamp(raw, 0.0f, length);
    }
    // Forward, raw 5.5 with length 2 gives floor(2.75) = 2 and 1.5. Backward, a whole multiple
    // maps to the loop's end instead of 0: raw 4 gives ceil(2) - 1 = 1 and 2.
    const float loop = IsBackward() ? std::ceil(raw / length) - 1.0f : std::floor(raw / length);
    return raw - loop * length;
}

// time is in scaled seconds; times speed (not the multiplier) gives the local clock, mirrored from
// the end when backward. Example: speed 2, time 0.5, length 3 gives 1, or 2 backward.
void Animation::SetScaledClock(float time) {
    for (const ModelTracker& entry : trackers) {
        const float local = time * speed;
        entry.tracker->SetLocalClock(IsBackward() ? entry.tracker->GetLocalDuration() - local : local);
    }
}

// The inverse of SetScaledClock, read from the first tracker.
float Animation::GetScaledClock() const {
    const float clock = IsBackward() ? LocalDuration() - GetClock() : GetClock();
    return clock / speed;
}

// While paused, the clock saved by Pause is answered.
float Animation::GetPlayTime() const { return isPlaying ? GetClock() : pausedClock; }

// Each tracker is activated before its clock is set, then left active only while playing.
void Animation::SetPlayTime(float time) {
    for (const ModelTracker& entry : trackers) {
        entry.tracker->SetActive(true);
        entry.tracker->SetLocalClock(time);
        entry.tracker->SetActive(isPlaying);
    }
}

AnimationSyncPoint* Animation::GetSyncPoint(AnimationSyncPoint::Type pointType, const char* parameter) const {
    for (AnimationSyncPoint* point : syncPoints) {
        // A null parameter matches a point whose parameter is empty.
        if (point->GetType() == pointType && point->GetParameter() == (parameter != nullptr ? parameter : "")) {
            return point;
        }
    }
    // A sync point a damaged library lost is asked for again every frame.
    if (reportedMissingSyncPoints.IsFirst(parameter)) {
        Error("Couldn't find sync point with parameter <%s> in animation <%s> of library <%s>!",
              parameter != nullptr ? parameter : "", GetName(), GetLibrary() != nullptr ? GetLibrary()->GetName() : "");
    }
    return nullptr;
}

// The same match as GetSyncPoint, but it reports nothing when the point is missing.
bool Animation::HasSyncPoint(AnimationSyncPoint::Type pointType, const char* parameter) const {
    for (AnimationSyncPoint* point : syncPoints) {
        if (point->GetType() == pointType && point->GetParameter() == (parameter != nullptr ? parameter : "")) {
            return true;
        }
    }
    return false;
}

// In scaled seconds. A point still ahead, or any point of a single playback (negative once
// passed), is the plain difference; a passed point of a looping mode comes in the next loop.
// Example: length 2, clock 1.5, point 0.5, speed 1 gives 0.5 + 2 - 1.5 = 1.
float Animation::TimeUntil(const AnimationSyncPoint& point) const {
    const float clock = GetClock();
    const float t = point.GetTime();
    if (clock < t || !IsLooping()) {
        return (t - clock) / speed;
    }
    return (t + LocalDuration() - clock) / speed;
}

float Animation::GetTimeUntilSyncPoint(AnimationSyncPoint::Type pointType, const char* parameter) const {
    const AnimationSyncPoint* point = GetSyncPoint(pointType, parameter);
    // -FLT_MAX marks a point that was not found.
    return point != nullptr ? TimeUntil(*point) : -FLT_MAX;
}

float Animation::GetTimeUntilSyncPoint(unsigned int index) {
    const AnimationSyncPoint* point = GetSyncPoint(index);
    if (point == nullptr) {
        Error("Couldn't find sync point with parameter <%u>!", index);
        return -FLT_MAX;
    }
    return TimeUntil(*point);
}

// Read from the first tracker, in scaled seconds.
float Animation::GetRemainingTime() const { return (LocalDuration() - GetClock()) / speed; }

// Indices follow file order; out of range gives null.
AnimationSyncPoint* Animation::GetSyncPoint(unsigned int index) {
    return index < syncPoints.size() ? syncPoints[index] : nullptr;
}

// The signed speed is applied again at once, so running trackers change speed without a restart.
void Animation::SetSpeed(float multiplier) {
    speedMultiplier = multiplier;
    for (const ModelTracker& entry : trackers) {
        entry.tracker->SetSpeed(SignedSpeed());
    }
}

// A fade replaces the opposite one: the curves multiply, so a part silenced by a fade-out
// would otherwise stay silent through every later fade-in.
void Animation::EaseIn(float easeDuration, float endWeight) {
    for (const ModelTracker& entry : trackers) {
        entry.tracker->ClearEaseOut();
        entry.tracker->EaseIn(0.0f, easeDuration, 0.0f, 0.0f, 0.0f, endWeight);
    }
}

void Animation::EaseOut(float easeDuration, float startWeight) {
    for (const ModelTracker& entry : trackers) {
        entry.tracker->ClearEaseIn();
        entry.tracker->EaseOut(0.0f, easeDuration, startWeight, 1.0f, 0.0f, 0.0f);
    }
}

// Removes both fade curves so the weight set last applies again.
void Animation::ClearEase() {
    for (const ModelTracker& entry : trackers) {
        entry.tracker->ClearEaseIn();
        entry.tracker->ClearEaseOut();
    }
}
