// The main menu on the main thread. Entering a screen: the switch from the top menu (to the
// top menu: from the options) to each screen, loading its menu from the disc, until the new
// screen takes input (goal under 50 ms; enter_ms, frames the frames it took). A steady frame:
// the customisation screen with the backdrop and the turning menu character, the host's and
// the menus' update and drawing, the menu drawing the character in its box (goal under 1 ms
// of the main thread's CPU; menu_cpu_ms), with heapAllocationsPerFrame the program heaps'
// allocations of such a frame (0). The character's drawing waits for the graphics hardware
// before and after, so the frame's wall time (menu_ms) also holds the render thread's work.
// A second in a window: the top menu as a player sees it in a 640 x 480 window, each frame drawn,
// updated and presented as the frame loop does, the present waiting for the retrace (vsync, the
// window's default); main_core is the main thread's CPU time over the wall time (goal at most
// a fifth: the wait for the retrace sleeps), fps the frames presented a second (the retrace
// rate, 59.94). It needs a display: run it alone under xvfb-run, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/default/Benchmarks/Benchmarks
//       --benchmark_filter=BM_MainMenuSecondInAWindow

#include "Benchmarks/BenchmarkMenuServices.h"
#include "Console/gx/GXDevice.h"
#include "Console/nand/NAND.h"
#include "Console/vi/VI.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleFrontEndScreens.h"
#include "Tools/SampleDisc/SampleMainMenus.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleMenus.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60.0f;

// The CPU time the calling thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

bool WriteMainMenuDisc(const std::filesystem::path& root, std::string& error) {
    return SampleTexts::Write(root, error) && SampleMenuTheme::Write(root, error) && SampleMenus::Write(root, error) &&
           SampleMainMenus::Write(root, error) && SampleCharacter::Write(root, error) &&
           SampleCharacterSet::WriteSample(root, error) && SampleAnimationLibraries::Write(root, error) &&
           SampleCharacterMenus::Write(root, error) && SampleFrontEndScreens::Write(root, error);
}

// The main menu's own needs, known before the menu manager starts: an empty storage folder
// of its own with the save games over it, the pass-through menu logic and the players.
bool StartStorage(const WrittenDisc& storage) {
    const bool ready = NANDSetRoot(storage.Root().c_str()) && NANDInit() == NAND_RESULT_OK;
    NandFileSystem::Instance()->Init();
    SaveGameManager::Instance()->Init();
    PassThroughMenuLogic::Register();
    PlayerLogic::Instance()->SetToDefault();
    return ready;
}

void StopStorage() {
    SaveGameManager::Instance()->Exit();
    NandFileSystem::Instance()->Exit();
}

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

    // In a window of that size when one is given (the device's display for the whole process:
    // the first benchmark to start it chooses).
    bool Start(benchmark::State& state, u32 windowWidth = 0, u32 windowHeight = 0) {
        const bool window = windowWidth > 0;
        GXDevice::Get().SetDisplay(window ? GXDevice::Display::Window : GXDevice::Display::Headless);
        if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
            state.SkipWithError("no GL context can be made here");
            return false;
        }
        if (window && !GXDevice::Get().HasWindow()) {
            state.SkipWithError("no window can be made here: run this benchmark alone under a display");
            return false;
        }
        VISetHostWindow(windowWidth, windowHeight);
        services = std::make_unique<BenchmarkMenuServices>(
            disc, [this] { return StartStorage(storage); }, StopStorage);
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
    std::unique_ptr<BenchmarkMenuServices> services;
    std::unique_ptr<MainMenuState> host;
};

void BM_MainMenuEnteringAScreen(benchmark::State& state) {
    MainMenuBench bench;
    if (!bench.Start(state)) {
        return;
    }
    MainMenuState* const host = bench.Host();
    const auto screen = static_cast<MainMenuState::States>(state.range(0));
    const MainMenuState::States from = screen == MainMenuState::STATE_MAIN ? MainMenuState::STATE_OPTIONS
                                                                            : MainMenuState::STATE_MAIN;
    host->Switch(from);
    Settle(*host);
    double enterMs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        host->Switch(screen);
        frames += Settle(*host);
        enterMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        host->Switch(from);
        Settle(*host);
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["enter_ms"] = enterMs / iterations;
    state.counters["frames"] = double(frames) / iterations;
}
// Every screen the front end reaches (not the balance board's slot, which nothing leads to).
BENCHMARK(BM_MainMenuEnteringAScreen)
    ->DenseRange(MainMenuState::STATE_MAIN, MainMenuState::STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT)
    ->DenseRange(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT, MainMenuState::STATE_OPTIONS_AUDIO)
    ->Unit(benchmark::kMillisecond);

void BM_MainMenuFrameWithTheCharacter(benchmark::State& state) {
    MainMenuBench bench;
    if (!bench.Start(state)) {
        return;
    }
    MainMenuState* const host = bench.Host();
    CharacterDisplay* const character = host->characterDisplay;
    // The customisation screen shows the first slot's character and its menu draws it.
    host->Switch(MainMenuState::STATE_CHARACTER_CUSTOMIZATION);
    Settle(*host);
    if (host->GetCurrentState() != MainMenuState::STATE_CHARACTER_CUSTOMIZATION || !character->IsActive()) {
        state.SkipWithError("the customisation screen could not be entered");
        return;
    }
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
        menus->Render();
    };
    for (int i = 0; i < 120; ++i) {
        runFrame();
        graphics->Sync();
    }
    double menuMs = 0.0;
    double menuCpuMs = 0.0;
    u64 allocations = 0;
    for (auto _ : state) {
        const u64 before = GetHeapAllocationCount();
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        runFrame();
        menuCpuMs += ThreadCpuMs() - cpuStart;
        menuMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        allocations += GetHeapAllocationCount() - before;
        graphics->Sync();
    }
    const double frames = double(state.iterations());
    state.counters["menu_ms"] = menuMs / frames;
    state.counters["menu_cpu_ms"] = menuCpuMs / frames;
    state.counters["heapAllocationsPerFrame"] = double(allocations) / frames;
}
BENCHMARK(BM_MainMenuFrameWithTheCharacter)->Unit(benchmark::kMicrosecond);

void BM_MainMenuSecondInAWindow(benchmark::State& state) {
    MainMenuBench bench;
    if (!bench.Start(state, 640, 480)) {
        return;
    }
    MainMenuState* const host = bench.Host();
    MenuManager* const menus = MenuManager::Instance();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    Render2d* const render2d = Render2d::Instance();
    graphics->SetVSync(true);
    // Drawn, updated and presented as the frame loop and the program draw the top menu.
    const auto runFrame = [&] {
        if (graphics->BeginRender()) {
            host->Render();
            render2d->Begin(true, true);
            host->Render2d();
            render2d->End();
            render2d->Begin(true, true);
            menus->Render();
            Cursors::Instance()->Render();
            render2d->End();
            graphics->EndRender();
        }
        host->Update(FRAME);
        menus->Update(FRAME);
        graphics->Present();
    };
    for (int i = 0; i < 60; ++i) {
        runFrame();
    }
    double cpuMs = 0.0;
    double wallMs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        while (Clock::now() - start < std::chrono::seconds(1)) {
            runFrame();
            ++frames;
        }
        cpuMs += ThreadCpuMs() - cpuStart;
        wallMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    graphics->Sync();
    state.counters["main_core"] = cpuMs / wallMs;
    state.counters["main_cpu_ms_per_frame"] = cpuMs / double(frames);
    state.counters["fps"] = double(frames) * 1000.0 / wallMs;
}
BENCHMARK(BM_MainMenuSecondInAWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
