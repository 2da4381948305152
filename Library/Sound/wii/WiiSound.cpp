/*
 * Brings the console's sound up and down in a fixed order: audio interface, mixer, sound system,
 * the sound heap, one archive with a player over it, then remote speaker 0; Exit undoes this in
 * reverse. Archives and players sit in fixed arrays of ENTRY_COUNT that are filled and emptied
 * only at their end, so each Remove takes the entry added last. Every buffer comes from
 * AllocSound, and FreeSound nulls the caller's field, so a second free of the same field does
 * nothing. Update is the per-frame call for the samples and the players.
 */
#include "Library/Sound/wii/WiiSound.h"

#include "Console/ai/AI.h"
#include "Console/ax/AX.h"
#include "Console/snd/RemoteSpeakerManager.h"
#include "Console/snd/SoundSystem.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Platform/AllocScope.h"

WiiSound::~WiiSound() {
    Exit();
}

void* WiiSound::AllocSound(u32 size, HeapHint hint) {
    // The scope holds 32-byte alignment, the sound group and the caller's heap hint for the
    // allocation below.
    const AllocScope scope({.hint = hint, .alignment = HEAPALIGNMENT_32, .group = ALLOCGROUP_SOUND});
    return MemoryAlloc(size);
}

void WiiSound::FreeSound(void*& memory) {
    if (memory != nullptr)
        MemoryFree(memory);
    memory = nullptr;
}

void WiiSound::Init() {
    // A second Init does nothing; Exit clears the flag so Init can run again.
    if (initialised)
        return;
    AIInit(nullptr);
    AXInit();
    snd::SoundSystem::InitSoundSystem(4, 3);
    InitSoundHeap();
    // The archive must come first: AddPlayer refuses an archive index that is not yet filled.
    AddArchive(ARCHIVE_PATH);
    AddPlayer(0);
    SetupRemote(0);
    initialised = true;
}

void WiiSound::Exit() {
    if (!initialised)
        return;
    ShutdownRemote(0);
    // Samples are stopped before the heap they may play from is destroyed.
    for (Sample& sample : samples)
        sample.Stop();
    soundHeap.Destroy();
    // Players go before archives, since each player was set up over an archive entry.
    while (playerEntryCount > 0)
        RemovePlayer();
    while (archiveEntryCount > 0)
        RemoveArchive();
    snd::SoundSystem::ShutdownSoundSystem();
    // The heap's memory is freed only after the heap is destroyed and the sound system is shut
    // down.
    FreeSound(heapBuffer);
    AXQuit();
    AIReset();
    initialised = false;
}

void WiiSound::Update(float deltaTime) {
    for (Sample& sample : samples)
        sample.Update(deltaTime);
    // Only the filled player entries are updated.
    for (int index = 0; index < playerEntryCount; ++index)
        playerEntries[index].soundArchivePlayer.Update();
}

Sample* WiiSound::FindFreeSample() {
    // For example, with all twelve slots playing and slot 3 the first one-shot, slot 3 is stopped
    // and returned.
    for (Sample& sample : samples) {
        if (!sample.IsPlaying())
            return &sample;
    }
    for (Sample& sample : samples) {
        if (!sample.IsLooping()) {
            sample.Stop();
            return &sample;
        }
    }
    return nullptr;
}

Sample* WiiSound::GetSample(int index) {
    return index >= 0 && index < SAMPLE_COUNT ? &samples[index] : nullptr;
}

void WiiSound::InitSoundHeap() {
    // 0x400000 bytes, 4 MiB, from MEM2; soundHeap manages all of it.
    heapBuffer = AllocSound(SOUND_HEAP_SIZE, HEAPHINT_MEM2);
    soundHeap.Create(heapBuffer, SOUND_HEAP_SIZE);
}

bool WiiSound::LoadSoundArchive(ArchiveEntry* entry, const char* path) {
    char decoded[512];
    FileSystem::Instance()->DecodePath(path, decoded);
    VelmoraDvdSoundArchive& archive = entry->soundArchive;
    if (!archive.Open(decoded))
        return false;
    const snd::SoundArchiveFileReader& reader = archive.GetFileReader();
    // The chunk sizes come from the header that Open read. Both loads run even when the first
    // fails, so both buffers always exist for RemoveArchive to free.
    entry->soundArchiveBuffer = AllocSound(reader.GetInfoChunkSize(), HEAPHINT_MEM1);
    const bool infoLoaded = archive.LoadHeader(entry->soundArchiveBuffer, reader.GetInfoChunkSize());
    entry->labelStringBuffer = AllocSound(reader.GetLabelStringChunkSize(), HEAPHINT_MEM1);
    const bool labelsLoaded =
        archive.LoadLabelStringData(entry->labelStringBuffer, reader.GetLabelStringChunkSize());
    // True only when the information and the labels are both in.
    return infoLoaded && labelsLoaded;
}

