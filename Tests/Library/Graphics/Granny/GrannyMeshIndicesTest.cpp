#include "Console/os/ByteOrder.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct IndexCase {
    const char* what;
    int vertexCount;
    std::vector<int> stored;
    // The indices the mesh's index stream holds; empty: the mesh makes no index stream.
    std::vector<int> drawn;
};

// A one-triangle mesh of the given vertices and stored indices.
Gr2ObjectPtr IndexCaseFile(const IndexCase& indexCase) {
    std::vector<Gr2ObjectPtr> vertices;
    for (int i = 0; i < indexCase.vertexCount; ++i) {
        vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                {{"Position", {static_cast<float>(i), 0, 0}}}));
    }
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    Gr2ObjectPtr material = ModelBuilder::Material("plain", nullptr, {});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("indexed", vertexData, ModelBuilder::Topology(indexCase.stored, {{{0, 0, 1}}}),
                                           {material}, {"root"});
    Gr2ObjectPtr file = ModelBuilder::FileInfo("Indexed");
    file->Array("Materials", {material}).Array("Meshes", {mesh});
    return file;
}

std::vector<int> StreamIndices(AttributeStream& stream, int count) {
    std::vector<int> indices;
    if (!stream.Lock(0, -1, LOCKFLAG_READONLY)) {
        return indices;
    }
    const unsigned char* const data = static_cast<const unsigned char*>(stream.GetLockedData());
    for (int i = 0; i < count && data != nullptr; ++i) {
        indices.push_back(static_cast<int>(ReadBig16(data + 2 * i)));
    }
    stream.Unlock();
    return indices;
}

class GrannyMeshIndices : public GrannyFileSetup, public testing::WithParamInterface<IndexCase> {};

// Drawing reads the vertex arrays by index with no bounds of its own: an index of a damaged
// file that names no vertex must not reach it.
TEST_P(GrannyMeshIndices, OnlyIndicesOfTheMeshsVerticesReachTheIndexStream) {
    const IndexCase& indexCase = GetParam();
    Put("common/Models/Indexed.gr2", Write(IndexCaseFile(indexCase)));
    ASSERT_NE(granny->Load("<CP>/Models/Indexed.gr2", nullptr, 0), nullptr);
    GrannyMeshTemplate* const mesh = granny->GetMeshTemplate("indexed");
    ASSERT_NE(mesh, nullptr);
    AttributeStream* const stream = mesh->CreateIndexBuffer();
    if (indexCase.drawn.empty()) {
        EXPECT_EQ(stream, nullptr) << indexCase.what;
        return;
    }
    ASSERT_NE(stream, nullptr) << indexCase.what;
    EXPECT_EQ(StreamIndices(*stream, static_cast<int>(indexCase.stored.size())), indexCase.drawn) << indexCase.what;
    // The template keeps the stream while a mesh holds it; this was the only holder.
    mesh->OnIndexBufferDestroyed();
    stream->RemoveReference();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrannyMeshIndices,
    testing::Values(IndexCase{"indices within the vertices stay", 3, {0, 1, 2}, {0, 1, 2}},
                    IndexCase{"one past the last vertex draws the first", 3, {0, 1, 3}, {0, 1, 0}},
                    IndexCase{"every index far outside draws the first", 3, {700, 2, 65535}, {0, 2, 0}},
                    IndexCase{"indices without vertices make no stream", 0, {0, 1, 2}, {}}));

}  // namespace
