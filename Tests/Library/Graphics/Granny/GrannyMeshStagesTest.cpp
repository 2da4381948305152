#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Granny/GrannyMaterial.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A face material of two maps: the first an embedded texture whose stored level is damaged
// (refused, so the map has no texture), the second a sound embedded texture.
Gr2ObjectPtr FaceFile() {
    Gr2ObjectPtr damaged = ModelBuilder::Texture("broken.tga", 64, 64, std::vector<std::uint8_t>(8, 1));
    Gr2ObjectPtr eyes = ModelBuilder::Texture("eyes.tga", 2, 2, std::vector<std::uint8_t>(16, 200));
    Gr2ObjectPtr top = ModelBuilder::Material(
        "face_material", nullptr,
        {{"A_skin", ModelBuilder::Material("skin", damaged, {})}, {"B_eyes", ModelBuilder::Material("eyes", eyes, {})}});
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(
        Gr2TypeTree::PNT332VertexType,
        {ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType, {{"Position", {0, 0, 0}}}),
         ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType, {{"Position", {1, 0, 0}}}),
         ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType, {{"Position", {0, 1, 0}}})});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("face", vertexData, ModelBuilder::Topology({0, 1, 2}, {{{0, 0, 1}}}), {top},
                                           {"root"});
    Gr2ObjectPtr result = ModelBuilder::FileInfo("Face");
    result->Array("Textures", {damaged, eyes}).Array("Materials", {top}).Array("Meshes", {mesh});
    return result;
}

class GrannyMeshStages : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        Put("common/Models/Face.gr2", Write(FaceFile()));
        ASSERT_NE(granny->Load("<CP>/Models/Face.gr2", "<CP>/Textures", 0), nullptr);
        face = granny->GetMeshTemplate("face");
        ASSERT_NE(face, nullptr);
        ASSERT_EQ(face->GetMaterialCount(), 1);
        ASSERT_EQ(face->GetMaterial(0)->GetMaterialMapCount(), 2);
        ASSERT_EQ(face->GetMaterial(0)->GetMaterialMap(0).texture, nullptr);
    }

    GrannyMeshTemplate* face = nullptr;
};

// Stages are addressed by number (the face's skin, eyes and mouth): a map without texture keeps
// its stage with the missing texture's stand-in instead of moving the later maps forward.
TEST_F(GrannyMeshStages, AMapWithoutTextureKeepsItsStageWithTheStandIn) {
    const std::unique_ptr<GrannyMesh> mesh(face->CreateGrannyMesh());
    ASSERT_NE(mesh, nullptr);
    const BaseMaterial* material = mesh->GetBatchMaterial(0);
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->GetTextureCount(), 2u);
    Texture* missing = TextureManager::Instance()->LoadMissingTexture();
    EXPECT_EQ(material->GetTexture(0), missing);
    missing->RemoveReference();
    EXPECT_EQ(material->GetTexture(1), face->GetMaterial(0)->GetMaterialMap(1).texture);
}

// Embedded textures are named after the file they were made from; default materials after the
// stored material.
TEST_F(GrannyMeshStages, EmbeddedTexturesAndDefaultMaterialsCarryTheirStoredNames) {
    EXPECT_STREQ(face->GetMaterial(0)->GetMaterialMap(1).texture->GetName().c_str(), "eyes.tga");
    const std::unique_ptr<Mesh> plain(face->CreateMesh(true, true, true));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->GetBatchMaterial(0), nullptr);
    EXPECT_STREQ(plain->GetBatchMaterial(0)->GetName().c_str(), "face_material");
}

}  // namespace
