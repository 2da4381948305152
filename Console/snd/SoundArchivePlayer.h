#pragma once
#include "Console/snd/SoundArchive.h"
#include "Console/snd/StreamSound.h"
#include "Console/snd/WaveSound.h"

#include <array>
#include <vector>

namespace snd {

class SoundHandle;
class SoundHeap;

// The library's player of one archive. Samples play from groups loaded into a sound heap;
// streams are read from the archive (or its external files) while they play, each in a slot
// of the stream buffer holding its file stream and its read block. Its sounds come from
// fixed pools made at Setup, so starting a sound allocates nothing. Main thread only; the
// stream thread does the streams' reading (SoundSystem).
class SoundArchivePlayer {
public:
    static constexpr u32 WAVE_SOUND_COUNT = 32;
    static constexpr u32 STREAM_SOUND_COUNT = 8;

    enum StartResult {
        START_SUCCESS = 0,
        START_ERR_NOT_AVAILABLE,
        START_ERR_INVALID_SOUNDID,
        START_ERR_NOT_DATA_LOADED,
        START_ERR_LOW_PRIORITY,
        START_ERR_CANNOT_OPEN_FILE,
    };
    struct StartInfo {};

    SoundArchivePlayer() = default;
    SoundArchivePlayer(const SoundArchivePlayer&) = delete;
    SoundArchivePlayer& operator=(const SoundArchivePlayer&) = delete;
    ~SoundArchivePlayer() { Shutdown(); }

    // The memory Setup needs: the player's own (its pools are its members, so only a token
    // block) and the stream buffer (one slot per stream sound).
    u32 GetRequiredMemSize(const SoundArchive* archive) const;
    u32 GetRequiredStrmBufferSize(const SoundArchive* archive) const;
    // False when the archive is unavailable, a buffer is missing, small or misaligned (32),
    // or the mixer gives no sources.
    bool Setup(SoundArchive* archive, void* buffer, u32 size, void* strmBuffer, u32 strmSize);
    void Shutdown();
    bool IsAvailable() const { return archive != nullptr; }
    SoundArchive* GetSoundArchive() const { return archive; }

    // Reads every sample of the group that is not loaded yet into the heap. The load block
    // size is taken and not used: a group is always read in one go. False for an unknown
    // group, a full heap or a failed read (reported); what was read stays loaded.
    bool LoadGroup(const char* label, SoundHeap* heap, u32 loadBlockSize);
    bool LoadGroup(u32 groupId, SoundHeap* heap, u32 loadBlockSize);
    bool IsDataLoaded(u32 soundId) const;

    // Starts the sound into the handle (detached first). A sample needs its data loaded.
    StartResult detail_StartSound(SoundHandle* handle, u32 soundId, const StartInfo* info);
    // Keeps the handle's sound of that id playing for this frame, starting it when the handle
    // holds none; a held sound not held again before the next Update stops.
    StartResult detail_HoldSound(SoundHandle* handle, u32 soundId, const StartInfo* info);
    // One frame of the player's sounds, and of the null output.
    void Update();
    u32 GetPlayingSoundCount() const;

private:
    struct LoadedWave {
        u32 soundId;
        u32 buffer;
        const void* memory;
    };
    static void DisposeWave(void* memory, u32 size, void* arg);
    bool LoadWave(u32 soundId, SoundHeap* heap);
    bool ReadWave(const SoundInfo& sound, u8* memory);
    const LoadedWave* FindWave(u32 soundId) const;
    StartResult StartWave(SoundHandle* handle, u32 soundId, const SoundInfo& sound);
    StartResult StartStream(SoundHandle* handle, u32 soundId, const SoundInfo& sound);
    u32 StreamSlotSize() const;

    SoundArchive* archive = nullptr;
    u8* strmBuffer = nullptr;
    std::vector<LoadedWave> waves;
    std::array<WaveSound, WAVE_SOUND_COUNT> waveSounds;
    std::array<StreamSound, STREAM_SOUND_COUNT> streamSounds;
};

}  // namespace snd
