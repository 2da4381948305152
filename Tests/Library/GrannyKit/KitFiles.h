/*
 * Builds the test model file in memory with the writer tools, serialises it, and reads it back
 * through the reader, so runtime tests see the data in its loaded form. Load keeps the written
 * bytes, the parsed file and the file's info pointer together in one Loaded. TwoBoneFile describes
 * a three-bone skeleton, a skinned six-vertex strip and a one-second animation, and its argument
 * sets the degree of the arm's orientation curve.
 */
#pragma once
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Writer-built model files for the runtime's tests, read back through the reader.
namespace KitFiles {

// info is taken from file, and file is read from bytes; all three are kept in one object.
struct Loaded {
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<Gr2File> file;
    Gr2FileInfo* info = nullptr;
};

// A write or read failure is recorded as a non-fatal expectation and returns a Loaded whose info
// is null. Callers check info before using it.
inline std::unique_ptr<Loaded> Load(const Gr2ObjectPtr& root) {
    auto loaded = std::make_unique<Loaded>();
    std::string error;
    EXPECT_TRUE(Gr2FileWriter(Gr2FileWriter::Options{}).Write(root, loaded->bytes, error)) << error;
    Gr2MemoryReader reader(loaded->bytes.data(), loaded->bytes.size());
    loaded->file = Gr2Reader::ReadEntireFileFromReader(reader);
    EXPECT_NE(loaded->file, nullptr);
    // Guards the dereference when the read gave no file.
    if (loaded->file != nullptr) {
        loaded->info = Gr2Reader::GetFileInfo(*loaded->file);
    }
    return loaded;
}

// A quaternion in (x, y, z, w) order for a turn about z: pi/2 gives (0, 0, 0.7071, 0.7071).
inline std::vector<float> AboutZ(float angle) { return {0, 0, std::sin(angle / 2), std::cos(angle / 2)}; }

// Two bones one unit apart up y; the upper one turns about z from 0 to 90 degrees over one
// second (linear knots at 0 and 1), and the root slides along x from 0 to 2 (for root motion).
// The mesh is a strip of two vertices per row at heights 0, 1 and 2, the middle row weighted
// half and half.
inline Gr2ObjectPtr TwoBoneFile(int degree = 1) {
    using Floats = ModelBuilder::Floats;
    // Each bone gives a name, a parent index (-1 for the root) and a rest position. "loose" gets
    // no track below, so it keeps its rest place five units along x.
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(
        "rig", {ModelBuilder::Bone{"root", -1, {0, 0, 0}}, ModelBuilder::Bone{"arm", 0, {0, 1, 0}},
                ModelBuilder::Bone{"loose", 0, {5, 0, 0}}});
    std::vector<Gr2ObjectPtr> vertices;
    // Byte weight on bone 0 per row; bone 1 takes 255 minus it. Row 0 is all root, row 1 is 128
    // and 127, row 2 is all arm.
    const float weightsBelow[3] = {255, 128, 0};
    for (int row = 0; row < 3; ++row) {
        for (int side = 0; side < 2; ++side) {
            // Vertices go in the order row x 2 + side, so vertex 3 is (0.5, 1) and vertex 5 is
            // (0.5, 2).
            vertices.push_back(ModelBuilder::Vertex(
                Gr2TypeTree::PWNT3432VertexType,
                {{"Position", {side == 0 ? -0.5f : 0.5f, static_cast<float>(row), 0}},
                 {"BoneWeights", {weightsBelow[row], 255 - weightsBelow[row], 0, 0}},
                 {"BoneIndices", {0, 1, 0, 0}},
                 {"Normal", {0, 0, 1}},
                 {"TextureCoordinates0", {static_cast<float>(side), static_cast<float>(row)}}}));
        }
    }
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PWNT3432VertexType, vertices);
    // Triangles (0,1,3), (0,3,2), (2,3,5) and (2,5,4) make two quads up the strip.
    Gr2ObjectPtr topology = ModelBuilder::Topology({0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}, {{{0, 0, 4}}});
    Gr2ObjectPtr material = ModelBuilder::Material("skin", nullptr, {});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("rig:body", vertexData, topology, {material}, {"root", "arm"});
    Gr2ObjectPtr model = ModelBuilder::Model("rig", skeleton, {mesh});

    // Two orientation knots back to back, 0 then 90 degrees, eight floats in all.
    Floats turn = AboutZ(0);
    const Floats quarter = AboutZ(1.5707963f);
    turn.insert(turn.end(), quarter.begin(), quarter.end());
    // Track names match bone names. The root has a constant identity orientation and a degree-1
    // position curve from (0,0,0) to (2,0,0) over knots 0 and 1. The arm's position stays at its
    // rest (0,1,0), and both tracks keep an identity 3x3 scale-shear.
    std::vector<Gr2ObjectPtr> tracks{
        ModelBuilder::TransformTrack("root", CurveEncoder::D4Constant32f({0, 0, 0, 1}),
                                     CurveEncoder::DaK32fC32f(1, {0, 1}, {0, 0, 0, 2, 0, 0}), CurveEncoder::DaIdentity(9)),
        ModelBuilder::TransformTrack("arm", CurveEncoder::DaK32fC32f(degree, {0, 1}, turn),
                                     CurveEncoder::D3Constant32f({0, 1, 0}), CurveEncoder::DaIdentity(9))};
    Gr2ObjectPtr group = ModelBuilder::TrackGroup("rig", tracks);
    // A one-second animation with a time step of 1/30.
    Gr2ObjectPtr animation = ModelBuilder::Animation("turn", 1.0f, 1.0f / 30.0f, {group});
    Gr2ObjectPtr info = ModelBuilder::FileInfo("Rig");
    // Each built object goes under its top-level array; tests read item 0 of Models and
    // Animations.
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

}  // namespace KitFiles
