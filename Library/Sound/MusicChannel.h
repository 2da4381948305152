#pragma once
#include "Library/Util/String.h"

class AudioStream;

// One channel of the music player: plays one stream with a fade in and a fade out, and queues
// the next stream while the current one fades out. Its fade volume is further scaled by the
// stream's group volume and the master volume.
class MusicChannel {
public:
    enum PlayState : int {
        STEADY = 0,
        FADING_IN = 1,
        FADING_OUT = 2,
    };

    // The fade of a switch: from full volume to silence in 0.67 seconds.
    static constexpr float SWITCH_FADE_SPEED = 1.5f;

    MusicChannel() = default;
    MusicChannel(const MusicChannel&) = delete;
    MusicChannel& operator=(const MusicChannel&) = delete;

    // Starts the stream at once at full volume; an unlisted or unknown name leaves the channel empty.
    void Play(const char* musicStreamName, bool shouldLoop);
    // Changes to the stream with a fade out of the current one; see the rules at the definition.
    void Switch(const char* musicStreamName, bool shouldLoop);
    // Stops and destroys the stream.
    void Stop();
    // Pauses or resumes without fade.
    void Pause(bool pause);
    void FadeIn(float speed);
    void FadeOut(float speed);
    bool IsPlaying() const;
    // Full channel volume until the next Update applies the fade again.
    void UpdateVolume();
    void Update(float deltaTime);

    AudioStream* GetStream() const { return musicStream; }
    float GetVolume() const { return volume; }
    int GetPlayState() const { return playState; }
    float GetPlayPosition() const { return playPosition; }
    const String& GetCurrentMusic() const { return currentMusic; }
    const String& GetNextMusic() const { return nextMusic; }

private:
    void SetStreamVolume(float value);

    bool hasLooped = false;
    float playPosition = 0.0f;
    float fadeSpeed = 0.2f;
    float volume = 1.0f;
    int playState = STEADY;
    String currentMusic;
    String nextMusic;
    bool nextLoop = false;
    AudioStream* musicStream = nullptr;
};
