// Writes the seed inputs of the triangle-tree fuzzer into the folder given as the argument:
// trees of the fuzzer's vertices written by the tools' writer (a root leaf, a deep tree with
// triangles kept in inner cells, many small triangles, an edge-on level), each after its
// vertex count byte.
//
//   TriangleTreeSeeds Fuzz/corpus/triangletree

#include "Fuzz/TriangleTreeFuzzInput.h"
#include "Tools/TriangleTree/TriangleTreeWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using Triangles = std::vector<TriangleTreeWriter::Triangle>;

// Triangles over consecutive vertices, each of three, the first `count` of them.
Triangles Consecutive(int count) {
    Triangles triangles;
    for (int i = 0; i < count; ++i) {
        triangles.push_back({static_cast<std::uint16_t>(3 * i), static_cast<std::uint16_t>(3 * i + 1),
                             static_cast<std::uint16_t>(3 * i + 2)});
    }
    return triangles;
}

// Small triangles: each vertex with its two successors.
Triangles Fan(int vertices) {
    Triangles triangles;
    for (int i = 0; i + 2 < vertices; ++i) {
        triangles.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1),
                             static_cast<std::uint16_t>(i + 2)});
    }
    return triangles;
}

bool Write(const std::filesystem::path& folder, const char* name, int vertexCount, const Triangles& triangles,
           int leafSize) {
    std::vector<std::uint8_t> blob;
    if (!TriangleTreeWriter(leafSize).Write(TriangleTreeFuzzInput::Positions(vertexCount), triangles, blob)) {
        std::fprintf(stderr, "%s: the writer refused the tree\n", name);
        return false;
    }
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    const char count = static_cast<char>(vertexCount);
    out.write(&count, 1);
    out.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: TriangleTreeSeeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    bool ok = Write(folder, "root-leaf.tree", 12, Consecutive(4), 8);
    ok = Write(folder, "deep.tree", 96, Consecutive(32), 1) && ok;
    ok = Write(folder, "fan.tree", 200, Fan(200), 4) && ok;
    ok = Write(folder, "single.tree", 3, Consecutive(1), 8) && ok;
    return ok ? 0 : 1;
}
