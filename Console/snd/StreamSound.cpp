#include "Console/snd/StreamSound.h"

#include "Console/os/ByteOrder.h"
#include "Console/snd/FileStream.h"
#include "Console/snd/StreamThread.h"

#include <AL/al.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace snd {

StreamSound::~StreamSound() {
    DeleteSource();
    DeleteBuffers();
}

bool StreamSound::CreateBuffers() {
    if (buffers[0] != 0)
        return true;
    alGetError();
    alGenBuffers(BUFFER_COUNT, buffers);
    if (alGetError() == AL_NO_ERROR)
        return true;
    std::fill(std::begin(buffers), std::end(buffers), 0u);
    return false;
}

void StreamSound::DeleteBuffers() {
    if (buffers[0] == 0)
        return;
    alDeleteBuffers(BUFFER_COUNT, buffers);
    std::fill(std::begin(buffers), std::end(buffers), 0u);
}

void StreamSound::Start(u32 soundId, const SoundInfo& soundInfo, FileStream* stream,
                        u8* readBlock, StreamThread* streamThread) {
    info = soundInfo;
    file = stream;
    block = readBlock;
    thread = streamThread;
    StopSource();
    dataPosition = 0;
    unqueuedFrames = 0;
    preparing = true;
    paused = false;
    dataEnded = false;
    alSourcei(source, AL_LOOPING, AL_FALSE);
    Begin(soundId);
    thread->Add(this);
}

void StreamSound::Service() {
    if (preparing) {
        for (const u32 buffer : buffers) {
            if (!FillAndQueue(buffer))
                break;
        }
        preparing = false;
        if (!paused)
            alSourcePlay(source);
        return;
    }
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        ALint bytes = 0;
        alGetBufferi(buffer, AL_SIZE, &bytes);
        unqueuedFrames += bytes / static_cast<ALint>(info.FrameSize());
        FillAndQueue(buffer);
    }
    ALint state = AL_STOPPED;
    ALint queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    // The mix ran dry before the data was read: go on where it stopped.
    if (state == AL_STOPPED && queued > 0 && !paused)
        alSourcePlay(source);
}

bool StreamSound::FillAndQueue(u32 buffer) {
    if (dataEnded)
        return false;
    const u32 bytes = ReadBlock();
    if (bytes == 0) {
        dataEnded = true;
        return false;
    }
    const ALenum format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, block, static_cast<ALsizei>(bytes),
                 static_cast<ALsizei>(info.sampleRate));
    const ALuint name = buffer;
    alSourceQueueBuffers(source, 1, &name);
    return true;
}

// Reads the next block of data into the read block, in host order at its start; answers the
// bytes of whole frames there, 0 at the end of a stream that does not loop or on a failed
// read. Reads start on a 32-byte boundary of the window, as the disc wants.
u32 StreamSound::ReadBlock() {
    if (dataPosition >= info.dataSize) {
        if (!info.loop)
            return 0;
        dataPosition = info.loopStart * info.FrameSize();
    }
    const u32 start = dataPosition / 32 * 32;
    const u32 skip = dataPosition - start;
    file->Seek(static_cast<s32>(start), FileStream::ORIGIN_BEGIN);
    const s32 read = file->Read(block, BLOCK_BYTES);
    if (read <= static_cast<s32>(skip))
        return 0;
    u32 bytes = std::min(static_cast<u32>(read) - skip, info.dataSize - dataPosition);
    bytes -= bytes % info.FrameSize();
    for (u32 i = 0; i < bytes; i += 2) {
        const s16 sample = static_cast<s16>(ReadBig16(block + skip + i));
        std::memcpy(block + i, &sample, 2);
    }
    dataPosition += bytes;
    return bytes;
}

bool StreamSound::HasEnded() const {
    if (!dataEnded)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

void StreamSound::OnFinish() {
    if (thread != nullptr)
        thread->Remove(this);
    thread = nullptr;
    if (file != nullptr)
        file->~FileStream();
    file = nullptr;
}

// The reader's lock while the stream is registered with it; none once it has left.
std::unique_lock<std::mutex> StreamSound::LockReader() const {
    if (thread == nullptr)
        return {};
    return std::unique_lock<std::mutex>(thread->GetLock());
}

s64 StreamSound::GetPosition() const {
    const std::unique_lock<std::mutex> guard = LockReader();
    return unqueuedFrames + BasicSound::GetPosition();
}

// Only within what is still queued: what the reader took back is gone.
void StreamSound::Rewind(s64 position) {
    const std::unique_lock<std::mutex> guard = LockReader();
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (position >= unqueuedFrames && queued > 0)
        BasicSound::Rewind(position - unqueuedFrames);
}

void StreamSound::ApplyPause(bool pause) {
    const std::lock_guard<std::mutex> guard(thread->GetLock());
    paused = pause;
    if (preparing)
        return;
    if (pause)
        alSourcePause(source);
    else
        alSourcePlay(source);
}

}  // namespace snd
