// Writes the seed files of the streamed-model importer's fuzzer into the folder given as the
// argument, with the tools' writer: a quad in interleaved and in separate vertex data, in
// versions 1 and 2; a small slope tile with its tree; a file of nothing.
//
//   GimgSeeds Fuzz/corpus/gimg

#include "Tools/Gimg/GimgWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

GimgWriter::Mesh Quad(bool interleaved) {
    GimgWriter::Mesh mesh;
    mesh.name = interleaved ? "A" : "B";
    mesh.interleaved = interleaved;
    mesh.positions = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(1, 1, 1)};
    mesh.normals.assign(4, Vector3(0, 1, 0));
    mesh.colors.assign(4, 0xFFFFFFFFu);
    mesh.texCoords.assign(4, Vector2(0.5f, 0.5f));
    mesh.batches = {{0, {{0, 2, 1}, {1, 2, 3}}}};
    return mesh;
}

// A grid of n x n squares of positions only, two triangles each.
GimgWriter::Mesh Grid(int n) {
    GimgWriter::Mesh mesh;
    mesh.name = "G";
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            mesh.positions.emplace_back(float(x), float((x * z) % 3), float(z));
        }
    }
    GimgWriter::Batch batch;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const u16 a = u16(z * (n + 1) + x), b = u16(a + 1), c = u16(a + n + 1), d = u16(c + 1);
            batch.triangles.push_back({a, c, b});
            batch.triangles.push_back({b, c, d});
        }
    }
    mesh.batches.push_back(batch);
    return mesh;
}

bool Write(const std::filesystem::path& folder, const char* name, int version,
           const std::vector<GimgWriter::Material>& materials, const std::vector<GimgWriter::Model>& models) {
    std::vector<u8> bytes;
    if (!GimgWriter::Write(version, materials, models, bytes)) {
        std::fprintf(stderr, "%s: the writer refused the model\n", name);
        return false;
    }
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: GimgSeeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    const std::vector<GimgWriter::Material> materials = {{"M", {}}, {"T", {"t.tga"}}};
    const std::vector<GimgWriter::Model> quads = {{"Q", {Quad(true), Quad(false)}}};
    bool ok = Write(folder, "quads-v1.gimg", 1, materials, quads);
    ok = Write(folder, "quads-v2.gimg", 2, materials, quads) && ok;
    ok = Write(folder, "grid-v2.gimg", 2, materials, {{"Slope", {Grid(6)}}, {"Empty", {}}}) && ok;
    ok = Write(folder, "nothing-v1.gimg", 1, {}, {}) && ok;
    return ok ? 0 : 1;
}
