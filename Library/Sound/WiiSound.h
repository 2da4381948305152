#pragma once
#include "Library/Sound/Sample.h"
#include "Library/Sound/SilentSoundOutput.h"
#include "Library/Util/Singleton.h"

#include <array>
#include <memory>

// Owns the platform's sound output (archive, heap, player) and the twelve reusable sample
// slots. The slots are made once and reused, so that playing a sound event allocates nothing.
class WiiSound : public Singleton<WiiSound> {
public:
    static constexpr int SAMPLE_COUNT = 12;
    // The sound heap's budget: all sound data of the loaded groups lives in it.
    static constexpr unsigned long HEAP_SIZE = 0x400000;
    static constexpr const char* ARCHIVE_PATH = "wii/Sound/SoundArchive.brsar";

    // The factory of the platform's output, which opens ARCHIVE_PATH; set by the platform
    // before Init. Without one (or when it gives none) the game runs silent.
    using OutputFactory = std::unique_ptr<SoundOutput> (*)();
    static void SetOutputFactory(OutputFactory factory);

    ~WiiSound() override;

    void Init();
    // Stops every slot and closes the output.
    void Exit();
    // The samples in index order, then the player.
    void Update(float deltaTime);
    // The first slot not playing; else the first one-shot, cut off; else null: all twelve loop.
    Sample* FindFreeSample();

    bool LoadGroup(const char* groupName);
    int SaveHeap();
    void SetHeapLevel(int level);

    SoundOutput& GetOutput() { return *output; }
    Sample& GetSample(int index) { return *samples[index]; }
    // For tests and tools: puts an output in directly (the slots are remade over it).
    void UseOutput(std::unique_ptr<SoundOutput> newOutput);

private:
    friend class Singleton<WiiSound>;
    WiiSound();

    void MakeSlots();

    std::unique_ptr<SoundOutput> output;
    std::array<std::unique_ptr<Sample>, SAMPLE_COUNT> samples;
};
