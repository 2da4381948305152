#pragma once
#include "Console/ax/AXMixWatch.h"
#include "Console/os/OSTypes.h"

namespace snd {

class SoundHandle;
class StrmSoundHandle;

// One playing sound of the player: an OpenAL Soft source of the mix with the library's
// controls. Fades count player frames (one SoundArchivePlayer::Update each). The volume that
// reaches the mix is the set volume times the fade. Sounds live in the player's pools and are
// reused; handles point at them while they play and are detached when they end.
//
// Leaving the mix at once clicks: a sound that is heard is never stopped or paused in the
// middle of its wave. Its gain goes to 0 instead, which OpenAL Soft glides over its next mix
// period, and only once the mix has moved on is the source stopped or paused (a pause then
// takes the source back to where it was asked, so a resume goes on from there and glides in
// from 0 again). Meanwhile a stopped sound is already ended for the player and its handles.
//
// The output line: the console could send a sound to a remote's speaker. This machine has no
// such speaker, so the line is kept but every sound plays in the main mix at its own volume,
// whichever line it names.
class BasicSound {
public:
    static constexpr u32 OUTPUT_LINE_MAIN = 1;

    BasicSound() = default;
    BasicSound(const BasicSound&) = delete;
    BasicSound& operator=(const BasicSound&) = delete;
    virtual ~BasicSound();

    // The source of the mix, made once with the pool.
    bool CreateSource();
    void DeleteSource();

    bool IsActive() const { return active; }
    // Ended, but the source still glides out of the mix: a pool takes others first.
    bool IsGlidingOut() const { return glide == Glide::TO_STOP; }
    u32 GetId() const { return id; }
    int GetPriority() const { return priority; }
    u32 GetOutputLine() const { return outputLine; }
    f32 GetVolume() const { return volume; }
    f32 GetPitch() const { return pitch; }
    f32 GetPan() const { return pan; }

    // Stops at once with 0 frames, else fades out over fadeFrames and then stops.
    void Stop(int fadeFrames);
    // Pausing fades out over fadeFrames and then holds the sound where it is; resuming goes
    // on from there and fades in over fadeFrames.
    void Pause(bool pause, int fadeFrames);
    bool IsPause() const { return pauseRequested; }
    void SetVolume(f32 volume);
    void SetPitch(f32 pitch);
    void SetPan(f32 pan);
    void SetPlayerPriority(int priority);
    void SetOutputLine(u32 line);

    // Held sounds: a sound held once must be held in every frame after, or it stops.
    void MarkHeld();
    // One player frame: fades, the hold check, the end of the sound. False once the sound has
    // ended and been released.
    bool Update();
    // Ends the sound now: its handles are detached and the source glides out of the mix.
    void Finish();
    // Ends the sound and lets go of the source's data at once, before that data goes away: a
    // buffer still attached to a source cannot be deleted.
    void Cut();

    SoundHandle* generalHandle = nullptr;
    StrmSoundHandle* strmHandle = nullptr;

protected:
    // Becomes the sound id's playing sound; the subclass has given the source its data.
    void Begin(u32 soundId);
    virtual bool HasEnded() const = 0;
    virtual void OnFinish() {}
    // Whether the stopped source keeps its data for the next start. Attaching a buffer makes
    // OpenAL Soft allocate an entry of the source's queue, and detaching frees it again, so a
    // sound that plays the same buffer again and again keeps it rather than allocate each time.
    virtual bool KeepsDataWhenStopped() const { return false; }
    // The source holds no data any more.
    virtual void OnDataDetached() {}
    // Puts the source in or out of its pause; a stream coordinates this with its reader.
    virtual void ApplyPause(bool pause);
    void ApplyGain();
    // Stops the source (any glide with it) and takes its data away, unless the sound keeps it.
    void StopSource();
    // Takes the stopped source's data away.
    void DetachData();
    // Where the source is in its data, in frames; it changes whenever the mix plays it.
    virtual s64 GetPosition() const;
    // Takes the source back to a position it passed (not always possible for a stream).
    virtual void Rewind(s64 position);

    u32 source = 0;

private:
    enum class Glide { NONE, TO_STOP, TO_PAUSE };

    void AdvanceFade();
    void PauseSource();
    bool IsSourcePlaying() const;
    void BeginGlide(Glide kind);
    // How often the mix has played the source since the glide began.
    int MixMovesSinceGlide();
    void EndGlide();

    bool active = false;
    u32 id = 0xFFFFFFFFu;
    int priority = 64;
    u32 outputLine = OUTPUT_LINE_MAIN;
    f32 volume = 1.0f;
    f32 pitch = 1.0f;
    f32 pan = 0.0f;
    // The fade: current value, target, frames left to reach it.
    f32 fade = 1.0f;
    f32 fadeTarget = 1.0f;
    int fadeFrames = 0;
    bool stopping = false;
    bool pauseRequested = false;
    bool sourcePaused = false;
    bool isHoldSound = false;
    bool heldThisFrame = false;
    Glide glide = Glide::NONE;
    AXMixWatch glideWatch;
};

}  // namespace snd
