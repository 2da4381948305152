#pragma once
#include "Console/snd/SoundHandle.h"

// One playable sound slot of the archive player: the twelve slots of the platform sound are
// reused for every sound effect. Every volume set here is multiplied by the sound engine's
// master volume, and is 0 while a system overlay is shown (SoundOverlay).
class Sample {
public:
    static constexpr unsigned long NO_ID = 0xFFFFFFFFul;
    static constexpr int SAMPLE_PRIORITY = 50;

    enum OutputChannel : int {
        OUTPUT_MAIN = 1,
        // The first remote's speaker; see snd::BasicSound on where it is heard here.
        OUTPUT_REMOTE = 2,
    };

    Sample() = default;
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;
    virtual ~Sample();

    // True while the sound plays or a looping start keeps it going.
    virtual bool IsPlaying();
    // Starts the sound on player 0; loop keeps it held every frame until stopped.
    virtual void Play(bool loop);
    // Stops at once and ends the looping.
    virtual void Stop();
    virtual void SetPitch(float pitch);
    virtual void SetVolume(float volume);
    virtual void SetPan(float pan);
    virtual float GetPitch() { return pitch; }
    virtual float GetVolume() { return seqVol; }
    virtual float GetPan() { return pan; }
    // A looping sound is held and gets its pan, volume and pitch again; every sound its
    // volume, which carries the current master volume and overlay state.
    virtual void Update(float deltaTime);
    virtual bool HasLooped() { return hasLooped; }

    // Stores the archive id and stops what the slot played.
    void SetId(unsigned long id);
    unsigned long GetId() const { return sid; }
    void SetOutput(OutputChannel channel);
    bool IsLooping() const { return loop; }

protected:
    // The volume that reaches the sound: v times the master volume, 0 under an overlay.
    static float EffectiveVolume(float volume);

    unsigned long sid = NO_ID;
    snd::SoundHandle soundHandle;
    float seqVol = 1.0f;
    bool hasLooped = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    int priority = SAMPLE_PRIORITY;
};
