/*
 * Blends two sequences of the library into each other. Create sets the names and the timing,
 * either from an XML node (one timing or several sync paths) or from values. Play looks both
 * sequences up, picks a sync path, works out fadeStart and holds the end sequence paused. Each
 * Update then advances both sequences, resumes the end one once fadeStart has passed, and sets
 * their weights from the blend position. Create must come before Play, and Play before Update.
 */
#include "Library/AnimationSystem/AnimationTransitionCrossfade.h"

#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/Debug/Debug.h"
#include "Library/Math/Math.h"
#include "Library/Xml/XmlNode.h"

AnimationTransitionCrossfade::AnimationTransitionCrossfade(AnimationLibrary* library_) : AnimationTransition(library_) {
    type = AST_TRANSITION_CROSSFADE;
}

void AnimationTransitionCrossfade::MakeName() {
    name = "crossfade_";
    name += Text(startSequenceName);
    name += "_";
    name += Text(endSequenceName);
}

void AnimationTransitionCrossfade::Create(XmlNode* node, const String& startName) {
    startSequenceName = startName;
    endSequenceName = node->GetAttributeValue("endSequenceName", "");
    // With any path child, every child must be a path and the others are reported. Without one,
    // the node's own attributes give a single timing.
    if (node->HasChild("AnimationTransitionPath")) {
        for (XmlNode* child : node->nodes) {
            if (!child->HasName("AnimationTransitionPath")) {
                Warning("Invalid AnimationTransitionCrossfade node '%s'.", child->nodeName.c_str());
                continue;
            }
            SyncPath path;
            path.fadeStart = child->GetAttributeValueFloat("fadeStart", 0.0f);
            path.duration = child->GetAttributeValueFloat("duration", 0.0f);
            path.syncPoint = child->GetAttributeValue("syncPoint", "");
            if (child->HasAttribute("destinationSyncPoint")) {
                path.destinationSyncPoint = child->GetAttributeValue("destinationSyncPoint", "");
            }
            syncPaths.push_back(path);
        }
    } else {
        initialfadeStart = node->GetAttributeValueFloat("fadeStart", 0.0f);
        duration = node->GetAttributeValueFloat("duration", 0.0f);
        if (node->HasAttribute("syncPoint")) {
            syncPoint = node->GetAttributeValue("syncPoint", "");
        }
        if (node->HasAttribute("destinationSyncPoint")) {
            destinationSyncPoint = node->GetAttributeValue("destinationSyncPoint", "");
        }
    }
    MakeName();
}

// Clearing the sync paths makes Play keep the timing given here; the chain re-creates its
// crossfade through this overload.
void AnimationTransitionCrossfade::Create(const String& startName, const String& endName, float newFadeStart,
                                          float newDuration, const String& newSyncPoint,
                                          const String& newDestinationSyncPoint) {
    syncPaths.clear();
    startSequenceName = startName;
    endSequenceName = endName;
    initialfadeStart = newFadeStart;
    duration = newDuration;
    syncPoint = newSyncPoint;
    destinationSyncPoint = newDestinationSyncPoint;
    MakeName();
}

// Picks the path whose sync point the start sequence reaches soonest: times 1.5 and 0.4 pick the
// second. Ties keep the earlier path. Without a start sequence every time is 0, so the first path
// wins. Gives null when there are no paths.
const AnimationTransitionCrossfade::SyncPath* AnimationTransitionCrossfade::GetNextSyncPath() const {
    const SyncPath* best = nullptr;
    float bestTime = 0.0f;
    for (const SyncPath& path : syncPaths) {
        const float time = startAnimation != nullptr
                               ? startAnimation->GetTimeUntilSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC,
                                                                       Text(path.syncPoint))
                               : 0.0f;
        if (best == nullptr || time < bestTime) {
            best = &path;
            bestTime = time;
        }
    }
    return best;
}

