// Loading a cast of 1,000 objects from a text settings file and from its binary twin, both
// through CastManager::LoadSettings from the disc (the goal: the twin at least 5 times
// faster). Each object has a field of every type. Once the cast holds the objects already
// (static blocks, found by name in the cast) and once the file creates them (dynamic blocks,
// the cast made and destroyed around every load).

#include "Console/dvd/DVD.h"
#include "Library/File/FileSystem.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TunableTestObject.h"
#include "Tools/Settings/BnsWriter.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Also the expected results: the last static object's count ends at 999, and each dynamic load
// should create 1000 members.
constexpr int OBJECT_COUNT = 1000;
constexpr const char* CAST_NAME = "Bench";

// Registers TunableTestObject with the Object factory under that name when the program starts, so
// the dynamic blocks can create it by name.
const FactoryRegister<Object, TunableTestObject> tunableRegister("TunableTestObject");

// The four settings files, written once: text alone (no twin) and text with its twin, each
// with static and with dynamic blocks.
class CastLoadDisc {
public:
    // A function-local static: the four files are written on first use and shared by all four
    // benchmarks.
    static CastLoadDisc& Get() {
        static CastLoadDisc disc;
        return disc;
    }

    // The disc root is the process's; other benchmarks set theirs.
    void Mount() const {
        DVDSetRoot(folder.Path().c_str());
        FileSystem* const fs = FileSystem::Instance();
        // The shortcuts are removed before being set, so any left by another benchmark are
        // replaced.
        fs->RemoveShortcut("<CP>");
        fs->RemoveShortcut("<PP>");
        fs->SetShortcut("<CP>", "common", false);
        fs->SetShortcut("<PP>", "wii", false);
    }

    // Indexed as [twin][dynamic]: twin true and dynamic false give TwinStatic.txt. All four name
    // text files; the twin ones also have a .bns file written under wii/settings.
    static const char* SettingsPath(bool twin, bool dynamic) {
        static const char* const paths[2][2] = {
            {"<CP>\\Settings\\TextStatic.txt", "<CP>\\Settings\\TextDynamic.txt"},
            {"<CP>\\Settings\\TwinStatic.txt", "<CP>\\Settings\\TwinDynamic.txt"}};
        return paths[twin][dynamic];
    }

    // Sizes of the last files written, which are the dynamic ones, since WriteFiles runs for
    // static and then dynamic; both load kinds report their bytes with these.
    std::size_t textBytes = 0;
    std::size_t binaryBytes = 0;

private:
    CastLoadDisc() {
        if (folder.Path().empty()) {
            std::abort();
        }
        const std::filesystem::path& root = folder.Path();
        std::filesystem::create_directories(root / "common/Settings");
        std::filesystem::create_directories(root / "wii/settings");
        for (bool dynamic : {false, true}) {
            WriteFiles(dynamic);
        }
    }

    // Each object's name Object_i matches the names LoadStatic gives its members, and its count is
    // set to i so a load can be checked. Labels repeat every 50 objects.
    void WriteFiles(bool dynamic) {
        TextSettingsWriter text;
        BnsWriter binary;
        for (int i = 0; i < OBJECT_COUNT; ++i) {
            TunableTestObject object;
            object.SetDistinctValues();
            object.count = i;
            object.label = String::Create("Label of object %d", i % 50);
            object.SetName(String::Create("Object_%d", i).c_str());
            if (!text.AddObject(&object, dynamic) || !binary.AddObject(&object, dynamic)) {
                std::abort();
            }
        }
        const std::filesystem::path& root = folder.Path();
        const std::string name = dynamic ? "Dynamic" : "Static";
        // The same text is saved twice, once alone and once beside its binary twin; the chain
        // stops at the first failed save.
        const bool saved = text.Save((root / ("common/Settings/Text" + name + ".txt")).c_str()) &&
                           text.Save((root / ("common/Settings/Twin" + name + ".txt")).c_str()) &&
                           binary.Save((root / ("wii/settings/twin" + (dynamic ? std::string("dynamic") : "static") + ".bns")).c_str());
        if (!saved) {
            std::abort();
        }
        textBytes = text.GetText().size();
        binaryBytes = binary.GetBytes().size();
    }

    TempFolder folder;
};

// The cast and its 1000 members are made outside the loop, so only LoadSettings is timed,
// repeatedly over the same objects.
void LoadStatic(benchmark::State& state, bool twin) {
    CastLoadDisc& disc = CastLoadDisc::Get();
    disc.Mount();
    CastManager* const manager = CastManager::Instance();
    const char* const path = CastLoadDisc::SettingsPath(twin, false);
    Cast* const cast = manager->CreateCast(CAST_NAME, path, Cast::GROUP_GAMESTATE);
    std::vector<std::unique_ptr<TunableTestObject>> objects;
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        objects.push_back(std::make_unique<TunableTestObject>());
        cast->AddMember(objects.back().get(), String::Create("Object_%d", i).c_str(), false, false);
    }
    for (auto _ : state) {
        manager->LoadSettings(cast, path);
    }
    // A default-made object only has count 999 if the settings were applied to it.
    if (objects.back()->count != OBJECT_COUNT - 1) {
        state.SkipWithError("the settings did not load");
    }
    // The cast is destroyed while the vector still owns the objects it names.
    manager->DestroyCast(CAST_NAME, false, false);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(twin ? disc.binaryBytes : disc.textBytes));
    state.counters["objects"] = OBJECT_COUNT;
}

// Here creating and destroying the cast are timed together with each load.
void LoadDynamic(benchmark::State& state, bool twin) {
    CastLoadDisc& disc = CastLoadDisc::Get();
    disc.Mount();
    CastManager* const manager = CastManager::Instance();
    const char* const path = CastLoadDisc::SettingsPath(twin, true);
    u32 created = 0;
    for (auto _ : state) {
        Cast* const cast = manager->CreateCast(CAST_NAME, path, Cast::GROUP_GAMESTATE);
        manager->LoadSettings(cast, path);
        // The member count of the last iteration is the one checked below.
        created = cast->GetMemberCount();
        manager->DestroyCast(CAST_NAME, true, true);
    }
    if (created != OBJECT_COUNT) {
        state.SkipWithError("the settings did not create the objects");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(twin ? disc.binaryBytes : disc.textBytes));
    state.counters["objects"] = OBJECT_COUNT;
}

// Each benchmark picks one of the four files: text or twin, static or dynamic blocks.
void BM_CastLoadStaticText(benchmark::State& state) { LoadStatic(state, false); }
void BM_CastLoadStaticBns(benchmark::State& state) { LoadStatic(state, true); }
void BM_CastLoadDynamicText(benchmark::State& state) { LoadDynamic(state, false); }
void BM_CastLoadDynamicBns(benchmark::State& state) { LoadDynamic(state, true); }

}  // namespace

BENCHMARK(BM_CastLoadStaticText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CastLoadStaticBns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CastLoadDynamicText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CastLoadDynamicBns)->Unit(benchmark::kMillisecond);
