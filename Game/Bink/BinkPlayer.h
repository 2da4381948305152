#pragma once
#include "Library/Util/Singleton.h"

// Plays the logo and intro videos. So far it keeps the player's flags; the video codec, the
// frame textures and the sound output come with the video playback.
class BinkPlayer : public Singleton<BinkPlayer> {
public:
    static constexpr unsigned int INPUT_BUFFER_SIZE = 0x100000;

    // Sets the video library up and marks the player initialised.
    void Init();
    void Exit();
    // Pauses or resumes every open video.
    void Pause(bool pause);
    // When initialised and the value changes: stores it and applies the video volume again.
    void MuteAllAudio(bool mute);

    bool IsInitialized() const { return isInitialized; }
    bool IsPaused() const { return paused; }
    bool IsMuted() const { return muted; }

    // True while a video plays; the frame loop skips its disc probe then.
    bool isPlaying = false;

private:
    friend class Singleton<BinkPlayer>;
    BinkPlayer() = default;

    bool isInitialized = false;
    bool paused = false;
    bool muted = false;
};
