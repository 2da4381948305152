// One frame of the menus on the main thread, update and drawing, for a menu of 128 items with
// effects: eight panels of fifteen items, read from a menu file. Every item fades and grows in
// through its own copy of an effect group and then keeps two shared effects running: the
// panels turn slowly, the items slide and pulse in colour, so every pass pushes a tint and
// transforms for each item and the menu advances its effects every frame. The goal is under
// 0.3 ms a frame. The counter heapAllocationsPerFrame is every allocation the program heaps
// served during the frames (0 for a steady frame); itemEffects the effects the items run.
// Beside the menu benchmark of stand-in effects, this one runs the library's own effects.

#include "Library/File/MemFile.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/MemoryLayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int PANEL_COUNT = 8;
constexpr int ITEMS_PER_PANEL = 15;
constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* MENU_NAME = "BenchMenu";

std::string Rect(float x, float y, float width, float height) {
    char text[96];
    std::snprintf(text, sizeof(text), "%f,%f,%f,%f", x, y, width, height);
    return text;
}

std::string Item(const char* name, const std::string& size) {
    return std::string("<MenuItem name=\"") + name + "\" dynamic=\"true\" Size=\"" + size +
           "\" Selectable=\"true\" Interactive=\"true\" OnFadeEffect=\"Enter\"";
}

// Eight panels in two rows on the 1024 x 576 reference screen, each with a grid of 3 x 5 items.
std::string MenuFile() {
    std::string file = "<root>\n<Menu name=\"BenchMenu\">\n";
    file += R"(<MenuEffectGroup name="Enter" dynamic="true">
  <MenuFadeEffect name="Fade" dynamic="true" FadeStart="255,255,255,0" FadeTarget="255,255,255,255" FadeTime="0.3"/>
  <MenuScaleEffect name="Grow" dynamic="true" ScaleStart="0.8" ScaleTarget="1" ScaleTime="0.3"/>
</MenuEffectGroup>
<MenuColorPulseEffect name="Pulse" dynamic="true" FadeStart="255,255,255,255" FadeTarget="200,220,255,255" Speed="4"/>
<MenuRotationEffect name="Turn" dynamic="true" AngleStart="0" AngleTarget="0.2" RotationTime="1000"/>
<MenuMoveEffect name="Slide" dynamic="true" StartOffset="0,0" TargetOffset="100,0" MoveTime="1000"/>
)";
    for (int p = 0; p < PANEL_COUNT; ++p) {
        const std::string panel = "Panel" + std::to_string(p);
        file += Item(panel.c_str(),
                     Rect(12.0f + static_cast<float>(p % 4) * 252.0f, 12.0f + static_cast<float>(p / 4) * 282.0f,
                          240.0f, 270.0f)) +
                ">\n";
        for (int i = 0; i < ITEMS_PER_PANEL; ++i) {
            const std::string item = panel + "Item" + std::to_string(i);
            file += "  " +
                    Item(item.c_str(), Rect(8.0f + static_cast<float>(i % 3) * 76.0f,
                                            8.0f + static_cast<float>(i / 3) * 52.0f, 70.0f, 46.0f)) +
                    "/>\n";
        }
        file += "</MenuItem>\n";
    }
    file += "</Menu>\n</root>\n";
    return file;
}

// The effects the items run, their fade copies included: what each pass pushes and pops.
int CountRunningEffects(const MenuItem* item) {
    int count = static_cast<int>(item->GetEffects().size());
    for (unsigned int i = 0; i < item->GetChildCount(); ++i) {
        count += CountRunningEffects(item->GetChild(i));
    }
    return count;
}

// Starts the shared effects on every item: the panels turn, their items slide and pulse.
int ApplySharedEffects(Menu* menu) {
    bool start = false;
    MenuEffect* const turn = menu->GetEffect("Turn", start);
    MenuEffect* const slide = menu->GetEffect("Slide", start);
    MenuEffect* const pulse = menu->GetEffect("Pulse", start);
    MenuItem* const root = menu->GetRootItem();
    int items = 0;
    for (unsigned int p = 0; p < root->GetChildCount(); ++p) {
        MenuItem* const panel = root->GetChild(p);
        panel->ApplyEffect(turn, true);
        ++items;
        for (unsigned int i = 0; i < panel->GetChildCount(); ++i) {
            panel->GetChild(i)->ApplyEffect(slide, true);
            panel->GetChild(i)->ApplyEffect(pulse, true);
            ++items;
        }
    }
    return items;
}

void BM_MenuFrameOf128ItemsWithEffects(benchmark::State& state) {
    const Vector2 savedReference = Align2d::referenceSize;
    const Vector2 savedCurrent = Align2d::currentSize;
    const Vector2 savedFramebuffer = Align2d::framebufferSize;
    const Vector2 savedWindow = Align2d::windowSize;
    Align2d::SetReferenceScreen(1024.0f, 576.0f, 1024.0f, 576.0f, Vector2(1024.0f, 576.0f), Vector2(1024.0f, 576.0f));
    MenuManager* const manager = MenuManager::Instance();
    manager->Init();
    manager->enableSound = false;
    Cursors::Instance()->Init();

    std::string document = MenuFile();
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(document.data()), static_cast<int>(document.size()), nullptr);
    MenuLoader().LoadMenu(MENU_NAME, &file);
    Menu* const menu = manager->ShowMenu(MENU_NAME, 0, false);
    const int items = ApplySharedEffects(menu);
    // Past the fade-in, and every list at its steady size.
    for (int i = 0; i < 60; ++i) {
        manager->Update(FRAME);
        manager->Render();
    }
    // Counted around the frame itself, so that the benchmark's own bookkeeping between
    // iterations does not count.
    u64 allocations = 0;
    for (auto _ : state) {
        const u64 before = GetHeapAllocationCount();
        manager->Update(FRAME);
        manager->Render();
        allocations += GetHeapAllocationCount() - before;
    }
    state.counters["heapAllocationsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["items"] = items;
    state.counters["itemEffects"] = CountRunningEffects(menu->GetRootItem());

    manager->UnloadAllMenus();
    manager->enableSound = true;
    manager->Exit();
    Cursors::Instance()->Exit();
    Align2d::SetReferenceScreen(savedReference.x, savedReference.y, savedCurrent.x, savedCurrent.y, savedFramebuffer,
                                savedWindow);
}
BENCHMARK(BM_MenuFrameOf128ItemsWithEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
