// The main menu on the main thread. Entering a screen: the switch from the top menu to the
// player count, loading its menu from the disc, until the new screen takes input (goal under
// 50 ms; enter_ms). A steady frame: the host's update with the backdrop and the turning menu
// character, the menus' update and drawing and the character's drawing (goal under 1 ms of
// the main thread; menu_ms), with heapAllocationsPerFrame the program heaps' allocations of
// such a frame (0).

#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Console/nand/NAND.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Game/Main.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/CommonSettings.h"
#include "Library/File/FileSystem.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Main/MainProgram.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleMainMenus.h"
#include "Tools/SampleDisc/SampleMenuCurves.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleMenus.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "WrittenDisc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60.0f;

bool WriteMainMenuDisc(const std::filesystem::path& root, std::string& error) {
    return SampleTexts::Write(root, error) && SampleMenuTheme::Write(root, error) && SampleMenus::Write(root, error) &&
           SampleMainMenus::Write(root, error) && SampleCharacter::Write(root, error) &&
           SampleCharacterSet::WriteSample(root, error) && SampleAnimationLibraries::Write(root, error);
}

// The services the main menu runs on, over the written disc and an empty storage folder of
// its own; taken down in reverse.
class MainMenuServices {
public:
    MainMenuServices(const WrittenDisc& disc, const WrittenDisc& storage) {
        DVDSetRoot(disc.Root().c_str());
        FileSystem* const files = FileSystem::Instance();
        files->SetShortcut("<CP>", "common", false);
        files->SetShortcut("<PP>", "wii", false);
        files->SetShortcut("<TP>", "Textures", false);
        GraphicsManager::Instance()->SetVSync(false);
        GraphicsManager::Instance()->Init();
        TextureManager::Instance()->Init();
        Render2d::Instance()->Init();
        TextDisplay::Instance()->Init();
        MenuHelper::Instance()->Init();
        SampleMenuCurves::Fill(MenuHelper::Instance());
        game = dynamic_cast<Main*>(MainProgram::Instance()->GetCallbacks());
        if (game != nullptr) {
            game->InitFonts();
        }
        ready = game != nullptr && TextManager::Instance()->Init(CommonSettings::LANGUAGE_ENGLISH) &&
                NANDSetRoot(storage.Root().c_str()) && NANDInit() == NAND_RESULT_OK;
        NandFileSystem::Instance()->Init();
        SaveGameManager::Instance()->Init();
        Cursors::Instance()->Init();
        PassThroughMenuLogic::Register();
        MenuManager::Instance()->Init();
        MenuManager::Instance()->enableSound = false;
        PlayerLogic::Instance()->SetToDefault();
    }
    ~MainMenuServices() {
        MenuManager::Instance()->UnloadAllMenus();
        MenuManager::Instance()->enableSound = true;
        MenuManager::Instance()->Exit();
        Cursors::Instance()->Exit();
        SaveGameManager::Instance()->Exit();
        NandFileSystem::Instance()->Exit();
        TextManager::Instance()->Exit();
        if (game != nullptr) {
            game->ExitFonts();
        }
        TextDisplay::Instance()->Exit();
        MenuHelper::Instance()->Exit();
        Render2d::Instance()->Exit();
        TextureManager::Instance()->Exit();
        GraphicsManager::Instance()->Exit();
        FileSystem::Instance()->RemoveShortcut("<TP>");
        FileSystem::Instance()->RemoveShortcut("<PP>");
        FileSystem::Instance()->RemoveShortcut("<CP>");
        DVDSetRoot(nullptr);
    }
    MainMenuServices(const MainMenuServices&) = delete;
    MainMenuServices& operator=(const MainMenuServices&) = delete;

    bool IsReady() const { return ready; }

private:
    Main* game = nullptr;
    bool ready = false;
};

bool EmptyStorage(const std::filesystem::path&, std::string&) {
    return true;
}

