#pragma once
#include "Console/snd/StrmSoundHandle.h"
#include "Library/Sound/Sample.h"

// A streamed sound of the archive: music, voice-over, ambience. Its volume is also scaled by
// its sound group's; while a system overlay is shown it is silent and held paused, and it
// comes back with the overlay's end unless the game paused it itself.
class AudioStream : public Sample {
public:
    static constexpr int STREAM_PRIORITY = 100;

    explicit AudioStream(unsigned long sid);
    ~AudioStream() override;

    void Play(bool loop) override;
    void SetVolume(float volume) override;
    // Does nothing.
    virtual void Reset() {}

    // Pauses or resumes with a fade of fadeTime × 30 frames, truncated.
    void Pause(bool pause, float fadeTime);
    bool IsPaused() const { return paused; }
    void SetGroup(int soundGroup) { group = soundGroup; }
    int GetGroup() const { return group; }

private:
    snd::StrmSoundHandle streamSoundHandle;
    int group = 0;
    bool paused = false;
};
