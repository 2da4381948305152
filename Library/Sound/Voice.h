#pragma once
#include "Library/Sound/AudioEventSettings.h"
#include "Library/Util/String.h"

class AudioEvent;
class Sample;

// One played sound event. It borrows a sample slot from the next update after Play until its
// sound ends; its loudness is its own volume × the event's randomised base volume × the
// group's volume × the master volume. Made and pooled by the sound engine.
class Voice {
public:
    // Copies the event and draws the base volume and pitch from its variations.
    void Create(const AudioEvent* event);
    void InitVariables();
    // Releases the sample, stopping it.
    void Destroy();
    // Takes a sample for a requested start, releases one whose sound ended.
    void Update(float deltaTime);
    // Takes sample (starting it when it is not playing), or with null lets it go: a looping
    // sound, or any with force, is stopped; a one-shot plays out on its own.
    void SetSample(Sample* newSample, bool force);
    // Requested here, started by the next update when a slot is free.
    void Play();
    // Stops a sounding voice and cancels a start that no update has made yet.
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float value);
    void SetPan(float value);
    void SetPitch(float value);

    // The played event's settings; its name is GetSoundName's.
    const AudioEventSettings& GetEvent() const { return settings; }
    const char* GetSoundName() const { return soundName.c_str(); }
    Sample* GetSample() const { return sample; }
    float GetPlayPosition() const { return playPosition; }
    float GetVolume() const { return volume; }
    float GetPitch() const { return pitch; }
    float GetPan() const { return pan; }
    float GetBaseVolume() const { return baseVolume; }
    float GetBasePitch() const { return basePitch; }
    bool IsScheduled() const { return scheduledToPlay; }

private:
    void ApplyAll();

    float playPosition = 0.0f;
    AudioEventSettings settings;
    // The event's name, in room kept from one play to the next: a pooled voice takes another
    // sound's name each time it plays, and a copy of the whole event put each name in new room.
    String soundName;
    Sample* sample = nullptr;
    float baseVolume = 1.0f;
    float basePitch = 1.0f;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool scheduledToPlay = false;
    bool playRemote = false;
};
