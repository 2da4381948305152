/*
 * Reads a group of animations from library XML, each part naming an Animation of the same library
 * together with its own weight, fade times and active flag, and plays the parts together on one
 * model. Play looks each part up by name and starts it with the part's weight and the group's
 * speed, fading inactive parts out at once; SetAllActive later fades parts in or out over their
 * own times. Most calls pass on to every part that was found, the remaining time comes from the
 * first part, and sync-point queries go to the first part that has the point. Parts keep file
 * order, which the sync-point index counts across.
 */
#include "Library/AnimationSystem/AnimationGroup.h"

#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/Debug/Debug.h"
#include "Library/Xml/XmlNode.h"

#include <algorithm>

AnimationGroup::AnimationGroup(AnimationLibrary* library_) : AnimationSequence(library_) {
    type = AST_ANIMATION_GROUP;
    reachedTarget = true;
}

void AnimationGroup::Create(XmlNode* node) {
    name = node->GetAttributeValue("name", "");
    // Only a given speed replaces the member default, whereas an Animation reads a missing speed
    // as 0.
    if (node->HasAttribute("speed")) {
        speed = node->GetAttributeValueFloat("speed", 1.0f);
    }
    for (XmlNode* child : node->nodes) {
        if (!child->HasName("AnimationGroupPart")) {
            Warning("Invalid AnimationGroup node '%s'.", child->nodeName.c_str());
            continue;
        }
        // A part without attributes has weight 0 and is inactive.
        AnimationGroupPart part;
        part.sequenceName = child->GetAttributeValue("sequenceName", "");
        part.weight = child->GetAttributeValueFloat("weight", 0.0f);
        part.easeInTime = child->GetAttributeValueFloat("easeInTime", 0.0f);
        part.easeOutTime = child->GetAttributeValueFloat("easeOutTime", 0.0f);
        part.isActive = child->GetAttributeValueBool("active", false);
        // The lookup is repeated in Play, so a part whose sequence is not yet known here can still
        // be found then.
        part.animation = library->GetSequence<Animation>(part.sequenceName.c_str());
        animationParts.push_back(part);
    }
}

void AnimationGroup::Play(GrannyModel* model) {
    isPlaying = true;
    for (AnimationGroupPart& part : animationParts) {
        // Parts whose sequence is not found are skipped here and by every later call.
        part.animation = library->GetSequence<Animation>(part.sequenceName.c_str());
        if (part.animation == nullptr) {
            continue;
        }
        part.animation->Play(model);
        part.animation->SetWeight(part.weight);
        // The part gets the group's speed times its multiplier as its own multiplier, on top of
        // the part's own speed attribute.
        part.animation->SetSpeed(speed * speedMultiplier);
        // An inactive part is faded out over zero time, so it starts silent while its clock runs
        // with the others, ready for SetAllActive.
        if (!part.isActive) {
            part.animation->EaseOut(0.0f, 0.0f);
        }
    }
}

void AnimationGroup::Pause() {
    isPlaying = false;
    for (AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            part.animation->Pause();
        }
    }
}

void AnimationGroup::Resume() {
    isPlaying = true;
    for (AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            part.animation->Resume();
        }
    }
}

void AnimationGroup::Stop(const char* nextStart, const char* nextEnd) {
    isPlaying = false;
    // When the next sequence is this group, the parts keep running.
    if (IsNamedBy(nextStart, nextEnd)) {
        return;
    }
    for (AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            // Fades are cleared first, so a later Play does not start the part under a leftover
            // fade curve.
            part.animation->ClearEase();
            part.animation->Stop(nextStart, nextEnd);
        }
    }
}

void AnimationGroup::Update(float dt) {
    // Finished only when every found part is; with no part found, finished at once.
    isFinished = true;
    for (AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            part.animation->Update(dt);
            isFinished = isFinished && part.animation->IsFinished();
        }
    }
}

void AnimationGroup::UpdateSyncPoints(float dt) {
    for (AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            part.animation->UpdateSyncPoints(dt);
        }
    }
}

void AnimationGroup::SetWeight(float weight) {
    for (AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            // The group weight scales each part's weight: 0.5 with a part weight of 0.8 gives 0.4.
            part.animation->SetWeight(weight * part.weight);
        }
    }
}

void AnimationGroup::SetClock(float clock) {
    for (AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            part.animation->SetClock(clock);
        }
    }
}

void AnimationGroup::SetClockLooped(float clock) {
    for (AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            part.animation->SetClockLooped(clock);
        }
    }
}

// The longest part in scaled seconds; 0 when no part is found.
float AnimationGroup::GetTotalTime() const {
    float longest = 0.0f;
    for (const AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            longest = std::max(longest, part.animation->GetScaledTotalTime());
        }
    }
    return longest;
}

