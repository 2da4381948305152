/*
 * Plays one checked sound archive through OpenAL, using fixed pools of sample and stream sounds
 * whose sources Setup creates. LoadGroup reads each sample of a group into a block of the sound
 * heap, swaps it to host order and hands it to an OpenAL buffer recorded in waves. When the heap
 * frees that block, DisposeWave stops the sounds using the buffer and deletes it. Starting a sound
 * detaches the handle, picks a free slot of the matching pool and attaches it; a stream also takes
 * a slot of the stream buffer for its file stream and read block. Setup must succeed before
 * loading or starting, and Update runs once a frame.
 */
#include "Console/snd/SoundArchivePlayer.h"

#include "Console/ax/AX.h"
#include "Console/os/ByteOrder.h"
#include "Console/os/OSReport.h"
#include "Console/snd/SoundHandle.h"
#include "Console/snd/SoundHeap.h"
#include "Console/snd/SoundSystem.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace snd {

namespace {

constexpr u32 ALIGNMENT = 32;
constexpr u32 TOKEN_MEMORY_SIZE = 32;

u32 RoundUp32(u32 value) {
    // Example: 100 becomes 128, 128 stays 128 and 0 stays 0.
    return (value + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
}

bool Aligned(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer) % ALIGNMENT == 0;
}

// The sound of the pool to start next: one that has left the mix, else one still gliding out
// of it (cut short); -1 when all play.
template <typename Sound, size_t COUNT>
int FreeSlot(const std::array<Sound, COUNT>& pool) {
    // The first sound still gliding out is remembered, and used only when no sound in the pool is
    // fully idle.
    int gliding = -1;
    for (size_t slot = 0; slot < COUNT; ++slot) {
        if (pool[slot].IsActive())
            continue;
        if (!pool[slot].IsGlidingOut())
            return static_cast<int>(slot);
        if (gliding < 0)
            gliding = static_cast<int>(slot);
    }
    return gliding;
}

// The sample sound to start next for the buffer: of those that have left the mix, one whose
// source holds the buffer already, else one holding none, else any; then one still gliding out.
// Playing a buffer again on the source that holds it attaches nothing (see WaveSound), and one
// holding none keeps the others' buffers where they are.
int FreeWaveSlot(const std::array<WaveSound, SoundArchivePlayer::WAVE_SOUND_COUNT>& pool, u32 buffer) {
    int empty = -1;
    int other = -1;
    for (size_t slot = 0; slot < pool.size(); ++slot) {
        const WaveSound& sound = pool[slot];
        // Sounds gliding out are left to the fallback, so a fully idle sound is always preferred.
        if (sound.IsActive() || sound.IsGlidingOut())
            continue;
        if (sound.GetBuffer() == buffer)
            return static_cast<int>(slot);
        // Remembers the first idle sound that holds no buffer and the first that holds another
        // buffer.
        int& kind = sound.GetBuffer() == 0 ? empty : other;
        if (kind < 0)
            kind = static_cast<int>(slot);
    }
    if (empty >= 0)
        return empty;
    // With no idle sound left, FreeSlot returns the first one gliding out, or -1 when every sound
    // is active.
    return other >= 0 ? other : FreeSlot(pool);
}

}  // namespace

u32 SoundArchivePlayer::StreamSlotSize() const {
    // One stream slot is the archive's stream object size rounded up to 32, followed by the read
    // block. Example: a 200-byte object takes 224 bytes, so the read block starts 224 bytes into
    // the slot.
    return RoundUp32(static_cast<u32>(archive->detail_GetRequiredStreamBufferSize())) +
           StreamSound::BLOCK_BYTES;
}

u32 SoundArchivePlayer::GetRequiredMemSize(const SoundArchive* /*archive*/) const {
    // The pools are members of the player, so the caller's block is only checked for its size.
    return TOKEN_MEMORY_SIZE;
}

u32 SoundArchivePlayer::GetRequiredStrmBufferSize(const SoundArchive* soundArchive) const {
    if (soundArchive == nullptr)
        return 0;
    // Must agree with StreamSlotSize, because StartStream places slot i at i times that size
    // inside the buffer.
    return (RoundUp32(static_cast<u32>(soundArchive->detail_GetRequiredStreamBufferSize())) +
            StreamSound::BLOCK_BYTES) *
           STREAM_SOUND_COUNT;
}

bool SoundArchivePlayer::Setup(SoundArchive* soundArchive, void* buffer, u32 size,
                               void* streamBuffer, u32 streamSize) {
    // Releases whatever an earlier Setup made, so Setup can be repeated. On any failure below,
    // archive stays null and IsAvailable is false; sources made before the failure stay until the
    // next Shutdown.
    Shutdown();
    if (soundArchive == nullptr || !soundArchive->IsAvailable() || buffer == nullptr ||
        size < GetRequiredMemSize(soundArchive) || streamBuffer == nullptr ||
        !Aligned(streamBuffer) || streamSize < GetRequiredStrmBufferSize(soundArchive) ||
        !AXIsInit())
        return false;
    for (WaveSound& sound : waveSounds) {
        if (!sound.CreateSource())
            return false;
    }
    for (StreamSound& sound : streamSounds) {
        if (!sound.CreateSource() || !sound.CreateBuffers())
            return false;
    }
    // Set only after every source and buffer has been made.
    archive = soundArchive;
    strmBuffer = static_cast<u8*>(streamBuffer);
    return true;
}

