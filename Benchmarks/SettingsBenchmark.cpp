// Looking up a font info file of section settings: the values a font reads while the game
// starts, each found by key and section among the file's lines, which are read once.

#include "Library/File/MemFile.h"
#include "Library/File/Settings.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A font info file: a header section and one section of glyph lines.
std::string FontInfoText() {
    std::string text = "# font info\nSECTION Info\nface Arial\nsize 32\nbold 1\nitalic 0\n"
                       "lineHeight 36\nbase 29\nENDSECTION\nSECTION Glyphs\n";
    for (int c = 32; c < 128; ++c) {
        text += "char " + std::to_string(c) + "\t" + std::to_string(c * 7 % 256) + " 0 18 32 2 0\n";
    }
    text += "ENDSECTION\n";
    return text;
}

void BM_SettingsLookUps(benchmark::State& state) {
    std::string text = FontInfoText();
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()),
                    nullptr);
    Settings settings;
    settings.Read(file);
    String line;
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings.GetString("face", "Info"));
        benchmark::DoNotOptimize(settings.GetFloat("size", "Info"));
        benchmark::DoNotOptimize(settings.GetBool("bold", "Info"));
        benchmark::DoNotOptimize(settings.GetFloat("lineHeight", nullptr));
        benchmark::DoNotOptimize(settings.GetLine(line, "Glyphs", 90));
        benchmark::DoNotOptimize(settings.HasLine("kerning", "Glyphs"));
    }
}
BENCHMARK(BM_SettingsLookUps);

}  // namespace
