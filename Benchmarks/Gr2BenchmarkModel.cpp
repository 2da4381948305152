/*
 * Builds an in-memory model-file tree for the reader's benchmarks, sized by a Shape. Build lays
 * out a grid mesh, makes a skeleton from Bones, keys one rotating track per bone into a single
 * animation, and returns a file-info object whose arrays list every part it made. Bones is also
 * used on its own.
 */
#include "Benchmarks/Gr2BenchmarkModel.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Gr2Writer/CurveEncoder.h"

#include <cmath>
#include <vector>

std::vector<ModelBuilder::Bone> Gr2BenchmarkModel::Bones(int count) {
    std::vector<ModelBuilder::Bone> bones;
    for (int b = 0; b < count; ++b) {
        // bone0 gets parent index -1 and every later bone gets the one before it, so the bones
        // form one chain.
        bones.push_back({"bone" + std::to_string(b), b - 1, {0, 1, 0}});
    }
    return bones;
}

Gr2ObjectPtr Gr2BenchmarkModel::Build(const Shape& shape) {
    const float row = static_cast<float>(shape.rowWidth);
    std::vector<Gr2ObjectPtr> vertices;
    vertices.reserve(shape.vertices);
    for (int i = 0; i < shape.vertices; ++i) {
        // Vertex i sits at column i % rowWidth and row i / rowWidth; with rowWidth 400, i = 401
        // gives x = 1, y = 1.
        const float x = static_cast<float>(i % shape.rowWidth);
        const float y = static_cast<float>(i / shape.rowWidth);
        vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType, {{"Position", {x, y, std::sin(x * 0.1f)}},
                                                                                 {"Normal", {0, 0, 1}},
                                                                                 {"TextureCoordinates0", {x / row, y / row}}}));
    }
    std::vector<int> indices;
    // Each step adds one triangle of three indices. For the 160,000-vertex, 400-wide shape with
    // maxIndices 180000, the index cap stops the loop first, at 60,000 triangles.
    for (int i = 0; i + shape.rowWidth + 1 < shape.vertices && indices.size() < static_cast<std::size_t>(shape.maxIndices);
         ++i) {
        indices.insert(indices.end(), {i, i + 1, i + shape.rowWidth});
    }
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(shape.name, Bones(shape.bones));
    Gr2ObjectPtr material = ModelBuilder::Material(shape.name, nullptr, {});
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    // A single group covers every triangle.
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, static_cast<int>(indices.size() / 3)}}});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh(shape.name, vertexData, topology, {material}, {"bone0"});
    Gr2ObjectPtr model = ModelBuilder::Model(shape.name, skeleton, {mesh});
    std::vector<float> knots;
    std::vector<float> quaternions;
    // Knots are 1/30 s apart. Each quaternion turns about the Y axis, by 0.1 rad more per knot.
    for (int k = 0; k < shape.knots; ++k) {
        const float angle = static_cast<float>(k) * 0.05f;
        knots.push_back(static_cast<float>(k) / 30.0f);
        quaternions.insert(quaternions.end(), {0, std::sin(angle), 0, std::cos(angle)});
    }
    std::vector<Gr2ObjectPtr> tracks;
    for (int b = 0; b < shape.bones; ++b) {
        // Every bone gets the same curves.
        tracks.push_back(ModelBuilder::TransformTrack("bone" + std::to_string(b),
                                                      CurveEncoder::DaK32fC32f(2, knots, quaternions),
                                                      CurveEncoder::D3Constant32f({0, 1, 0}), CurveEncoder::DaIdentity(9)));
    }
    Gr2ObjectPtr group = ModelBuilder::TrackGroup(shape.name, tracks);
    Gr2ObjectPtr animation = ModelBuilder::Animation("wave", 2.0f, 1.0f / 30.0f, {group});
    Gr2ObjectPtr info = ModelBuilder::FileInfo(shape.name + ".max");
    info->Array("Materials", {material})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", {vertexData})
        .Array("TriTopologies", {topology})
        .Array("Meshes", {mesh})
        .Array("Models", {model})
        .Array("TrackGroups", {group})
        .Array("Animations", {animation});
    return info;
}
