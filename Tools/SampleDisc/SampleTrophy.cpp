#include "Tools/SampleDisc/SampleTrophy.h"

#include "Game/GameElements/Trophy.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/Texture/TgaWriter.h"

#include <cstdint>

namespace {

std::vector<std::string> PieceMeshes(const char* part) {
    std::vector<std::string> names;
    for (const char* prefix : Trophy::EMBLEM_NAMES) {
        names.push_back(std::string(prefix) + part);
    }
    return names;
}

bool TrophySave(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
    return HostFile::Write(file, bytes, error);
}

bool SaveModel(const std::filesystem::path& file, const Gr2ObjectPtr& tree, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return Gr2FileWriter(Gr2FileWriter::Options{}).Write(tree, bytes, error) && TrophySave(file, bytes, error);
}

// A 4 x 4 picture of one colour (red, green, blue, alpha).
bool SaveMedal(const std::filesystem::path& file, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::string& error) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 16; ++i) {
        pixels.insert(pixels.end(), {r, g, b, 255});
    }
    std::vector<std::uint8_t> bytes;
    return TgaWriter::Write(pixels, 4, 4, TgaWriter::Options{}, bytes, error) && TrophySave(file, bytes, error);
}

} // namespace

Gr2ObjectPtr SampleTrophy::MeshesFile(const std::string& name, const std::vector<std::string>& meshNames) {
    Gr2ObjectPtr material = ModelBuilder::Material(name + "Material", nullptr, {});
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(name, {ModelBuilder::Bone{"root", -1, {0, 0, 0}}});
    std::vector<Gr2ObjectPtr> meshes;
    std::vector<Gr2ObjectPtr> vertexDatas;
    std::vector<Gr2ObjectPtr> topologies;
    for (const std::string& meshName : meshNames) {
        std::vector<Gr2ObjectPtr> vertices;
        for (const ModelBuilder::Floats& p : {ModelBuilder::Floats{0, 0, 0}, ModelBuilder::Floats{1, 0, 0},
                                              ModelBuilder::Floats{0, 1, 0}}) {
            vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                    {{"Position", p}, {"Normal", {0, 0, 1}}, {"TextureCoordinates0", {0, 0}}}));
        }
        Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
        Gr2ObjectPtr topology = ModelBuilder::Topology({0, 1, 2}, {{{0, 0, 1}}});
        meshes.push_back(ModelBuilder::Mesh(meshName, vertexData, topology, {material}, {"root"}));
        vertexDatas.push_back(vertexData);
        topologies.push_back(topology);
    }
    Gr2ObjectPtr model = ModelBuilder::Model(name, skeleton, meshes);
    Gr2ObjectPtr info = ModelBuilder::FileInfo(name);
    info->Array("Materials", {material})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", vertexDatas)
        .Array("TriTopologies", topologies)
        .Array("Meshes", meshes)
        .Array("Models", {model});
    return info;
}

Gr2ObjectPtr SampleTrophy::CareerCup() {
    std::vector<std::string> cup = PieceMeshes("RimShape");
    cup.push_back("Trophy_CareerShape");
    return MeshesFile("CareerCup", cup);
}

Gr2ObjectPtr SampleTrophy::CareerEmblems() {
    return MeshesFile("CareerEmblems", PieceMeshes("EmblemShape"));
}

bool SampleTrophy::Write(const std::filesystem::path& root, std::string& error) {
    const std::filesystem::path textures = root / TEXTURE_FOLDER;
    return SaveModel(root / CUP_FILE, CareerCup(), error) && SaveModel(root / EMBLEM_FILE, CareerEmblems(), error) &&
           SaveMedal(textures / "Trophy_Career_Gold.tga", 230, 190, 40, error) &&
           SaveMedal(textures / "Trophy_Career_Silver.tga", 200, 200, 210, error) &&
           SaveMedal(textures / "Trophy_Career_Bronze.tga", 180, 110, 50, error);
}
