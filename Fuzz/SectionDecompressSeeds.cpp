// Writes the seed inputs of the section decompressors' fuzzer into the folder given as the
// argument, with the tools' encoders: a small typical section, runs of one byte, a section with
// empty areas and a chunk, in both compressors and both byte orders.
//
//   SectionDecompressSeeds Fuzz/corpus/sections

#include "Fuzz/SectionFuzzInput.h"
#include "Tests/Support/SampleSectionData.h"
#include "Tools/SectionCompression/Oodle0Compressor.h"
#include "Tools/SectionCompression/Oodle1Compressor.h"

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One seed section: its raw bytes, the two stops handed to Compress, and whether it goes through
// CompressChunk instead, which takes no stops.
struct Section {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint32_t stop0;
    std::uint32_t stop1;
    bool chunk;
};

// Compresses one section and writes it in the fuzzer's input layout, named like "oodle1-runs-big";
// false when the compressor refuses the section or the file write fails.
template <class Compressor>
bool Write(const std::filesystem::path& folder, const char* compressor, const Section& section, bool bigEndian) {
    SectionFuzzInput input;
    const bool made = section.chunk
                          ? Compressor().CompressChunk(section.bytes, bigEndian, input.stored)
                          : Compressor().Compress(section.bytes, section.stop0, section.stop1, bigEndian, input.stored);
    if (!made) {
        std::fprintf(stderr, "SectionDecompressSeeds: %s refused %s\n", compressor, section.name);
        return false;
    }
    // Set when the asked byte order differs from the host's: on a little-endian host, bigEndian
    // true gives reversed true, which becomes flags bit 0.
    input.reversed = bigEndian != (std::endian::native == std::endian::big);
    input.chunk = section.chunk;
    // The prefix keeps two bytes of each number, so the sections here stay below 65536 bytes;
    // "runs" is 3642.
    input.outputSize = static_cast<int>(section.bytes.size());
    input.stop0 = static_cast<int>(section.stop0);
    input.stop1 = static_cast<int>(section.stop1);
    const std::vector<std::uint8_t> bytes = input.Write();
    const std::string name = std::string(compressor) + "-" + section.name + (bigEndian ? "-big" : "-little");
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: SectionDecompressSeeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    const SampleSectionData typical = SampleSectionData::Make(3500);
    std::vector<std::uint8_t> runs;
    // Twelve runs of byte value*21, each 100+37*value long (100 to 507); the stop1 of 1000 falls
    // inside the sixth run, which spans bytes 870 to 1154.
    for (int value = 0; value < 12; ++value) {
        runs.insert(runs.end(), 100 + 37 * value, static_cast<std::uint8_t>(value * 21));
    }
    // std::end of the literal takes its terminating zero too, so text is 45 bytes.
    const std::vector<std::uint8_t> text(std::begin("snow sled curling bobsled snow sled biathlon"),
                                         std::end("snow sled curling bobsled snow sled biathlon"));
    const Section sections[] = {
        {"typical", typical.bytes, typical.stop0, typical.stop1, false},
        {"runs", runs, 0, 1000, false},
        {"empty-areas", text, 0, 0, false},
        {"chunk", text, 0, 0, true},
    };
    bool ok = true;
    for (const Section& section : sections) {
        for (const bool bigEndian : {false, true}) {
            // The call comes before "&& ok" so every seed is still written after a failure: 4
            // sections, 2 orders and 2 compressors make 16 files.
            ok = Write<Oodle0Compressor>(folder, "oodle0", section, bigEndian) && ok;
            ok = Write<Oodle1Compressor>(folder, "oodle1", section, bigEndian) && ok;
        }
    }
    return ok ? 0 : 1;
}