void AnimationTransitionCrossfade::Play(GrannyModel* model) {
    isPlaying = true;
    startAnimation = library->GetSequence<AnimationSequence>(Text(startSequenceName));
    endAnimation = library->GetSequence<AnimationSequence>(Text(endSequenceName));
    if (startAnimation != nullptr) {
        startAnimation->Play(model);
        startAnimation->SetWeight(1.0f);
    }
    if (endAnimation != nullptr) {
        endAnimation->Play(model);
        endAnimation->SetWeight(0.0f);
    }
    // A chosen path overrides the timing from Create, and it is picked only after startAnimation
    // is known.
    if (const SyncPath* path = GetNextSyncPath()) {
        initialfadeStart = path->fadeStart;
        duration = path->duration;
        syncPoint = path->syncPoint;
        destinationSyncPoint = path->destinationSyncPoint;
    }
    fadeStart = initialfadeStart;
    // "_END_" waits for the start sequence to run out: an initial 0.2 with 1.0 remaining gives a
    // fadeStart of 1.2.
    if (startAnimation != nullptr && syncPoint == "_END_") {
        fadeStart += startAnimation->GetRemainingTime();
    } else if (startAnimation != nullptr && syncPoint.GetLength() > 0) {
        fadeStart += startAnimation->GetTimeUntilSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, syncPoint.c_str());
    }
    // Moves the end sequence's clock to the destination sync point, so the blend lands there.
    if (endAnimation != nullptr && destinationSyncPoint.GetLength() > 0) {
        const AnimationSyncPoint* target =
            endAnimation->GetSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, destinationSyncPoint.c_str());
        if (target != nullptr) {
            endAnimation->SetClock(target->GetTime());
        } else {
            Error("Couldn't find sync point of type <animSync> with parameter <%s>!", destinationSyncPoint.c_str());
        }
    }
    // The end sequence stays paused until fadeStart; Update resumes it then.
    if (endAnimation != nullptr) {
        endAnimation->Pause();
    }
    // Resetting here lets the same crossfade be played again after a fresh Create.
    elapsedTime = 0.0f;
    weight = 0.0f;
}

void AnimationTransitionCrossfade::Pause() {
    isPlaying = false;
    if (startAnimation != nullptr) {
        startAnimation->Pause();
    }
    if (endAnimation != nullptr) {
        endAnimation->Pause();
    }
}

void AnimationTransitionCrossfade::Resume() {
    isPlaying = true;
    if (startAnimation != nullptr) {
        startAnimation->Resume();
    }
    // An end sequence whose fade has not begun stays paused; Update resumes it when fadeStart is
    // reached.
    if (endAnimation != nullptr && ShouldStartCrossfade()) {
        endAnimation->Resume();
    }
}

void AnimationTransitionCrossfade::Stop(const char* nextStart, const char* nextEnd) {
    isPlaying = false;
    if (startAnimation != nullptr) {
        // The start sequence gets no follow-up names; only the end sequence hears of the next
        // step.
        startAnimation->Stop(nullptr, nullptr);
    }
    if (endAnimation != nullptr) {
        endAnimation->Stop(nextStart, nextEnd);
    }
}

float AnimationTransitionCrossfade::BlendPosition() const {
    // A blend without length is complete as soon as it begins, rather than divided by zero.
    if (duration <= 0.0f) {
        return elapsedTime >= fadeStart ? 1.0f : 0.0f;
    }
    // With fadeStart 1, duration 2 and elapsedTime 2, the blend is at 0.5.
    return Math::Clamp((elapsedTime - fadeStart) / duration, 0.0f, 1.0f);
}

void AnimationTransitionCrossfade::Update(float dt) {
    if (startAnimation != nullptr) {
        startAnimation->Update(dt);
    }
    if (endAnimation != nullptr) {
        endAnimation->Update(dt);
    }
    elapsedTime += dt;
    // Both sequences are advanced before elapsedTime grows, so the end sequence starts moving on
    // the update after the one that reaches fadeStart.
    if (endAnimation != nullptr && ShouldStartCrossfade() && !endAnimation->IsPlaying()) {
        endAnimation->Resume();
    }
    weight = BlendPosition();
    if (startAnimation != nullptr) {
        startAnimation->SetWeight(1.0f - weight);
    }
    if (endAnimation != nullptr) {
        endAnimation->SetWeight(weight);
    }
    // Finished needs the fade window to be over and the end sequence to be finished too.
    isFinished = elapsedTime > fadeStart + duration && endAnimation != nullptr && endAnimation->IsFinished();
    reachedTarget = weight >= 1.0f;
}

void AnimationTransitionCrossfade::UpdateSyncPoints(float dt) {
    // Sync points come from the start sequence until the blend is complete, then from the end
    // sequence.
    AnimationSequence* source = weight >= 1.0f ? endAnimation : startAnimation;
    if (source != nullptr) {
        source->UpdateSyncPoints(dt);
    }
}

const char* AnimationTransitionCrossfade::GetPlayingSequenceName() const {
    return weight >= 1.0f ? Text(endSequenceName) : Text(startSequenceName);
}
