// Writes the seed files of the collision-mesh fuzzer into the folder given as the argument,
// with the tools' writer: the tests' small meshes (a flat square, stacked squares in two named
// models, faces of opposite sides on one vertex), the stacked squares with a tree blob and
// attributes, and a bumpy grid.
//
//   ColbinSeeds Fuzz/corpus/colbin
#include "Tests/Game/CollisionWorld/ColbinSamples.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

ColbinWriter Grid(int cells) {
    ColbinWriter writer;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            writer.AddVertex(static_cast<float>(x - cells / 2) * 2.0f, std::sin(static_cast<float>(x * z)),
                             static_cast<float>(z - cells / 2) * 2.0f);
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            writer.AddTriangle(z * row + x, (z + 1) * row + x, (z + 1) * row + x + 1);
            writer.AddTriangle(z * row + x, (z + 1) * row + x + 1, z * row + x + 1);
        }
    }
    writer.models.push_back({"slope", 0, static_cast<std::uint32_t>(2 * cells * cells - 1)});
    return writer;
}

ColbinWriter WithBlobAndAttributes(ColbinWriter writer) {
    writer.bvhBlob.assign(24, 0xB5);
    writer.attributes = {1, 2, 3, 4};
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
        {"grid.colbin", Grid(6)},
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