void SoundArchivePlayer::Shutdown() {
    // Sources are deleted before the buffers they may hold, because OpenAL does not delete a
    // buffer still attached to a source.
    for (StreamSound& sound : streamSounds) {
        sound.DeleteSource();
        sound.DeleteBuffers();
    }
    for (WaveSound& sound : waveSounds)
        sound.DeleteSource();
    // The heap blocks behind these buffers stay with the heap. Once waves is cleared, a later
    // DisposeWave for one of them finds nothing and returns.
    for (const LoadedWave& wave : waves) {
        const ALuint buffer = wave.buffer;
        alDeleteBuffers(1, &buffer);
    }
    waves.clear();
    archive = nullptr;
    strmBuffer = nullptr;
}

bool SoundArchivePlayer::LoadGroup(const char* label, SoundHeap* heap, u32 loadBlockSize) {
    if (archive == nullptr)
        return false;
    const u32 groupId = archive->ConvertLabelStringToGroupId(label);
    if (groupId == SOUND_ID_INVALID) {
        OSReportWarning("Sound group %s is not in the archive\n", label);
        return false;
    }
    return LoadGroup(groupId, heap, loadBlockSize);
}

bool SoundArchivePlayer::LoadGroup(u32 groupId, SoundHeap* heap, u32 /*loadBlockSize*/) {
    GroupInfo group;
    if (archive == nullptr || heap == nullptr || !archive->ReadGroupInfo(groupId, &group))
        return false;
    for (u32 item = 0; item < group.itemCount; ++item) {
        const u32 soundId = archive->GetGroupItem(group, item);
        // Samples already loaded, for example through another group that shares them, are skipped.
        // After a failure, the samples loaded before it stay loaded.
        if (!IsDataLoaded(soundId) && !LoadWave(soundId, heap))
            return false;
    }
    return true;
}

bool SoundArchivePlayer::LoadWave(u32 soundId, SoundHeap* heap) {
    SoundInfo sound;
    if (!archive->ReadSoundInfo(soundId, &sound) || sound.kind != SOUND_KIND_SAMPLE)
        return false;
    // When the heap frees this block it calls DisposeWave with this player, which keeps waves in
    // step with the heap.
    u8* memory = static_cast<u8*>(heap->Alloc(sound.dataSize, DisposeWave, this));
    if (memory == nullptr) {
        OSReportWarning("Sound heap full: %s is not loaded\n", archive->GetSoundLabel(soundId));
        return false;
    }
    if (!ReadWave(sound, memory)) {
        OSReportWarning("Cannot read the sound %s\n", archive->GetSoundLabel(soundId));
        return false;
    }
    ALuint buffer = 0;
    // Clears any earlier error, so the check below sees only an error from alGenBuffers.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return false;
    alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, memory,
                 static_cast<ALsizei>(sound.dataSize), static_cast<ALsizei>(sound.sampleRate));
    if (sound.loop) {
        // Loop points are in frames, from loopStart to the end. Example: 4000 stereo bytes make
        // 1000 frames, so the loop runs from loopStart to 1000.
        const ALint points[2] = {static_cast<ALint>(sound.loopStart),
                                 static_cast<ALint>(sound.FrameCount())};
        alBufferiv(buffer, AL_LOOP_POINTS_SOFT, points);
    }
    waves.push_back(LoadedWave{soundId, buffer, memory});
    return true;
}

// Reads the sample's data through a stream of the archive into its heap block (rounded up to
// 32 bytes, as the block is) and turns it into host order.
bool SoundArchivePlayer::ReadWave(const SoundInfo& sound, u8* memory) {
    // Holds the archive's file stream object, which is therefore ended by calling its destructor
    // rather than by delete.
    alignas(32) u8 streamMemory[256];
    FileStream* stream = archive->OpenStream(streamMemory, sizeof streamMemory, sound.dataOffset,
                                             sound.dataSize);
    if (stream == nullptr)
        return false;
    const s32 read = stream->Read(memory, RoundUp32(sound.dataSize));
    stream->~FileStream();
    // A read shorter than the data size refuses the sample.
    if (read < static_cast<s32>(sound.dataSize))
        return false;
    // Each 16-bit sample is read big-endian and written back in host order in place. The reader
    // checked that the size is whole frames, so it is even.
    for (u32 i = 0; i < sound.dataSize; i += 2) {
        const s16 sample = static_cast<s16>(ReadBig16(memory + i));
        std::memcpy(memory + i, &sample, 2);
    }
    return true;
}

