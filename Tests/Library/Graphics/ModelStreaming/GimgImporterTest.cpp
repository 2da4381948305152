#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/ModelStreaming/GimgFormat.h"
#include "Library/Graphics/ModelStreaming/GimgImporter.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Math/TriangleTree.h"
#include "Tests/Library/Graphics/ModelStreaming/GimgSamples.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace GimgSamples;

// The renderer on the headless graphics library (the batches wrap the file's display lists)
// and a texture folder with two of the sample's three textures.
class GimgImporterTest : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        Put("tex/snow.tga", Tga(Solid(4, 4, 0xFFFFFFFFu), 4, 4));
        Put("tex/rock.tga", Tga(Solid(4, 4, 0x808080FFu), 4, 4));
    }

    // Reads the image into a new holder named "level" with the texture folder.
    std::unique_ptr<StreamingModel> Import(Bytes& image, bool expected = true) {
        auto model = std::make_unique<StreamingModel>("level", 0, "tex/", true);
        EXPECT_EQ(expected, model->LoadImage(image.data(), u32(image.size())));
        return model;
    }
};

class GimgImporterVersions : public GimgImporterTest, public ::testing::WithParamInterface<int> {};

TEST_P(GimgImporterVersions, BuildsTheFilesMaterialsModelsAndMeshesOverTheImage) {
    Bytes image = Write(GetParam());
    const auto model = Import(image);

    ASSERT_EQ(2u, model->GetMaterials().size());
    EXPECT_EQ(String("Snow"), model->GetMaterials()[0]->GetName());
    const BaseMaterial* rock = model->GetMaterials()[1];
    // The missing detail texture is stood in for by the missing texture.
    EXPECT_EQ(2u, rock->GetTextureCount());
    EXPECT_TRUE(rock->AllReservedTexturesAvailable());

    ASSERT_EQ(2u, model->GetChildren().size());
    EXPECT_EQ(String("level_0"), model->GetChildren()[0]->GetUniqueName());
    EXPECT_EQ(String("level_1"), model->GetChildren()[1]->GetUniqueName());
    EXPECT_TRUE(model->GetOwnMeshes().empty());
    std::vector<Mesh*> meshes;
    model->GetMeshes(meshes);
    ASSERT_EQ(3u, meshes.size());
    EXPECT_EQ(String("Ground|Near"), meshes[0]->GetName());
    EXPECT_EQ(String("Ground|Far"), meshes[1]->GetName());
    EXPECT_EQ(String("Props|Post"), meshes[2]->GetName());

    for (Mesh* mesh : meshes) {
        ASSERT_NE(nullptr, mesh->GetVertexUnit());
        EXPECT_EQ(4, mesh->GetVertexUnit()->GetSize());
        EXPECT_EQ(4, mesh->GetVuDesc().GetDescriptionCount());
        ASSERT_EQ(1u, mesh->GetBatchCount());
        const Mesh::BatchBag* bag = mesh->GetBatchBag(0);
        ASSERT_NE(nullptr, bag->batch);
        EXPECT_EQ(2, bag->primitiveCount);
        EXPECT_FALSE(bag->doDeleteMaterial);
        // The batch draws the file's own display list, with its token word cleared.
        EXPECT_GE(bag->batch->displayList, image.data());
        EXPECT_LT(bag->batch->displayList, image.data() + image.size());
        EXPECT_EQ(0u, ReadBig32(bag->batch->displayList - 4));
        EXPECT_EQ(GetParam() >= 2, mesh->GetTriangleTree() != nullptr);
    }
    EXPECT_EQ(model->GetMaterials()[1], meshes[1]->GetBatchMaterial(0));
    EXPECT_EQ(1, meshes[0]->GetVuDesc().GetBufferCount());
    EXPECT_EQ(4, meshes[1]->GetVuDesc().GetBufferCount());
    // The positions are read in place, in the file's byte order.
    EXPECT_EQ(Vector3(0, 5, 0), meshes[1]->GetAABB().minVertex);
    EXPECT_EQ(Vector3(1, 5, 1), meshes[1]->GetAABB().maxVertex);

    // Every stream over the image is recorded with its offset: 4 vertex streams and one
    // display list per mesh.
    ASSERT_EQ(15u, model->GetDataOffsets().size());
    for (const StreamingModel::DataOffsets& record : model->GetDataOffsets()) {
        EXPECT_EQ(image.data() + record.offset, record.stream->GetHandle());
    }
}

INSTANTIATE_TEST_SUITE_P(V1AndV2, GimgImporterVersions, ::testing::Values(1, 2));

TEST_F(GimgImporterTest, NamesTheEleventhChildWithAColon) {
    std::vector<GimgWriter::Model> models(11);
    Bytes image;
    ASSERT_TRUE(GimgWriter::Write(1, {}, models, image));
    const auto model = Import(image);
    ASSERT_EQ(11u, model->GetChildren().size());
    EXPECT_EQ(String("level_9"), model->GetChildren()[9]->GetUniqueName());
    EXPECT_EQ(String("level_:"), model->GetChildren()[10]->GetUniqueName());
}

TEST_F(GimgImporterTest, AnEmptyFileGivesAnEmptyModel) {
    Bytes image;
    ASSERT_TRUE(GimgWriter::Write(2, {}, {}, image));
    const auto model = Import(image);
    EXPECT_TRUE(model->GetChildren().empty());
    EXPECT_TRUE(model->GetMaterials().empty());
}

