#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <array>
#include <string>
#include <vector>

// Builders of the objects the run-time tree holds, ready for Gr2FileWriter.
//
// Textures use the raw pixel encoding: Encoding RAW_ENCODING, one image with one MIP level of
// Width x Height pixels, BytesPerPixel 4, rows Stride = Width x 4 bytes apart, each pixel the
// bytes red, green, blue, alpha (Layout: shifts 0, 8, 16, 24, eight bits each: the pixel as a
// little-endian 32-bit number).
class ModelBuilder {
public:
    static constexpr int RAW_ENCODING = 1;
    using Floats = std::vector<float>;

    struct Bone {
        std::string name;
        int parent = -1;
        std::array<float, 3> position{};
        std::array<float, 4> orientation{0, 0, 0, 1};
    };

    static Gr2ObjectPtr FileInfo(const std::string& fromFileName);
    static Gr2ObjectPtr Texture(const std::string& fileName, int width, int height, const std::vector<std::uint8_t>& rgba);
    // maps: {usage, material}.
    static Gr2ObjectPtr Material(const std::string& name, const Gr2ObjectPtr& texture,
                                 const std::vector<std::pair<std::string, Gr2ObjectPtr>>& maps);
    static Gr2ObjectPtr Skeleton(const std::string& name, const std::vector<Bone>& bones);
    // vertices: objects of vertexType (see Vertex); names: the vertex component names.
    static Gr2ObjectPtr VertexData(const DataTypeDefinition* vertexType, std::vector<Gr2ObjectPtr> vertices);
    // A vertex of a layout: the values of its members by name.
    static Gr2ObjectPtr Vertex(const DataTypeDefinition* vertexType,
                               const std::vector<std::pair<std::string, Floats>>& values);
    // groups: {material index, first triangle, triangle count}.
    static Gr2ObjectPtr Topology(const std::vector<int>& indices, const std::vector<std::array<int, 3>>& groups);
    static Gr2ObjectPtr Mesh(const std::string& name, const Gr2ObjectPtr& vertexData, const Gr2ObjectPtr& topology,
                             const std::vector<Gr2ObjectPtr>& materials, const std::vector<std::string>& boneNames);
    static Gr2ObjectPtr Model(const std::string& name, const Gr2ObjectPtr& skeleton,
                              const std::vector<Gr2ObjectPtr>& meshes);
    // The parts of a file of one model: its textures and materials, and its meshes with the
    // vertex data and triangles they are made of.
    struct FileParts {
        std::vector<Gr2ObjectPtr> textures;
        std::vector<Gr2ObjectPtr> materials;
        std::vector<Gr2ObjectPtr> vertexDatas;
        std::vector<Gr2ObjectPtr> topologies;
        std::vector<Gr2ObjectPtr> meshes;
    };
    // The file of one model over the parts' meshes on the skeleton, the model named after the
    // given name.
    static Gr2ObjectPtr ModelFile(const std::string& fromFileName, const std::string& modelName,
                                  const Gr2ObjectPtr& skeleton, const FileParts& parts);
    // The file of one model of one mesh with one texture and material, the model named after
    // the given name.
    static Gr2ObjectPtr OneMeshFile(const std::string& fromFileName, const std::string& modelName,
                                    const Gr2ObjectPtr& texture, const Gr2ObjectPtr& material,
                                    const Gr2ObjectPtr& skeleton, const Gr2ObjectPtr& vertexData,
                                    const Gr2ObjectPtr& topology, const Gr2ObjectPtr& mesh);
    // A transform track over three curve data objects (null: no curve).
    static Gr2ObjectPtr TransformTrack(const std::string& name, const Gr2ObjectPtr& orientation,
                                       const Gr2ObjectPtr& position, const Gr2ObjectPtr& scaleShear);
    static Gr2ObjectPtr TrackGroup(const std::string& name, const std::vector<Gr2ObjectPtr>& transformTracks);
    static Gr2ObjectPtr Animation(const std::string& name, float duration, float timeStep,
                                  const std::vector<Gr2ObjectPtr>& trackGroups);
    // 17 numbers: flags, position, orientation, scale-shear.
    static std::vector<double> Transform(const std::array<float, 3>& position, const std::array<float, 4>& orientation);
};