bool WiiSound::InitPlayer(PlayerEntry* entry, ArchiveEntry* archiveEntry) {
    snd::SoundArchivePlayer& player = entry->soundArchivePlayer;
    const snd::SoundArchive* archive = &archiveEntry->soundArchive;
    // The player states its sizes for this archive; its own memory goes in MEM1, the stream buffer
    // in MEM2.
    const u32 memorySize = player.GetRequiredMemSize(archive);
    const u32 streamSize = player.GetRequiredStrmBufferSize(archive);
    entry->playerBuffer = AllocSound(memorySize, HEAPHINT_MEM1);
    entry->streamBuffer = AllocSound(streamSize, HEAPHINT_MEM2);
    return player.Setup(&archiveEntry->soundArchive, entry->playerBuffer, memorySize,
                        entry->streamBuffer, streamSize);
}

int WiiSound::AddArchive(const char* path) {
    if (archiveEntryCount >= ENTRY_COUNT)
        return -1;
    // An archive that cannot be opened or is refused has been reported by the archive; the
    // entry stays, unavailable, so the game runs silent with every label unknown.
    LoadSoundArchive(&archiveEntries[archiveEntryCount++], path);
    return archiveEntryCount - 1;
}

int WiiSound::AddPlayer(int archiveIndex) {
    if (playerEntryCount >= ENTRY_COUNT || archiveIndex < 0 || archiveIndex >= archiveEntryCount)
        return -1;
    PlayerEntry& entry = playerEntries[playerEntryCount++];
    // A failed setup is reported only for an available archive; either way the entry is kept, so
    // player indices stay as handed out.
    if (!InitPlayer(&entry, &archiveEntries[archiveIndex]) &&
        archiveEntries[archiveIndex].soundArchive.IsAvailable())
        Error("The sound player cannot be set up\n");
    return playerEntryCount - 1;
}

bool WiiSound::RemoveArchive() {
    if (archiveEntryCount == 0)
        return false;
    // The pre-decrement takes the last entry: with a count of 2, entry 1 is closed and freed and
    // the count becomes 1.
    ArchiveEntry& entry = archiveEntries[--archiveEntryCount];
    entry.soundArchive.Close();
    FreeSound(entry.soundArchiveBuffer);
    FreeSound(entry.labelStringBuffer);
    return true;
}

bool WiiSound::RemovePlayer() {
    if (playerEntryCount == 0)
        return false;
    PlayerEntry& entry = playerEntries[--playerEntryCount];
    entry.soundArchivePlayer.Shutdown();
    FreeSound(entry.playerBuffer);
    FreeSound(entry.streamBuffer);
    return true;
}

snd::SoundArchivePlayer* WiiSound::GetPlayer(int index) {
    return index >= 0 && index < playerEntryCount ? &playerEntries[index].soundArchivePlayer : nullptr;
}

VelmoraDvdSoundArchive* WiiSound::GetArchive(int index) {
    return index >= 0 && index < archiveEntryCount ? &archiveEntries[index].soundArchive : nullptr;
}

bool WiiSound::LoadGroup(int player, const char* groupName) {
    snd::SoundArchivePlayer* archivePlayer = GetPlayer(player);
    // False for an index without a player; groups of every player go into the one shared heap.
    return archivePlayer != nullptr && archivePlayer->LoadGroup(groupName, &soundHeap, 0);
}

// The level returned is what SetHeapLevel later takes the heap back to.
int WiiSound::SaveHeap() {
    return soundHeap.SaveState();
}

void WiiSound::SetHeapLevel(int level) {
    soundHeap.LoadState(level);
}

void WiiSound::SetupRemote(int index) {
    snd::RemoteSpeakerManager::GetInstance().Setup(index, nullptr);
}

void WiiSound::ShutdownRemote(int index) {
    snd::RemoteSpeakerManager::GetInstance().Shutdown(index);
}
