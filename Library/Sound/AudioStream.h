#pragma once
#include "Library/Sound/Sample.h"

// A streamed sound of the archive: music, voice-over, ambience. Its volume is scaled by its
// sound group and the master volume; while a system overlay is shown it is silent and held
// paused by the library, and it resumes when the overlay closes unless the game paused it.
class AudioStream : public Sample {
public:
    AudioStream(SoundOutput& output, unsigned long id);
    ~AudioStream() override;

    void SetVolume(float value) override;
    virtual void Reset() {}

    // Pauses or resumes with a fade of fadeTime seconds (30 frames a second).
    void Pause(bool pause, float fadeTime);
    bool IsPaused() const { return paused; }

    // The sound group whose volume applies (SoundEngine::SoundGroup).
    void SetGroup(int soundGroup) { group = soundGroup; }
    int GetGroup() const { return group; }

private:
    int group = 0;
    bool paused = false;
};
