/*
 * Measures the menu library in two Google Benchmark cases: a steady frame of a 128-item menu, and
 * parsing a 200-item menu from memory. Both cases build their menu XML as text and load it through
 * MenuLoader over a MemFile. Both register PulseEffect with the object factory first, because the
 * frame menu names it by the type name BenchPulseEffect. The frame case shows the menu, runs 60
 * warm-up frames, then times update plus render. Each case ends with UnloadAllMenus, so the
 * manager singleton holds no menus afterwards.
 */
#include "Library/Base/FactoryRegister.h"
#include "Library/File/MemFile.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Platform/MemoryLayer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// A menu of 128 items, 16 panels of 8 buttons, each item with its own fade effect and every
// panel under a shared pulsing tint: one update and one render pass per frame on the main
// thread, with the heap allocations of a steady frame counted. And the load of a 200-item
// menu file from memory.

namespace {

constexpr int PANELS = 16;
// Counts items per panel with the panel itself included: FrameMenu gives each panel BUTTONS - 1 =
// 7 children, so 16 panels make 16 + 112 = 128 items, the figure reported as PANELS * BUTTONS.
constexpr int BUTTONS = 8;
constexpr int LOADED_ITEMS = 200;

// A tint that runs back and forth, standing in for the library's colour effects.
class PulseEffect : public MenuEffect {
public:
    void Start() override { direction = 1.0f; }
    void End() override { direction = -1.0f; }
    void Reset() override { value = 0.0f; }
    // Calls Advance with bounds 0 and 1 and the current direction, and flips the direction
    // whenever Advance returns true, so the tint swings back and forth. IsFinished returns false
    // for the same reason: the effect never ends by itself.
    void Update(float deltaTime) override {
        if (Advance(&value, 0.0f, 1.0f, 1.0f, direction, deltaTime)) {
            direction = -direction;
        }
    }
    bool IsFinished() const override { return false; }
    // The translation is pushed in every traversal, but the colour only in render passes. Its
    // alpha runs from 0.5 at value 0 to 1.0 at value 1; e.g. value 0.4 gives alpha 0.7.
    void Push(MenuTraversalState* state) const override {
        state->menuRectStack.Push(MenuRectStack::Translation(Vector2(value, 0.0f)));
        if (state->IsRender()) {
            state->PushColor(Color(1.0f, 1.0f, 1.0f, 0.5f + 0.5f * value));
        }
    }
    // Pops in reverse order of Push, and tests IsRender the same way, so each pass pops exactly
    // what it pushed.
    void Pop(MenuTraversalState* state) const override {
        if (state->IsRender()) {
            state->PopColor();
        }
        state->menuRectStack.Pop();
    }
    // The copy carries the current value and direction, so a clone continues from the same phase.
    MenuEffect* Clone() const override { return new PulseEffect(*this); }

private:
    float value = 0.0f;
    float direction = 1.0f;
};

void RegisterPulse() {
    GenericFactory<Object>* const factory = GenericFactory<Object>::Instance();
    // Both benchmarks call this, possibly more than once, so registration is skipped once the name
    // exists.
    if (!factory->IsRegistered("BenchPulseEffect")) {
        factory->Register("BenchPulseEffect", &FactoryRegister<Object, PulseEffect>::CreateInstance,
                          &FactoryRegister<Object, PulseEffect>::TypeEquals);
    }
}

std::string Item(const std::string& name, float x, float y, const char* inner) {
    // std::to_string writes six decimals, e.g. Item("B2", 0, 64, "") gives
    // Size="0.000000,64.000000,120,30".
    return "<MenuItem name=\"" + name + "\" dynamic=\"true\" Size=\"" + std::to_string(x) + "," + std::to_string(y) +
           ",120,30\" Selectable=\"true\" Interactive=\"true\" OnFadeEffect=\"Pulse\" OnCursorEnterEffect=\"Start "
           "Pulse\">" + inner + "</MenuItem>";
}

std::string FrameMenu() {
    std::string xml = "<Menu name=\"Bench\"><BenchPulseEffect name=\"Pulse\" dynamic=\"true\"/>";
    for (int panel = 0; panel < PANELS; ++panel) {
        std::string buttons;
        for (int button = 0; button < BUTTONS - 1; ++button) {
            buttons += Item("B" + std::to_string(button), 0.0f, 32.0f * button, "");
        }
        xml += Item("P" + std::to_string(panel), 60.0f * panel, 10.0f, buttons.c_str());
    }
    return xml + "</Menu>";
}

std::string LoadMenuFile() {
    std::string xml = "<Menu name=\"Load\">";
    for (int i = 0; i < LOADED_ITEMS; ++i) {
        xml += Item("I" + std::to_string(i), 4.0f * i, 2.0f * i, "");
    }
    return xml + "</Menu>";
}

Menu* LoadFromText(const char* name, std::string& xml) {
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(xml.data()), static_cast<int>(xml.size()), nullptr);
    MenuLoader loader;
    return loader.LoadMenu(name, &file);
}

void BM_MenuFrame128(benchmark::State& state) {
    RegisterPulse();
    std::string xml = FrameMenu();
    MenuManager* const manager = MenuManager::Instance();
    LoadFromText("Bench", xml);
    Menu* const menu = manager->ShowMenu("Bench", 0, false);
    // Past the fade-in, with every list at its steady size.
    for (int i = 0; i < 60; ++i) {
        manager->Update(1.0f / 60.0f);
        manager->Render();
    }
    // Read once outside the loop, so framework work between iterations is counted too;
    // kAvgIterations divides the total by the iteration count.
    const u64 allocationsBefore = GetHeapAllocationCount();
    for (auto _ : state) {
        manager->Update(1.0f / 60.0f);
        manager->Render();
    }
    state.counters["heapAllocationsPerFrame"] = benchmark::Counter(
        static_cast<double>(GetHeapAllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["items"] = static_cast<double>(PANELS * BUTTONS);
    benchmark::DoNotOptimize(menu);
    manager->UnloadAllMenus();
}
BENCHMARK(BM_MenuFrame128)->Unit(benchmark::kMicrosecond);

void BM_MenuLoad200(benchmark::State& state) {
    RegisterPulse();
    std::string xml = LoadMenuFile();
    MenuManager* const manager = MenuManager::Instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadFromText("Load", xml));
        // Timing pauses around the unload, so only the load of the 200 items is measured, and each
        // iteration loads into an empty manager.
        state.PauseTiming();
        manager->UnloadAllMenus();
        state.ResumeTiming();
    }
    state.counters["items"] = LOADED_ITEMS;
}
BENCHMARK(BM_MenuLoad200)->Unit(benchmark::kMicrosecond);

}  // namespace
