#pragma once
#include "Library/AnimationSystem/AnimationSyncPoint.h"
#include "Library/Util/String.h"

class AnimationLibrary;
class GrannyModel;

// A named, playable unit of an animation library: animations, groups and the transitions
// between them. The animation system and the game play, stop and query them through this base;
// the operations a kind has no meaning for report an error and answer a neutral value.
class AnimationSequence {
public:
    enum Type {
        AST_ANIMATION = 0,
        AST_ANIMATION_GROUP = 1,
        AST_TRANSITION_CHAIN = 2,
        AST_TRANSITION_CROSSFADE = 3,
        AST_UNKNOWN = 4
    };

    explicit AnimationSequence(AnimationLibrary* library) : library(library) {}
    virtual ~AnimationSequence() = default;
    AnimationSequence(const AnimationSequence&) = delete;
    AnimationSequence& operator=(const AnimationSequence&) = delete;

    virtual void Play(GrannyModel*) { isPlaying = true; }
    virtual void Pause() { isPlaying = false; }
    virtual void Resume() { isPlaying = true; }
    virtual void Stop(const char* nextStart, const char* nextEnd);
    virtual void Update(float dt) = 0;
    virtual void UpdateSyncPoints(float dt) = 0;
    virtual void SetWeight(float weight) = 0;
    virtual void SetClock(float clock);
    virtual void SetClockLooped(float clock);
    virtual float GetClock() const;
    virtual AnimationSyncPoint* GetSyncPoint(AnimationSyncPoint::Type type, const char* parameter) const;
    virtual bool HasSyncPoint(AnimationSyncPoint::Type, const char*) const { return false; }
    virtual float GetTimeUntilSyncPoint(AnimationSyncPoint::Type type, const char* parameter) const;
    virtual float GetTimeUntilSyncPoint(unsigned int index);
    virtual float GetRemainingTime() const;
    virtual unsigned int GetSyncPointCount() { return 0; }
    virtual AnimationSyncPoint* GetSyncPoint(unsigned int) { return nullptr; }
    virtual void SetSpeed(float speed);
    virtual const char* GetPlayingSequenceName() const { return name.c_str() != nullptr ? name.c_str() : ""; }
    virtual const char* GetStartSequenceName() const { return GetPlayingSequenceName(); }
    virtual const char* GetEndSequenceName() const { return GetPlayingSequenceName(); }
    virtual int GetAnimationSequencePartCount() const { return 1; }
    virtual AnimationSequence* GetAnimationSequencePart(int) { return this; }
    virtual bool IsPlaying() const { return isPlaying; }
    // Lets go of everything the sequence holds of a model that is being destroyed.
    virtual void ForgetModel(GrannyModel*) {}

    const char* GetName() const { return name.c_str() != nullptr ? name.c_str() : ""; }
    Type GetType() const { return type; }
    bool IsFinished() const { return isFinished; }
    bool ReachedTarget() const { return reachedTarget; }
    AnimationLibrary* GetLibrary() const { return library; }
    bool HasName(const char* text) const { return name.CompareNoCase(text != nullptr ? text : "") == 0; }

protected:
    // Whether the next sequence's names carry this one's (null counts as empty), so that its
    // trackers run on into it.
    bool IsNamedBy(const char* nextStart, const char* nextEnd) const;

    Type type = AST_UNKNOWN;
    AnimationLibrary* library;
    String name;
    bool isPlaying = false;
    bool isFinished = false;
    bool reachedTarget = false;
};