// The first part holding the point answers; when none does, the error is reported and null
// returned.
Animation* AnimationGroup::FindSyncPart(AnimationSyncPoint::Type pointType, const char* parameter) const {
    for (const AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr && part.animation->GetSyncPoint(pointType, parameter) != nullptr) {
            return part.animation;
        }
    }
    Error("Couldn't find sync point with parameter <%s>!", parameter != nullptr ? parameter : "");
    return nullptr;
}

AnimationSyncPoint* AnimationGroup::GetSyncPoint(AnimationSyncPoint::Type pointType, const char* parameter) const {
    Animation* part = FindSyncPart(pointType, parameter);
    return part != nullptr ? part->GetSyncPoint(pointType, parameter) : nullptr;
}

bool AnimationGroup::HasSyncPoint(AnimationSyncPoint::Type pointType, const char* parameter) const {
    for (const AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr && part.animation->HasSyncPoint(pointType, parameter)) {
            return true;
        }
    }
    return false;
}

float AnimationGroup::GetTimeUntilSyncPoint(AnimationSyncPoint::Type pointType, const char* parameter) const {
    Animation* part = FindSyncPart(pointType, parameter);
    // A missing point gives 0 here, where a single Animation answers -FLT_MAX.
    return part != nullptr ? part->GetTimeUntilSyncPoint(pointType, parameter) : 0.0f;
}

float AnimationGroup::GetRemainingTime() const {
    // The first part only, and 0 when it has no animation.
    const bool hasPart = !animationParts.empty() && animationParts.front().animation != nullptr;
    return hasPart ? animationParts.front().animation->GetRemainingTime() : 0.0f;
}

unsigned int AnimationGroup::GetSyncPointCount() {
    unsigned int count = 0;
    for (AnimationGroupPart& part : animationParts) {
        count += part.animation != nullptr ? part.animation->GetSyncPointCount() : 0;
    }
    return count;
}

// The index runs across the parts in order, an unfound part counting 0 points: with parts holding
// 3 and 2 points, index 4 gives the second part's point 1.
AnimationSyncPoint* AnimationGroup::GetSyncPoint(unsigned int index) {
    for (AnimationGroupPart& part : animationParts) {
        const unsigned int count = part.animation != nullptr ? part.animation->GetSyncPointCount() : 0;
        if (index < count) {
            return part.animation->GetSyncPoint(index);
        }
        index -= count;
    }
    return nullptr;
}

AnimationSequence* AnimationGroup::GetAnimationSequencePart(int i) { return GetAnimationPart(i); }

// The weight is stored for the next Play and applied now only to a playing part, without the group
// weight SetWeight multiplies in.
void AnimationGroup::SetAnimationPartWeight(int i, float weight) {
    if (!IsPart(i)) {
        return;
    }
    animationParts[i].weight = weight;
    if (animationParts[i].animation != nullptr && animationParts[i].animation->IsPlaying()) {
        animationParts[i].animation->SetWeight(weight);
    }
}

float AnimationGroup::GetAnimationPartWeight(int i) const { return IsPart(i) ? animationParts[i].weight : 0.0f; }

Animation* AnimationGroup::GetAnimationPart(int i) const { return IsPart(i) ? animationParts[i].animation : nullptr; }

// Sets the part's multiplier directly; the next Play or SetAnimationSpeed replaces it with the
// group's speed.
void AnimationGroup::SetAnimationPartSpeed(int i, float partSpeed) {
    if (IsPart(i) && animationParts[i].animation != nullptr) {
        animationParts[i].animation->SetSpeed(partSpeed);
    }
}

// The multiplier is kept, so the next Play applies it again.
void AnimationGroup::SetAnimationSpeed(float multiplier) {
    speedMultiplier = multiplier;
    for (AnimationGroupPart& part : animationParts) {
        if (part.animation != nullptr) {
            part.animation->SetSpeed(speed * multiplier);
        }
    }
}

// Parts already in the requested state are skipped, so a repeated call starts no new fade.
void AnimationGroup::SetAllActive(bool active) {
    for (AnimationGroupPart& part : animationParts) {
        if (part.isActive == active) {
            continue;
        }
        part.isActive = active;
        if (part.animation == nullptr) {
            continue;
        }
        // The trackers already carry the part's weight and the runtime multiplies its fades
        // with it: fading between 0 and 1 brings the part to its weight, not to its square.
        if (active) {
            part.animation->EaseIn(part.easeInTime, 1.0f);
        } else {
            part.animation->EaseOut(part.easeOutTime, 1.0f);
        }
    }
}