// The host in front of the top menu, its screen taking input.
std::unique_ptr<MainMenuState> EnterMainMenu() {
    auto host = std::make_unique<MainMenuState>();
    if (!host->Init()) {
        return nullptr;
    }
    for (int i = 0; i < 60 && host->GetTransition() != MainMenuState::TRANSITION_DONE; ++i) {
        host->Update(FRAME);
        MenuManager::Instance()->Update(FRAME);
    }
    return host;
}

// Frames until the screen in front takes input; answers how many it took.
int Settle(MainMenuState& host) {
    int frames = 0;
    while (frames < 600 && host.GetTransition() != MainMenuState::TRANSITION_DONE) {
        host.Update(FRAME);
        MenuManager::Instance()->Update(FRAME);
        ++frames;
    }
    return frames;
}

// The written disc, an empty storage, the services and the host in front of the top menu;
// Start answers false, with the benchmark skipped, when any of it is missing.
class MainMenuBench {
public:
    MainMenuBench() : disc("main-menu-benchmark", WriteMainMenuDisc), storage("main-menu-storage", EmptyStorage) {}
    ~MainMenuBench() {
        if (host != nullptr) {
            host->Exit();
        }
    }
    MainMenuBench(const MainMenuBench&) = delete;
    MainMenuBench& operator=(const MainMenuBench&) = delete;

    bool Start(benchmark::State& state) {
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
            state.SkipWithError("no GL context can be made here");
            return false;
        }
        services = std::make_unique<MainMenuServices>(disc, storage);
        host = services->IsReady() ? EnterMainMenu() : nullptr;
        if (host == nullptr || host->characterDisplay == nullptr) {
            state.SkipWithError("the main menu could not be entered");
            return false;
        }
        return true;
    }

    MainMenuState* Host() const { return host.get(); }

private:
    // Taken down in reverse: the host before its services.
    const WrittenDisc disc;
    const WrittenDisc storage;
    std::unique_ptr<MainMenuServices> services;
    std::unique_ptr<MainMenuState> host;
};

void BM_MainMenuEnteringAScreen(benchmark::State& state) {
    MainMenuBench bench;
    if (!bench.Start(state)) {
        return;
    }
    MainMenuState* const host = bench.Host();
    double enterMs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        host->Switch(MainMenuState::STATE_PLAYERCOUNT);
        frames += Settle(*host);
        enterMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        host->Switch(MainMenuState::STATE_MAIN);
        Settle(*host);
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["enter_ms"] = enterMs / iterations;
    state.counters["frames"] = double(frames) / iterations;
}
BENCHMARK(BM_MainMenuEnteringAScreen)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrameWithTheCharacter(benchmark::State& state) {
    MainMenuBench bench;
    if (!bench.Start(state)) {
        return;
    }
    MainMenuState* const host = bench.Host();
    CharacterDisplay* const character = host->characterDisplay;
    CustomizationOptions look;
    look.Reset("Bench");
    character->SetCurrentOptions(look);
    character->Activate(true);
    // The character turns all the while, its camera on the way to the face.
    character->acceptUserInput = false;
    character->isFaceCamera = true;
    MenuManager* const menus = MenuManager::Instance();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const auto runFrame = [&] {
        character->Rotate(1, FRAME);
        host->Update(FRAME);
        menus->Update(FRAME);
        host->Render();
        character->Render();
        menus->Render();
    };
    for (int i = 0; i < 120; ++i) {
        runFrame();
        graphics->Sync();
    }
    double menuMs = 0.0;
    u64 allocations = 0;
    for (auto _ : state) {
        const u64 before = GetHeapAllocationCount();
        const Clock::time_point start = Clock::now();
        runFrame();
        menuMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        allocations += GetHeapAllocationCount() - before;
        graphics->Sync();
    }
    const double frames = double(state.iterations());
    state.counters["menu_ms"] = menuMs / frames;
    state.counters["heapAllocationsPerFrame"] = double(allocations) / frames;
}
BENCHMARK(BM_MainMenuFrameWithTheCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace
