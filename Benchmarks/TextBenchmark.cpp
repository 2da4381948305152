// A tagged paragraph of 2,000 characters in a 600-pixel box, per frame: laid out alone
// (layout_ms, goal under 0.2 ms), and laid out and drawn through the text display, the 2D
// renderer and the GX stand-in on the headless device (draw_ms, the main thread's cost;
// frame_ms with the render thread's work waited for). glyphs counts the quads of one frame;
// glyphs_per_s is glyphs over frame_ms. allocations counts the program heaps' allocations a
// frame, batches the glyph batches of one frame. A menu page of 30 short labels, each laid
// out and drawn every frame (BM_TextLabelPage), gives the same two counts for the common case.

#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Text/FntWriter.h"
#include "Tools/Texture/TgaWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PARAGRAPH_LENGTH = 2000;
const FRect BOX(20, 20, 600, 440);

benchmark::Counter PerIteration(u64 count) {
    return benchmark::Counter(double(count), benchmark::Counter::kAvgIterations);
}

std::string Paragraph() {
    const std::string sentence =
        "Snow <color 255 80 60>falls</color> on the <i>mountain</i> and <scale 1.2>skiers</scale> race "
        "down the <font small>slope</font> before the <gradient 255 255 255 120 160 255>sun</gradient> sets. ";
    std::string text;
    while (text.size() < PARAGRAPH_LENGTH) {
        text += sentence;
    }
    return text.substr(0, text.rfind(' ', PARAGRAPH_LENGTH));
}

FntWriter::Font Description(float width, float height) {
    FntWriter::Font d;
    d.characterSet = Font::CHARSET_EUROPE;
    for (size_t i = 0; i < d.characterSet.size(); ++i) {
        d.glyphs.push_back({0, float(i % 20) * (width + 1), float(i / 20) * (height + 1), width, height});
    }
    d.pageWidth = 256;
    d.pageHeight = 256;
    d.widthSpace = width / 2;
    d.fontHeight = height;
    return d;
}

// The two fonts on a scratch disc, their pages white, registered with the text display.
struct Fonts {
    // The disc's files are written before it is set as the root: the disc reads its tree when
    // it is set, and a root that did not exist yet (it is removed after each run) held none.
    bool Load() {
        root = std::filesystem::temp_directory_path() / "wg-text-benchmark";
        std::string error;
        const std::vector<std::uint8_t> white(256 * 256 * 4, 0xFF);
        std::vector<std::uint8_t> tga;
        if (!TgaWriter::Write(white, 256, 256, TgaWriter::Options{}, tga, error)) {
            return false;
        }
        const struct {
            const char* name;
            float width, height;
            Font* font;
        } fonts[] = {{"default", 9, 18, &body}, {"small", 6, 12, &small}};
        const std::filesystem::path folder = root / "common/misc/fonts";
        for (const auto& f : fonts) {
            const std::vector<std::uint8_t> fnt = FntWriter::Write(Description(f.width, f.height));
            if (!HostFile::MakeParent(folder / "x", error) ||
                !HostFile::WriteAll(folder / (std::string(f.name) + ".fnt"), fnt, error) ||
                !HostFile::WriteAll(folder / (std::string(f.name) + ".tga"), tga, error)) {
                return false;
            }
        }
        DVDSetRoot(root.c_str());
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        TextDisplay* display = TextDisplay::Instance();
        for (const auto& f : fonts) {
            if (!f.font->Create((std::string("<CP>\\misc\\fonts\\<TP>\\") + f.name + ".tga").c_str(), "")) {
                return false;
            }
            display->AddFont(f.name, f.font);
        }
        display->Reset();
        display->SetFont("default");
        display->ratioCorrection = false;
        return true;
    }
    void Release() {
        TextDisplay::Instance()->Exit();
        DVDSetRoot(nullptr);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    Font body;
    Font small;
};

// The headless device, the 2D renderer and the fonts; false, with the benchmark skipped, when
// they cannot be made.
bool StartDrawing(benchmark::State& state, Fonts& fonts) {
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
        state.SkipWithError("no GL context can be made here");
        return false;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetVSync(false);
    graphics->Init();
    TextureManager::Instance()->Init();
    Render2d::Instance()->Init();
    if (!fonts.Load()) {
        state.SkipWithError("the fonts could not be made");
        graphics->Exit();
        return false;
    }
    return true;
}

void StopDrawing(Fonts& fonts) {
    fonts.Release();
    Render2d::Instance()->Exit();
    TextureManager::Instance()->Exit();
    GraphicsManager::Instance()->Exit();
}

// The vertices and batches of one frame drawn by draw, after a frame that lets every list
// grow; the frame's work is waited for.
struct FrameCalls {
    std::size_t vertices = 0;
    std::size_t batches = 0;
};

template <typename Draw>
FrameCalls RecordFrame(const Draw& draw) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    draw();
    graphics->Sync();
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    draw();
    GXRecorder::SetOn(false);
    FrameCalls calls;
    for (std::size_t i = 0; i < GXRecorder::Count(); ++i) {
        calls.vertices += GXRecorder::CallAt(i) == GXCall::Position3f32 ? 1 : 0;
        calls.batches += GXRecorder::CallAt(i) == GXCall::Begin ? 1 : 0;
    }
    GXRecorder::Clear();
    graphics->Sync();
    return calls;
}

void BM_TextLayout(benchmark::State& state) {
    // Measuring needs no pages: the fonts straight from their data.
    Font body;
    Font small;
    for (auto [font, width, height] : {std::tuple{&body, 9.0f, 18.0f}, std::tuple{&small, 6.0f, 12.0f}}) {
        std::vector<std::uint8_t> bytes = FntWriter::Write(Description(width, height));
        font->ReadFontData(bytes.data(), int(bytes.size()));
        font->BuildCharacterTable();
    }
    TextDisplay* display = TextDisplay::Instance();
    display->AddFont("default", &body);
    display->AddFont("small", &small);
    display->Reset();
    display->SetFont("default");
    const std::string text = Paragraph();
    double layoutMs = 0.0;
    display->Layout(text.c_str(), BOX);
    const u64 allocationsBefore = GetHeapAllocationCount();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        display->Layout(text.c_str(), BOX);
        layoutMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        benchmark::DoNotOptimize(display->GetTokens().data());
    }
    state.counters["allocations"] = PerIteration(GetHeapAllocationCount() - allocationsBefore);
    state.counters["layout_ms"] = layoutMs / double(state.iterations());
    state.counters["characters"] = double(text.size());
    state.counters["lines"] = double(display->GetTokens().back().line + 1);
    display->Exit();
}

void BM_TextDraw(benchmark::State& state) {
    Fonts fonts;
    if (!StartDrawing(state, fonts)) {
        return;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    const std::string text = Paragraph();
    TextDisplay* display = TextDisplay::Instance();
    const FrameCalls calls = RecordFrame([&] { display->Draw(text.c_str(), BOX); });
    double drawMs = 0.0;
    double frameMs = 0.0;
    const u64 allocationsBefore = GetHeapAllocationCount();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        display->Draw(text.c_str(), BOX);
        drawMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        graphics->Sync();
        frameMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["allocations"] = PerIteration(GetHeapAllocationCount() - allocationsBefore);
    const double frames = double(state.iterations());
    const double glyphs = double(calls.vertices / 6);
    state.counters["draw_ms"] = drawMs / frames;
    state.counters["frame_ms"] = frameMs / frames;
    state.counters["glyphs"] = glyphs;
    state.counters["batches"] = double(calls.batches);
    state.counters["glyphs_per_s"] = frameMs > 0.0 ? glyphs * frames / (frameMs / 1000.0) : 0.0;
    StopDrawing(fonts);
}

// 30 labels of a menu page, each a word or three with a colour or scale tag, drawn every frame.
void BM_TextLabelPage(benchmark::State& state) {
    Fonts fonts;
    if (!StartDrawing(state, fonts)) {
        return;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    const char* labels[] = {"Start", "<color 255 200 0>Options</color>", "Ski Jump", "<scale 1.2>Biathlon</scale>",
                            "Back to menu", "<font small>v1.0</font> Credits"};
    constexpr int LABELS = 30;
    TextDisplay* display = TextDisplay::Instance();
    const auto page = [&] {
        for (int i = 0; i < LABELS; ++i) {
            display->Draw(labels[i % 6], FRect(40.0f + float(i / 10) * 200.0f, 40.0f + float(i % 10) * 40.0f, 180, 40));
        }
    };
    const FrameCalls calls = RecordFrame(page);
    const u64 allocationsBefore = GetHeapAllocationCount();
    for (auto _ : state) {
        page();
        graphics->Sync();
    }
    state.counters["allocations"] = PerIteration(GetHeapAllocationCount() - allocationsBefore);
    state.counters["batches"] = double(calls.batches);
    StopDrawing(fonts);
}

BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);
BENCHMARK(BM_TextLabelPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

}  // namespace
