// Writes the seed files of the collision-mesh fuzzer into the folder given as the argument,
// with the tools' writer: the tests' small meshes (a flat square, stacked squares in two named
// models, faces of opposite sides on one vertex), the stacked squares with a tree blob and
// attributes, and a bumpy grid with its stored tree (so that the fuzzer reaches the tree's checks).
//
//   ColbinSeeds Fuzz/corpus/colbin
#include "Tests/Game/CollisionWorld/ColbinSamples.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

ColbinWriter WithBlobAndAttributes(ColbinWriter writer) {
    writer.bvhBlob.assign(24, 0xB5);
    writer.attributes = {1, 2, 3, 4};
    return writer;
}

ColbinWriter WithStoredTree(ColbinWriter writer) {
    writer.StoreTree();
    return writer;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ColbinSeeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    const std::pair<const char*, ColbinWriter> seeds[] = {
        {"flat.colbin", ColbinSamples::FlatQuad()},
        {"stacked.colbin", WithBlobAndAttributes(ColbinSamples::StackedPlanes())},
        {"opposite.colbin", ColbinSamples::OppositeFaces()},
        {"grid.colbin", WithStoredTree(ColbinSamples::Grid(6))},
    };
    bool ok = true;
    for (const auto& [name, writer] : seeds) {
        const std::vector<std::uint8_t> bytes = writer.Build();
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ok = static_cast<bool>(out) && ok;
    }
    return ok ? 0 : 1;
}
