#pragma once

// The platform sound library as the sample layer sees it: sound ids looked up by label, the
// groups of the sound archive loaded into the sound heap as a stack of levels, and sounds
// started on the archive player, each reached through a handle number. WiiSound owns one; the
// platform puts its own in, tests a recording one, and without one the game runs silent.
//
// A handle is attached while its sound lives; the library detaches it when the sound ends or is
// stopped. A looping sound lives only while it is held: a sound the game stops holding in a
// frame stops at the next Update of the library.
class SoundOutput {
public:
    static constexpr unsigned long NO_ID = ~0ul;
    static constexpr int NO_HANDLE = 0;

    virtual ~SoundOutput() = default;

    // The sound id of the label, NO_ID when the archive does not know it.
    virtual unsigned long FindSoundId(const char* label) = 0;
    // Loads the archive group with that label into the sound heap; false when it cannot.
    virtual bool LoadGroup(const char* label) = 0;
    // Saves the heap state and answers the new level.
    virtual int SaveHeap() = 0;
    // Restores the heap to level, freeing what was loaded after it.
    virtual void SetHeapLevel(int level) = 0;

    // Starts sound id with the player priority; NO_HANDLE when nothing was started.
    virtual int StartSound(unsigned long id, int priority) = 0;
    // Keeps a looping sound alive for this frame, starting it when handle is no longer attached;
    // answers the handle of the held sound.
    virtual int HoldSound(int handle, unsigned long id) = 0;
    virtual bool IsAttached(int handle) = 0;
    // Stops at once and detaches the handle.
    virtual void Stop(int handle) = 0;
    virtual void SetVolume(int handle, float volume) = 0;
    virtual void SetPitch(int handle, float pitch) = 0;
    virtual void SetPan(int handle, float pan) = 0;
    // The output line: 2 is the first remote's speaker.
    virtual void SetOutputLine(int handle, int line) = 0;
    // Pauses or resumes with a fade of frames frames.
    virtual void Pause(int handle, bool pause, int frames) = 0;
    virtual bool IsPaused(int handle) = 0;

    // The player's step after the samples were updated: unheld looping sounds stop here.
    virtual void Update() = 0;
};
