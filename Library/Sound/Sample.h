#pragma once

class SoundOutput;

// One playable sound slot of the archive player, and the base of the streams. Every volume set
// here is multiplied by the engine's master volume, and is 0 while a system overlay is shown.
class Sample {
public:
    enum OutputChannel : int {
        OUTPUT_MAIN = 0,
        // The remote's speaker does not exist on this machine: a sound sent to it plays in the
        // main mix at its own volume.
        OUTPUT_REMOTE = 2,
    };

    static constexpr unsigned long NO_ID = ~0ul;

    explicit Sample(SoundOutput& output);
    virtual ~Sample();
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    // True while the sound lives or a looping start is held.
    virtual bool IsPlaying();
    virtual void Play(bool loop);
    // Stops at once and clears the loop.
    virtual void Stop();
    virtual void SetPitch(float value);
    virtual void SetVolume(float value);
    virtual void SetPan(float value);
    virtual float GetPitch() const { return pitch; }
    virtual float GetVolume() const { return seqVol; }
    virtual float GetPan() const { return pan; }
    // Holds a looping start for this frame and re-applies the values, so that a change of the
    // master volume or of the overlay is heard.
    virtual void Update(float deltaTime);
    virtual bool HasLooped() const { return hasLooped; }

    // Stores the id and stops what the slot played before.
    void SetId(unsigned long id);
    unsigned long GetId() const { return sid; }
    void SetOutput(OutputChannel channel);
    bool IsLooping() const { return loop; }

    // The test for a shown system overlay (home-button menu, system message, storage error,
    // popup message), registered by the program, which knows them; none: never shown.
    static void SetOverlayQuery(bool (*query)());
    static bool IsOverlayShown();

protected:
    SoundOutput& output;
    unsigned long sid = NO_ID;
    int soundHandle = 0;
    float seqVol = 1.0f;
    bool hasLooped = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    int priority = 50;
};
