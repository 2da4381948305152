// Writes the seed files of the binary settings fuzzer into the folder given as the argument,
// with the tools' writer: records for the fuzzer's static objects and dynamic ones, strings
// pooled, inline and split into path parts, a nested object, a bare pool block, and a file
// that names an object the cast lacks.
//
//   BnsSeeds Fuzz/corpus/bns

#include "Tests/Support/TunableTestObject.h"
#include "Tools/Settings/BnsWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool Save(const std::filesystem::path& folder, const char* name, const BnsWriter& writer) {
    const std::string path = (folder / name).string();
    if (!writer.Save(path.c_str())) {
        std::fprintf(stderr, "BnsSeeds: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: BnsSeeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = true;

    TunableTestObject player;
    player.SetName("Player");
    player.SetDistinctValues();
    NestedTestObject outer;
    outer.SetName("Outer");
    outer.tag = "Menu|Main|Start";
    TunableTestObject made;
    made.SetName("Sector|Made");
    made.label = "Sector|Made|Label";

    BnsWriter pooled;
    ok &= pooled.AddObject(&player, false);
    ok &= pooled.AddObject(&outer, false);
    ok &= Save(folder, "pooled.bns", pooled);

    BnsWriter inlined;
    inlined.SetStringForm(BnsWriter::StringForm::INLINE);
    ok &= inlined.AddObject(&player, false);
    ok &= inlined.AddObject(&made, true);
    ok &= Save(folder, "inline.bns", inlined);

    BnsWriter split;
    split.SetStringForm(BnsWriter::StringForm::SPLIT_PATHS);
    ok &= split.AddObject(&outer, false);
    ok &= split.AddObject(&made, true, "class NestedTestObject");
    ok &= split.AddObject(&made, true);
    ok &= Save(folder, "split.bns", split);

    BnsWriter empty;
    ok &= Save(folder, "empty.bns", empty);

    TunableTestObject stranger;
    stranger.SetName("Stranger");
    BnsWriter missing;
    ok &= missing.AddObject(&player, false);
    ok &= missing.AddObject(&stranger, false);
    ok &= missing.AddObject(&outer, false);
    ok &= Save(folder, "missing.bns", missing);

    return ok ? 0 : 1;
}
