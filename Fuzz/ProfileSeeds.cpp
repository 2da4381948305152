// Writes the seed files of the profile load fuzzer into the folder given as the argument, with
// the game's own writer: the content of a reset profile's save file and of one with names,
// highscores, a used character slot with a career and other volumes, each unscrambled, as the
// fuzzer takes them, and cut to the fuzzer's longest input.
//
//   ProfileSeeds Fuzz/corpus/profile

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/SaveGame/SaveGame.h"
#include "Library/Sound/SoundEngine.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The fuzzer's longest input; a profile's fields and trailer take about 6 KiB of it, the rest
// is filler.
constexpr std::streamsize SEED_LENGTH = 8192;

bool Save(const std::filesystem::path& folder, const char* name) {
    std::vector<u8> image(SaveGame::BUFFER_LENGTH, 0);
    SaveGame save;
    if (!Profile::Instance()->Save(save, image.data(), static_cast<int>(image.size()))) {
        std::fprintf(stderr, "ProfileSeeds: the profile did not fit\n");
        return false;
    }
    SaveGame::Obfuscate(SaveGame::MAGIC_KEY, image.data(), static_cast<int>(image.size()));
    const std::filesystem::path path = folder / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), SEED_LENGTH);
    if (!out) {
        std::fprintf(stderr, "ProfileSeeds: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ProfileSeeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    Profile* const profile = Profile::Instance();
    profile->Reset();
    bool ok = Save(folder, "reset.bin");

    profile->SetInUse(true);
    profile->SetProfileName("Seed");
    profile->GetHighscoreTable(0, false)->Merge(HighscoreEntry{"Ann", 0, 61.5f, 2}, false);
    profile->GetHighscoreTable(0, false)->Merge(HighscoreEntry{"Ben", 0, 61.5f, 11}, false);
    profile->GetHighscoreTable(21, true)->Merge(HighscoreEntry{"Cy", 0, 120.0f, -1}, true);
    CharacterManager* const characters = CharacterManager::Instance();
    characters->SetUsed(10, true);
    characters->GetCustomizationOptions(10).SetName("Dee");
    characters->GetCustomizationOptions(10).hairColor = 11;
    characters->GetCareer(10).GetStageProgress(2).SetEventResult(1, 42.0f, false, true);
    SoundEngine::Instance()->ApplySavedVolumes(0.25f, 0.5f, 0.75f);
    ok &= Save(folder, "filled.bin");
    return ok ? 0 : 1;
}