TEST_F(GimgImporterTest, ADamagedFileIsReportedAndBuildsNothing) {
    std::vector<Damage> damages = Damages();
    // The tree checks its own blob: a root cell beyond the blob.
    damages.push_back({"tree's root beyond its blob", [](Fields& f) { f.Put32(f.TreeSize(0, 1) + 4, 0x00FFFFFF); }});
    for (const Damage& damage : damages) {
        Bytes image = Write(2);
        Fields fields(image);
        damage.apply(fields);
        const int errors = Errors();
        const auto model = Import(image, false);
        EXPECT_LT(errors, Errors()) << damage.what;
        EXPECT_TRUE(model->GetChildren().empty()) << damage.what;
        EXPECT_TRUE(model->GetMaterials().empty()) << damage.what;
        EXPECT_TRUE(model->GetDataOffsets().empty()) << damage.what;
    }
}

// The pad bytes just before a batch's display list: those after its size and pad count.
u32 PaddingBefore(const Bytes& image, u32 list, u32 size) {
    for (u32 padding = 0; padding < GimgFormat::BUFFER_ALIGNMENT && padding + 5 <= list; ++padding) {
        const u32 count = list - padding - 1;
        if (image[count] == padding && ReadBig32(image.data() + count - 4) == size) {
            return padding;
        }
    }
    return 0;
}

// The word before a display list is where the device stamps the buffer's last draw: it starts
// cleared whatever the file had there (here its padding).
TEST_F(GimgImporterTest, TheWordBeforeEachDisplayListStartsCleared) {
    Bytes image = Write(2);
    Fields fields(image);
    std::vector<u32> lists;
    for (const GimgLayout::Model& model : fields.layout.models) {
        for (const GimgLayout::Mesh& mesh : model.meshes) {
            for (const GimgLayout::Batch& batch : mesh.batches) {
                const u32 list = fields.At(batch.data);
                const u32 padding = std::min(PaddingBefore(image, list, batch.size), 4u);
                std::fill(image.begin() + list - padding, image.begin() + list, 0xA5);
                ASSERT_NE(0u, ReadBig32(image.data() + list - 4)) << list;
                lists.push_back(list);
            }
        }
    }
    ASSERT_FALSE(lists.empty());
    const auto model = Import(image);
    for (const u32 list : lists) {
        EXPECT_EQ(0u, ReadBig32(image.data() + list - 4)) << list;
    }
}

// A 16-bit fixed-point attribute keeps its fraction bits on its way into the vertex unit: here
// the separate mesh's texture coordinates, as eight 16-bit pairs in the bytes of four float ones.
TEST_F(GimgImporterTest, AFixedPointAttributeKeepsItsFraction) {
    Bytes image = Write(2);
    Fields fields(image);
    constexpr int TEXTURE = 3;  // after position, normal and colour
    const u32 descriptor = fields.SeparateAttribute(0, 1, TEXTURE);
    ASSERT_EQ(ATTRIBUTEUSAGE_TEXTURE, image[descriptor]);
    image[descriptor + 1] = ATTRIBUTETYPE_S16;
    image[descriptor + 4] = 8;  // fraction bits
    image[descriptor + 5] = 4;  // stride
    fields.Put32(descriptor + 6, 8);
    const auto model = Import(image);
    std::vector<Mesh*> meshes;
    model->GetMeshes(meshes);
    ASSERT_EQ(3u, meshes.size());
    const AttributeDescription& texture = meshes[1]->GetVuDesc().GetDescription(TEXTURE);
    EXPECT_EQ(ATTRIBUTEUSAGE_TEXTURE, texture.usage);
    EXPECT_EQ(ATTRIBUTETYPE_S16, texture.type);
    EXPECT_EQ(2, texture.components);
    EXPECT_EQ(8, texture.frac);
    EXPECT_EQ(4, texture.GetAttributeSize());
}

TEST_F(GimgImporterTest, ATextureNameLeavingTheTextureFolderGetsTheMissingTexture) {
    Put("secret.tga", Tga(Solid(4, 4, 0xFF0000FFu), 4, 4));
    Bytes image;
    ASSERT_TRUE(GimgWriter::Write(1, {{"Bad", {"../secret.tga", "<CP>/x.tga", "sub/../../secret.tga"}}}, {}, image));
    const int errors = Errors();
    const auto model = Import(image);
    EXPECT_EQ(errors + 3, Errors());
    const BaseMaterial* material = model->GetMaterials()[0];
    ASSERT_EQ(3u, material->GetTextureCount());
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(manager->LoadMissingTexture(), material->GetTexture(i));
        manager->LoadMissingTexture()->RemoveReference();
    }
}

TEST(GimgImporterDeathTest, ANewerFormatStopsTheProgram) {
    // The child runs this test alone, away from the renderer's threads of the others.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Bytes image = Write(2);
    WriteBig32(image.data(), 0xAFEF0003u);
    StreamingModel model("level", 0, nullptr, true);
    EXPECT_DEATH(GimgImporter::Instance()->InterpretMemoryAsModel(image.data(), u32(image.size()), &model, ""),
                 "Please use a new exe/elf");
}

}  // namespace
