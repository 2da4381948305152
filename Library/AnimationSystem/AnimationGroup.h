/*
 * Declares a sequence that plays the animations of several parts at once, each part holding an
 * animation, a sequence name, a weight, ease-in and ease-out times and an active flag. Create
 * fills it from an XML node. The group answers the base sequence's play, stop, update, weight,
 * clock and sync point calls, and per-part setters and getters address a part by its index in the
 * list.
 */
#pragma once
#include "Library/AnimationSystem/AnimationSequence.h"

#include <vector>

class Animation;
class XmlNode;

// Several animations of one library played together, each with its own weight, that can be
// switched on and off one by one with their own ease times.
class AnimationGroup : public AnimationSequence {
public:
    // One entry per animation of the group; by default a part has no animation, zero weight, no
    // ease times and is switched off.
    struct AnimationGroupPart {
        Animation* animation = nullptr;
        String sequenceName;
        float weight = 0.0f;
        float easeInTime = 0.0f;
        float easeOutTime = 0.0f;
        bool isActive = false;
    };

    explicit AnimationGroup(AnimationLibrary* library);

    void Create(XmlNode* node);

    void Play(GrannyModel* model) override;
    void Pause() override;
    void Resume() override;
    void Stop(const char* nextStart, const char* nextEnd) override;
    void Update(float dt) override;
    void UpdateSyncPoints(float dt) override;
    void SetWeight(float weight) override;
    void SetClock(float clock) override;
    void SetClockLooped(float clock) override;
    AnimationSyncPoint* GetSyncPoint(AnimationSyncPoint::Type type, const char* parameter) const override;
    bool HasSyncPoint(AnimationSyncPoint::Type type, const char* parameter) const override;
    float GetTimeUntilSyncPoint(AnimationSyncPoint::Type type, const char* parameter) const override;
    float GetRemainingTime() const override;
    unsigned int GetSyncPointCount() override;
    AnimationSyncPoint* GetSyncPoint(unsigned int index) override;
    // The base reports an error for SetSpeed, so a group forwards the multiplier to
    // SetAnimationSpeed instead.
    void SetSpeed(float multiplier) override { SetAnimationSpeed(multiplier); }
    // Counts the parts, so a group of three reports 3, where the base answers 1 for itself.
    int GetAnimationSequencePartCount() const override { return static_cast<int>(animationParts.size()); }
    AnimationSequence* GetAnimationSequencePart(int i) override;
    bool IsPlaying() const override { return isPlaying; }

    float GetTotalTime() const;
    void SetAnimationPartWeight(int i, float weight);
    float GetAnimationPartWeight(int i) const;
    Animation* GetAnimationPart(int i) const;
    void SetAnimationPartSpeed(int i, float partSpeed);
    void SetAnimationSpeed(float multiplier);
    void SetAllActive(bool active);

private:
    // For a group of 3 parts, indices 0, 1 and 2 pass, while -1 and 3 fail.
    bool IsPart(int i) const { return i >= 0 && i < static_cast<int>(animationParts.size()); }
    // The first part's animation that has the sync point, each part without it reported.
    Animation* FindSyncPart(AnimationSyncPoint::Type type, const char* parameter) const;

    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    // Indexed from 0 by the part accessors and counted by GetAnimationSequencePartCount.
    std::vector<AnimationGroupPart> animationParts;
};
