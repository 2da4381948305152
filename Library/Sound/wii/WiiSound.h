#pragma once
#include "Console/snd/SoundArchivePlayer.h"
#include "Console/snd/SoundHeap.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/wii/VelmoraDvdSoundArchive.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Util/Singleton.h"

// The console's sound: starts the audio interface, the mixer and the sound library, and owns
// the sound heap, the sound archive and its player, and the twelve sample slots every sound
// effect plays in. An archive that cannot be opened or is refused leaves the player out: the
// game then runs silent, every label unknown.
class WiiSound : public Singleton<WiiSound> {
public:
    static constexpr const char* ARCHIVE_PATH = "wii/Sound/SoundArchive.brsar";
    static constexpr u32 SOUND_HEAP_SIZE = 0x400000;
    static constexpr int SAMPLE_COUNT = 12;
    static constexpr int ENTRY_COUNT = 2;

    struct ArchiveEntry {
        VelmoraDvdSoundArchive soundArchive;
        void* soundArchiveBuffer = nullptr;
        void* labelStringBuffer = nullptr;
    };
    struct PlayerEntry {
        snd::SoundArchivePlayer soundArchivePlayer;
        void* playerBuffer = nullptr;
        void* streamBuffer = nullptr;
    };

    void Init();
    void Exit();
    bool IsInitialized() const { return initialised; }
    // The twelve slots in index order, then every player.
    void Update(float deltaTime);
    // The first slot not playing; else the first not looping, stopped (a one-shot is cut
    // off); else null: all twelve play looping sounds.
    Sample* FindFreeSample();
    Sample* GetSample(int index);

    void InitSoundHeap();
    bool LoadSoundArchive(ArchiveEntry* entry, const char* path);
    bool InitPlayer(PlayerEntry* entry, ArchiveEntry* archive);
    // The index of the entry filled, or -1 when none was (no room, or the archive or player
    // could not be set up, reported).
    int AddArchive(const char* path);
    int AddPlayer(int archiveIndex);
    bool RemoveArchive();
    bool RemovePlayer();
    // Null for an index without an entry.
    snd::SoundArchivePlayer* GetPlayer(int index);
    VelmoraDvdSoundArchive* GetArchive(int index);
    snd::SoundHeap* GetHeap() { return &soundHeap; }

    // The group with that label into the sound heap, in one read; false when the player
    // cannot load it (an unknown label, a full heap).
    bool LoadGroup(int player, const char* groupName);
    int SaveHeap();
    void SetHeapLevel(int level);
    void SetupRemote(int index);
    void ShutdownRemote(int index);

private:
    friend class Singleton<WiiSound>;
    WiiSound() = default;
    ~WiiSound() override;

    static void* AllocSound(u32 size, HeapHint hint);
    static void FreeSound(void*& memory);

    ArchiveEntry archiveEntries[ENTRY_COUNT];
    int archiveEntryCount = 0;
    PlayerEntry playerEntries[ENTRY_COUNT];
    int playerEntryCount = 0;
    snd::SoundHeap soundHeap;
    void* heapBuffer = nullptr;
    Sample samples[SAMPLE_COUNT];
    bool initialised = false;
};
