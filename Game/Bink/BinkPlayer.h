#pragma once
#include "Console/bink/Bink.h"
#include "Library/Util/Singleton.h"

#include <vector>

class BinkHandle;

// Plays the logo and intro videos: opens them, decodes the due frame of each in the frame
// update, draws the first open video with a decoded frame in the 2D pass (letterboxed on 4:3
// output, stretched to the height on widescreen), sets the video volume, pauses and mutes,
// and recovers from disc errors by reopening a video and going on one frame back.
// Main thread only.
class BinkPlayer : public Singleton<BinkPlayer> {
public:
    static constexpr unsigned int INPUT_BUFFER_SIZE = 0x100000;
    // The read buffer of each open.
    static constexpr unsigned int OPEN_IO_SIZE = 0x64030;
    static constexpr unsigned int OPEN_FLAGS = 0x1204400;
    // How often an open is tried again after the disc probe saw a disc error.
    static constexpr int MAX_OPEN_RETRIES = 3;

    ~BinkPlayer() override;

    // Sets the video library up (allocator, read buffer, sound output) and marks the player
    // initialised.
    void Init();
    void Exit();

    // The video at the path (shortcuts expanded); null, reported, when it cannot be opened.
    BinkHandle* OpenBinkFile(const char* filename);
    // Closes the video and clears the caller's pointer; false for a handle not open here.
    bool ReleaseBinkFile(BinkHandle*& handle);
    // Decodes the due frame of every open video, in open order.
    void Update(float deltaTime);
    // Draws the first open video that has a decoded frame.
    void Render();
    // Pauses or resumes every open video.
    void Pause(bool pause);
    // The volume clamped to [0, 1], applied to every open video.
    void SetVolume(float value);
    void SetVolume();
    // When initialised and the value changes: stores it and applies the video volume again.
    void MuteAllAudio(bool mute);
    // Every video plays sound track 0.
    int GetTrackIdForLanguage() const { return 0; }

    // The codec's allocator: 32-byte aligned, from the second heap while its largest free
    // block exceeds the request by more than 1 KiB, else from the first.
    static void* MemAlloc(unsigned int numBytes);
    static void MemFree(void* pointer);

    // Where the video sound goes: the console's mixer unless a test sets another output; null
    // plays videos silent. Taken at Init.
    void SetSoundOutput(BinkSoundOutput* output) { soundOutput = output; }

    bool IsInitialized() const { return isInitialized; }
    bool IsPaused() const { return paused; }
    bool IsMuted() const { return muted; }
    float GetVolume() const { return volume; }
    bool HasRendered() const { return hasRendered; }
    const std::vector<BinkHandle*>& GetActiveHandles() const { return activeHandles; }

    // True while a video is open; the frame loop skips its disc probe then.
    bool isPlaying = false;

private:
    friend class Singleton<BinkPlayer>;
    BinkPlayer();

    bool DecompressFrame(BinkHandle* handle);
    bool ShowNextFrame(BinkHandle* handle);
    HBINK OpenBinkFileInternal(const char* path);
    // Reads 32 bytes of the file through the file system, holding on the error screen while
    // the drive fails; false when the file cannot be opened, else whether a disc error was
    // seen.
    bool ProbeDisc(const char* path, bool& sawDiscError);
    void DoSetVolume(HBINK bink) const;
    void HandleBinkDvdErrors(BinkHandle* handle);
    void RefreshPlaying() { isPlaying = !activeHandles.empty(); }
    void DrawLetterboxBars(float height, float alpha) const;

    bool isInitialized = false;
    bool paused = false;
    bool muted = false;
    float volume = 1.0f;
    bool hasRendered = false;
    std::vector<BinkHandle*> activeHandles;
    // The target of the disc probe's read: 32 bytes, 32-byte aligned.
    void* asyncSeekBuffer = nullptr;
    BinkSoundOutput* soundOutput;
};
