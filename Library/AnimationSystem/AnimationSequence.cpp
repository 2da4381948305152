/*
 * Gives the base sequence its defaults. Each operation that a kind may lack reports an error and
 * answers zero or null, so the caller gets a neutral value. Stop only clears the playing flag and
 * ignores the next names. IsNamedBy checks whether the names of the sequence to follow include
 * this one's own.
 */
#include "Library/AnimationSystem/AnimationSequence.h"

#include "Library/Debug/Debug.h"

#include <cstring>

void AnimationSequence::Stop(const char*, const char*) { isPlaying = false; }

void AnimationSequence::SetClock(float) {
    Error("AnimationSequence::SetClock has no meaningful implementation for this class!");
}

void AnimationSequence::SetClockLooped(float) {
    Error("AnimationSequence::SetClockLooped has no meaningful implementation for this class!");
}

float AnimationSequence::GetClock() const {
    Error("AnimationSequence::GetClock has no meaningful implementation for this class!");
    return 0.0f;
}

AnimationSyncPoint* AnimationSequence::GetSyncPoint(AnimationSyncPoint::Type, const char*) const {
    Error("AnimationSequence::GetSyncPoint has no meaningful implementation for this class!");
    return nullptr;
}

float AnimationSequence::GetTimeUntilSyncPoint(AnimationSyncPoint::Type, const char*) const {
    Error("AnimationSequence::GetTimeUntilSyncPoint has no meaningful implementation for this class!");
    return 0.0f;
}

float AnimationSequence::GetTimeUntilSyncPoint(unsigned int) {
    Error("AnimationSequence::GetTimeUntilSyncPoint has no meaningful implementation for this class!");
    return 0.0f;
}

float AnimationSequence::GetRemainingTime() const {
    Error("AnimationSequence::GetRemainingTime has no meaningful implementation for this class!");
    return 0.0f;
}

void AnimationSequence::SetSpeed(float) {
    Error("AnimationSequence::SetSpeed has no meaningful implementation for this class!");
}

// The comparison is exact and case-sensitive. With own name "walk", ("walk", "run") and (nullptr,
// "walk") give true, while ("Walk", "run") gives false.
bool AnimationSequence::IsNamedBy(const char* nextStart, const char* nextEnd) const {
    const char* own = GetName();
    return std::strcmp(own, nextStart != nullptr ? nextStart : "") == 0 ||
           std::strcmp(own, nextEnd != nullptr ? nextEnd : "") == 0;
}
