// Saving and loading the full profile (every highscore line and every character slot filled)
// through the save manager and the internal-storage stand-in over a temporary folder, and the
// save's main-thread part alone: building the scrambled buffer (the goal: under 2 ms). The
// storage writes a file back whole and flushes it to the disk on close, so the save's figure
// is mostly the host disk's.

#include "Console/nand/NAND.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/SaveGame/SaveGame.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/NandFileSystem.h"
#include "Tests/Support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A profile with every field set: names of full length where a player could type one.
void FillProfile() {
    Profile* const profile = Profile::Instance();
    profile->Reset();
    profile->SetInUse(true);
    profile->SetProfileName("Benchmark profile");
    for (int event = 0; event < profile->GetEventCount(); ++event) {
        for (bool board : {false, true}) {
            for (int line = 0; line < HighscoreTable::ENTRY_COUNT; ++line) {
                const std::string name = "Player " + std::to_string(line);
                profile->GetHighscoreTable(event, board)->Merge(
                    HighscoreEntry{name.c_str(), 0, 10.0f + static_cast<float>(line), line}, false);
            }
        }
    }
    CharacterManager* const characters = CharacterManager::Instance();
    for (unsigned int slot = 0; slot < CharacterManager::SLOT_COUNT; ++slot) {
        characters->SetUsed(slot, true);
        characters->GetCustomizationOptions(slot).SetName(("Character " + std::to_string(slot)).c_str());
        for (unsigned int stage = 0; stage < Career::STAGE_COUNT; ++stage) {
            for (unsigned int event = 0; event < Career::EVENTS_PER_STAGE; ++event) {
                characters->GetCareer(slot).GetStageProgress(stage).SetEventResult(event, 50.0f, true, true);
            }
        }
    }
}

// The storage folder and the manager, set up once for the process.
class ProfileStorage {
public:
    static ProfileStorage& Get() {
        static ProfileStorage storage;
        return storage;
    }

private:
    ProfileStorage() {
        NANDSetRoot((folder.Path() / "storage").c_str());
        NANDInit();
        NandFileSystem::Instance()->Init();
        SaveGameManager::Instance()->Init();
        FillProfile();
    }

    TempFolder folder;
};

void BM_ProfileBuildBuffer(benchmark::State& state) {
    ProfileStorage::Get();
    std::vector<u8> buffer(SaveGame::BUFFER_LENGTH);
    for (auto _ : state) {
        SaveGame save;
        const bool saved = Profile::Instance()->Save(save, buffer.data(), static_cast<int>(buffer.size()));
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_ProfileBuildBuffer)->Unit(benchmark::kMicrosecond);

void BM_ProfileSave(benchmark::State& state) {
    ProfileStorage::Get();
    for (auto _ : state) {
        if (!SaveGameManager::Instance()->SaveProfile(0)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
    ProfileStorage::Get();
    if (!SaveGameManager::Instance()->SaveProfile(0)) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        if (!SaveGameManager::Instance()->LoadProfile(0)) {
            state.SkipWithError("the load failed");
            break;
        }
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
