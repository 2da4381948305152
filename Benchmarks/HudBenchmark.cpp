// The HUD of a four-player race with every element showing, one frame of the main thread:
// the discipline driving the elements (time, score, gauge, map position), the HUD's update,
// the menus' update and drawing and the HUD's own drawing (countdown, checkpoint flash, trick
// score, boost cheer, four player labels and all sixteen floating texts alive), through the
// 2D renderer and the GX stand-in on the headless device. hud_ms is that work (goal under
// 0.3 ms); frame_ms adds waiting for the render thread. heapAllocationsPerFrame counts the
// program heaps' allocations of a steady frame (0).

#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MenuPlayerItem.h"
#include "Game/Main.h"
#include "Library/CommonSettings.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Tools/MenuDemo/HudRace.h"
#include "Tools/SampleDisc/SampleHudMenus.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SamplePortraits.h"
#include "Tools/SampleDisc/SampleMenuCurves.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "WrittenDisc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60.0f;

bool WriteHudDisc(const std::filesystem::path& root, std::string& error) {
    return SampleTexts::Write(root, error) && SampleHudMenus::Write(root, error) && SampleHudPictures::Write(root, error) &&
           SamplePortraits::Write(root, error);
}

// The services the HUD runs on, over the written disc; taken down in reverse.
class HudServices {
public:
    explicit HudServices(const WrittenDisc& disc) {
        DVDSetRoot(disc.Root().c_str());
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        GraphicsManager::Instance()->SetVSync(false);
        GraphicsManager::Instance()->Init();
        TextureManager::Instance()->Init();
        Render2d::Instance()->Init();
        TextDisplay::Instance()->Init();
        MenuHelper::Instance()->Init();
        SampleMenuCurves::Fill(MenuHelper::Instance());
        // The fonts as the game makes them.
        game = dynamic_cast<Main*>(MainProgram::Instance()->GetCallbacks());
        if (game != nullptr) {
            game->InitFonts();
        }
        ready = game != nullptr && game->GetHudFont(0) != nullptr &&
                TextManager::Instance()->Init(CommonSettings::LANGUAGE_ENGLISH);
        Cursors::Instance()->Init();
        MenuItem::RegisterItemClass<MenuPlayerItem>();
        MenuItem::RegisterItemClass<MenuPortrait>();
        MenuManager::Instance()->Init();
        MenuManager::Instance()->enableSound = false;
    }
    ~HudServices() {
        MenuManager::Instance()->UnloadAllMenus();
        MenuManager::Instance()->enableSound = true;
        MenuManager::Instance()->Exit();
        Cursors::Instance()->Exit();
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
        FileSystem::Instance()->RemoveShortcut("<CP>");
        DVDSetRoot(nullptr);
    }
    HudServices(const HudServices&) = delete;
    HudServices& operator=(const HudServices&) = delete;

    bool IsReady() const { return ready; }

private:
    Main* game = nullptr;
    bool ready = false;
};

void BM_HudFrameOfAFourPlayerRace(benchmark::State& state) {
    const WrittenDisc disc("hud-benchmark", WriteHudDisc);
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
        state.SkipWithError("no GL context can be made here");
        return;
    }
    const HudServices services(disc);
    if (!services.IsReady()) {
        state.SkipWithError("the sample disc's fonts or texts could not be read");
        return;
    }
    MenuManager* const menus = MenuManager::Instance();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    auto hud = std::make_unique<Hud>();
    HudRace race(*hud);
    const auto runFrame = [&] {
        race.Drive(FRAME);
        hud->Update(FRAME);
        menus->Update(FRAME);
        menus->Render();
        hud->Render2d();
    };
    // Every list at its steady size and every timed display running.
    for (int i = 0; i < 120; ++i) {
        runFrame();
        graphics->Sync();
    }
    double hudMs = 0.0;
    double frameMs = 0.0;
    u64 allocations = 0;
    for (auto _ : state) {
        const u64 before = GetHeapAllocationCount();
        const Clock::time_point start = Clock::now();
        runFrame();
        hudMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        allocations += GetHeapAllocationCount() - before;
        graphics->Sync();
        frameMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const double frames = double(state.iterations());
    state.counters["hud_ms"] = hudMs / frames;
    state.counters["frame_ms"] = frameMs / frames;
    state.counters["heapAllocationsPerFrame"] = double(allocations) / frames;
    state.counters["elements"] = double(hud->GetItems().size());
    hud.reset();
}
BENCHMARK(BM_HudFrameOfAFourPlayerRace)->Unit(benchmark::kMicrosecond);

}  // namespace
