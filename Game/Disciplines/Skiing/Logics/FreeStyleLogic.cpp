/*
 * Drives the freestyle crowd sound and makes the freestyle rider. The constructor makes a
 * SoundAudience and starts the looping ambient stream at audienceVolume; the destructor deletes
 * the audience and stops and releases the stream. Points and crashes feed one excitement value,
 * which the audience follows: points over refPoints, clamped to 0..1. Muting silences the ambient
 * stream and flags the audience muted.
 */
#include "Game/Disciplines/Skiing/Logics/FreeStyleLogic.h"

#include "Game/Disciplines/Skiing/Characters/BoardingFreeStyleCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SkiingFreeStyleCharacter.h"
#include "Library/Debug/Debug.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundAudience.h"

#include <algorithm>

FreeStyleLogic::FreeStyleLogic(DisciplineState* state) : BaseLogic(state), audience(new SoundAudience()) {
    audienceBase = MusicPlayer::Instance()->CreateAudioStream(AMBIENT_STREAM);
    if (audienceBase != nullptr) {
        audienceBase->SetVolume(audienceVolume);
        audienceBase->Play(true);
    }
}

FreeStyleLogic::~FreeStyleLogic() {
    delete audience;
    if (audienceBase != nullptr) {
        audienceBase->Stop();
        MusicPlayer::Instance()->DestroyAudioStream(audienceBase);
    }
}

// A reset silences the ambient stream but clears the muted flag, so the crowd is heard again only
// after a volume is set again.
void FreeStyleLogic::Reset() {
    audience->Reset();
    points = 0;
    crashed = false;
    if (audienceBase != nullptr) {
        audienceBase->SetVolume(0.0f);
    }
    audienceMuted = false;
}

SkiingBaseCharacter* FreeStyleLogic::CreateCharacter() {
    switch (mode) {
    case MODE_SKIING:
        return new SkiingFreeStyleCharacter();
    case MODE_BOARDING:
        return new BoardingFreeStyleCharacter();
    default:
        return nullptr;
    }
}

void FreeStyleLogic::Update(float deltaTime) {
    audience->Update(deltaTime);
}

void FreeStyleLogic::SetExcitement(float value) {
    excitement = value;
    audience->SetValue(value);
}

void FreeStyleLogic::SetPoints(int newPoints) {
    points = newPoints;
    if (!crashed) {
        // With the default reference of 6000, 3000 points give 0.5 and 9000 give 1. While crashed,
        // points are stored but the excitement stays at 0.
        SetExcitement(std::clamp(static_cast<float>(points) / static_cast<float>(refPoints), 0.0f, 1.0f));
    }
}

void FreeStyleLogic::SetCrashed(bool isCrashed) {
    crashed = isCrashed;
    SetExcitement(crashed ? 0.0f : static_cast<float>(points) / static_cast<float>(refPoints));
}

void FreeStyleLogic::SetReferencePoints(int reference) {
    if (reference <= 0) {
        Warning("FreeStyleLogic: reference score %d is not above 0; 1 is used", reference);
        reference = 1;
    }
    refPoints = reference;
}

// Bands are turned into fractions of the reference when they are set: 1500..3000 of 6000 become
// 0.25..0.5. They are not rescaled later, so the reference has to be set first.
void FreeStyleLogic::SetAudienceThreshold(int index, int low, int high) {
    const float reference = static_cast<float>(refPoints);
    audience->SetAudienceThreshold(index, static_cast<float>(low) / reference, static_cast<float>(high) / reference);
}

void FreeStyleLogic::MuteAudience(bool mute) {
    audienceMuted = mute;
    if (audienceBase != nullptr) {
        // Unmuting brings back the last volume set, not a fixed level.
        audienceBase->SetVolume(mute ? 0.0f : audienceVolume);
    }
    audience->muted = mute;
}

void FreeStyleLogic::SetAudienceVolume(float volume) {
    audienceVolume = volume;
    if (audienceBase != nullptr) {
        audienceBase->SetVolume(volume);
    }
}