void SoundArchivePlayer::DisposeWave(void* memory, u32 /*size*/, void* arg) {
    SoundArchivePlayer* player = static_cast<SoundArchivePlayer*>(arg);
    const auto wave = std::find_if(player->waves.begin(), player->waves.end(),
                                   [&](const LoadedWave& loaded) { return loaded.memory == memory; });
    if (wave == player->waves.end())
        return;
    // Every sound playing this buffer is cut before the buffer is deleted.
    for (WaveSound& sound : player->waveSounds) {
        if (sound.GetBuffer() == wave->buffer)
            sound.Cut();
    }
    const ALuint buffer = wave->buffer;
    alDeleteBuffers(1, &buffer);
    // Erasing the entry makes IsDataLoaded false for that sound until a group holding it is loaded
    // again.
    player->waves.erase(wave);
}

const SoundArchivePlayer::LoadedWave* SoundArchivePlayer::FindWave(u32 soundId) const {
    for (const LoadedWave& wave : waves) {
        if (wave.soundId == soundId)
            return &wave;
    }
    return nullptr;
}

bool SoundArchivePlayer::IsDataLoaded(u32 soundId) const {
    return FindWave(soundId) != nullptr;
}

SoundArchivePlayer::StartResult SoundArchivePlayer::detail_StartSound(SoundHandle* handle,
                                                                      u32 soundId,
                                                                      const StartInfo* /*info*/) {
    if (handle == nullptr || archive == nullptr)
        return START_ERR_NOT_AVAILABLE;
    // Detaching first leaves the handle empty after any failure below.
    handle->DetachSound();
    SoundInfo sound;
    // Fails for an id past the table or while the archive is not ready.
    if (!archive->ReadSoundInfo(soundId, &sound))
        return START_ERR_INVALID_SOUNDID;
    return sound.kind == SOUND_KIND_STREAM ? StartStream(handle, soundId, sound)
                                           : StartWave(handle, soundId, sound);
}

SoundArchivePlayer::StartResult SoundArchivePlayer::StartWave(SoundHandle* handle, u32 soundId,
                                                              const SoundInfo& sound) {
    const LoadedWave* wave = FindWave(soundId);
    // A sample plays only after a group holding it has been loaded.
    if (wave == nullptr)
        return START_ERR_NOT_DATA_LOADED;
    const int slot = FreeWaveSlot(waveSounds, wave->buffer);
    if (slot < 0)
        return START_ERR_LOW_PRIORITY;
    WaveSound& candidate = waveSounds[static_cast<size_t>(slot)];
    candidate.Start(soundId, wave->buffer, sound.loop);
    handle->detail_AttachSound(&candidate);
    return START_SUCCESS;
}

SoundArchivePlayer::StartResult SoundArchivePlayer::StartStream(SoundHandle* handle, u32 soundId,
                                                                const SoundInfo& sound) {
    const int slot = FreeSlot(streamSounds);
    if (slot < 0)
        return START_ERR_LOW_PRIORITY;
    StreamSound& candidate = streamSounds[static_cast<size_t>(slot)];
    // The file stream object is built at the start of the slot, and the read block follows its
    // rounded size.
    u8* slotMemory = strmBuffer + static_cast<u32>(slot) * StreamSlotSize();
    const int objectSize = static_cast<int>(StreamSlotSize() - StreamSound::BLOCK_BYTES);
    FileStream* stream = archive->detail_OpenSoundStream(soundId, slotMemory, objectSize);
    // On failure the chosen sound is left as it was and nothing is attached.
    if (stream == nullptr)
        return START_ERR_CANNOT_OPEN_FILE;
    candidate.Start(soundId, sound, stream, slotMemory + objectSize, &SoundSystem::GetStreamThread());
    handle->detail_AttachSound(&candidate);
    return START_SUCCESS;
}

SoundArchivePlayer::StartResult SoundArchivePlayer::detail_HoldSound(SoundHandle* handle,
                                                                     u32 soundId,
                                                                     const StartInfo* info) {
    if (handle == nullptr)
        return START_ERR_NOT_AVAILABLE;
    // The handle's sound is kept when it has the same id; otherwise a new one is started, which
    // detaches the old one.
    if (!handle->IsAttachedSound() || handle->GetId() != soundId) {
        const StartResult result = detail_StartSound(handle, soundId, info);
        if (result != START_SUCCESS)
            return result;
    }
    handle->detail_GetAttachedSound()->MarkHeld();
    return START_SUCCESS;
}

void SoundArchivePlayer::Update() {
    for (WaveSound& sound : waveSounds)
        sound.Update();
    for (StreamSound& sound : streamSounds)
        sound.Update();
    AXUpdateOutput();
}

u32 SoundArchivePlayer::GetPlayingSoundCount() const {
    // Counts only active sounds; sounds still gliding out are not counted.
    u32 count = 0;
    for (const WaveSound& sound : waveSounds)
        count += sound.IsActive() ? 1 : 0;
    for (const StreamSound& sound : streamSounds)
        count += sound.IsActive() ? 1 : 0;
    return count;
}

}  // namespace snd
