// Parsing a 1 MiB XML document shaped like the game's menu screens (nested object elements
// with a handful of attributes each, comments and indentation) from memory into a tree and
// deleting the tree. The goal is at least 50 MiB/s.

#include "Library/File/MemFile.h"
#include "Library/Xml/XmlNode.h"
#include "Library/Xml/XmlParser.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// One MiB. MenuDocument checks the length only between screens, so the finished document ends at
// the first screen boundary at or past this size.
constexpr std::size_t DOCUMENT_SIZE = 1u << 20;

void WriteButton(XmlDocumentWriter& writer, int index, std::uint32_t& state) {
    // A linear congruential step on the caller's state. MenuDocument seeds it with 1, so every run
    // writes the same attributes and the results compare across runs.
    state = state * 1103515245u + 12345u;
    writer.OpenElement("MenuButton");
    writer.Attribute("name", "Button" + std::to_string(index));
    writer.Attribute("dynamic", (state >> 16) % 2 != 0 ? "true" : "false");
    // Bits from 8 up, taken modulo 1024, give an x position from 0 to 1023, each written with a
    // fractional part.
    writer.Attribute("position", std::to_string((state >> 8) % 1024) + ".5,240.25");
    writer.Attribute("color", "255,128,0,255");
    writer.Attribute("text", "<b>Item " + std::to_string(state % 977) + "</b>");
    writer.Attribute("onClick", "SwitchScreen");
    // Every fourth button (indexes 0, 4, 8, ...) gets a nested image, which puts a third level of
    // elements under some buttons. index % 32 cycles through 32 icon names.
    if (index % 4 == 0) {
        writer.OpenElement("MenuImage");
        writer.Attribute("name", "Icon");
        writer.Attribute("texture", "<CP>/Menu/Icons/icon" + std::to_string(index % 32) + ".timg");
        writer.CloseElement();
    }
    writer.CloseElement();
}

// Screens of buttons until the document reaches the size.
std::string MenuDocument() {
    XmlDocumentWriter writer;
    writer.OpenElement("root");
    std::uint32_t state = 1;
    int button = 0;
    // The stop test runs once per screen, before the screen's comment and its twenty buttons are
    // written.
    for (int screen = 0; writer.GetLength() < DOCUMENT_SIZE; ++screen) {
        writer.Comment(" screen " + std::to_string(screen) + " ");
        writer.OpenElement("MenuScreen");
        writer.Attribute("name", "Screen" + std::to_string(screen));
        // The button numbering carries on across screens, so each button's name is unique in the
        // document.
        for (int i = 0; i < 20; ++i) {
            WriteButton(writer, button++, state);
        }
        writer.CloseElement();
    }
    writer.CloseElement();
    std::string document;
    std::string error;
    // A failure is reported on stderr, and the string is returned whatever it holds.
    if (!writer.Finish(document, error)) {
        std::fprintf(stderr, "XmlBenchmark: %s\n", error.c_str());
    }
    return document;
}

void BM_XmlParseMenuDocument(benchmark::State& state) {
    // The document is built once, outside the timed loop, so only parsing and deleting the tree
    // are measured.
    std::string document = MenuDocument();
    for (auto _ : state) {
        MemFile file;
        file.OpenMemory(reinterpret_cast<unsigned char*>(document.data()), static_cast<int>(document.size()),
                        nullptr);
        XmlParser parser;
        // The unique_ptr deletes the tree at the end of every iteration, so the deletion is part
        // of the timed work.
        const std::unique_ptr<XmlNode> root(parser.ParseFile(&file, false));
        benchmark::DoNotOptimize(root.get());
    }
    // Bytes per iteration times the number of iterations lets the library report throughput in
    // bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(document.size()));
    state.counters["documentBytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_XmlParseMenuDocument)->Unit(benchmark::kMillisecond);

}  // namespace
