#pragma once
#include "Console/snd/BasicSound.h"
#include "Console/snd/SoundArchiveFormat.h"

#include <atomic>
#include <mutex>

namespace snd {

class FileStream;
class StreamThread;

// A stream sound: its data is read from its file stream in blocks while it plays, by the
// stream thread, and queued to its source in BUFFER_COUNT OpenAL buffers. It starts once the
// thread has filled them all; a looping stream goes back to its loop start at the end, any
// other ends when its data and its source have run out. The stream object and the read block
// live in the player's stream buffer.
class StreamSound : public BasicSound {
public:
    static constexpr u32 BUFFER_COUNT = 4;
    static constexpr u32 BLOCK_BYTES = 16384;

    ~StreamSound() override;
    bool CreateBuffers();
    void DeleteBuffers();

    // Takes over the open stream (destroyed in place when the sound ends) and registers with
    // the thread, which fills the buffers and starts the source.
    void Start(u32 soundId, const SoundInfo& info, FileStream* file, u8* readBlock,
               StreamThread* thread);
    // Stream thread only, under its lock.
    void Service();

protected:
    bool HasEnded() const override;
    void OnFinish() override;
    void ApplyPause(bool pause) override;
    s64 GetPosition() const override;
    void Rewind(s64 position) override;

private:
    std::unique_lock<std::mutex> LockReader() const;
    bool FillAndQueue(u32 buffer);
    u32 ReadBlock();

    u32 buffers[BUFFER_COUNT] = {};
    SoundInfo info;
    FileStream* file = nullptr;
    u8* block = nullptr;
    StreamThread* thread = nullptr;
    u32 dataPosition = 0;
    // Frames of the buffers taken back from the source: with its offset in the ones still
    // queued, where the source is in the stream.
    s64 unqueuedFrames = 0;
    // Changed under the thread's lock; the end is also read by the player's frame.
    bool preparing = false;
    bool paused = false;
    std::atomic<bool> dataEnded{false};
};

}  // namespace snd
