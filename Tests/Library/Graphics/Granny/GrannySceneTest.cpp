/*
 * Exercises the scene and its helpers against small files that the GrannyFileSetup fixture writes
 * under "common" or a platform folder and that the tests name with a "<CP>" prefix, which the
 * scene resolves to whichever folder holds the file. The tests cover reading files through the
 * game's file layer, the raw road for pre-rebased images, reporting a damaged file once, the
 * reader callback's seeking, template naming and mesh binding, load flags, animation binding and
 * unloading, and path choice. They also cover resolving material maps and their textures, copying
 * embedded texture pixels, and converting vertex layouts between the kit and the engine.
 */
#include "Library/Graphics/Granny/GrannyAnimation.h"
#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/File/File.h"
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/Graphics/Granny/GrannyFile.h"
#include "Library/Graphics/Granny/GrannyGameFileReader.h"
#include "Library/Graphics/Granny/GrannyMaterial.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/Granny/GrannyVertexLayout.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using GrannyScene_ = GrannyFileSetup;

TEST_F(GrannyScene_, TheKitOpensFilesByNameThroughTheGameAndMissingFilesGiveNull) {
    PutRig();
    Gr2File* file = GrannyReadEntireFile("common/Models/Rig.gr2");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GrannyGetFileInfo(file)->Models.Count, 1);
    GrannyFreeFile(file);
    EXPECT_EQ(GrannyReadEntireFile("common/Models/Missing.gr2"), nullptr);
    // The scene's reader factory also returns null for a missing file, so the kit is never handed
    // a reader for something that is not there.
    EXPECT_EQ(granny->CreateGrannyFileReader(__FILE__, __LINE__, "common/Models/Missing.gr2"), nullptr);
    GrannyFile missing;
    EXPECT_FALSE(missing.Open("common/Models/Missing.gr2", false));
    GrannyFile present;
    EXPECT_TRUE(present.Open("common/Models/Rig.gr2", false));
    ASSERT_NE(present.GetGrannyFileInfo(), nullptr);
}

TEST_F(GrannyScene_, PreRebasedImagesLoadOnTheRawRoadAndDamagedOnesAreRefused) {
    Bytes image;
    std::string error;
    ASSERT_TRUE(Gr2FileWriter(Gr2FileWriter::Options{}).WriteImage(GeometryOnly(), image, error)) << error;
    Put("common/Models/RigImage.gr2", image);
    // Only the first half of the image is kept, giving a file that starts like a valid image but
    // is cut short.
    Put("common/Models/RigCut.gr2", Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(image.size() / 2)));
    ASSERT_NE(granny->Load("<CP>/Models/RigImage.gr2", nullptr, GrannyScene::LOAD_RAW), nullptr);
    GrannyModelTemplate* model = granny->GetModelTemplate("rig");
    ASSERT_NE(model, nullptr);
    // Bone 1 is "arm", so the skeleton came through the raw load with its names and order intact.
    EXPECT_EQ(model->GetSkeleton()->FindBone("arm", -1), 1);
    ASSERT_EQ(model->GetMeshBindingsCount(), 1);
    // The truncated image must be refused outright instead of yielding a half-built template.
    EXPECT_EQ(granny->Load("<CP>/Models/RigCut.gr2", nullptr, GrannyScene::LOAD_RAW), nullptr);
    // A model file in the ordinary form is no image.
    PutRig();
    // LOAD_RAW accepts only images; the ordinary file that loads without the flag elsewhere is
    // refused here.
    EXPECT_EQ(granny->Load("<CP>/Models/Rig.gr2", nullptr, GrannyScene::LOAD_RAW), nullptr);
}

// Each character shown asks for the same animation files: a damaged one is read and reported
// once, naming it as it lies on the disc, however often it is asked for.
TEST_F(GrannyScene_, ADamagedFileIsReportedOnceHoweverOftenItIsAskedFor) {
    const Bytes whole = Write(GeometryOnly());
    Put("common/Models/Cut.gr2", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)));
    // Warnings and errors are summed, so the test holds whichever level the damaged file is
    // reported at.
    const auto reports = [] { return Debug::Instance()->GetWarningCount() + Debug::Instance()->GetErrorCount(); };
    const int before = reports();
    // Reports are echoed to standard error while it is captured, so the test can look for the
    // file's name in the text.
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    for (int shown = 0; shown < 5; ++shown) {
        EXPECT_EQ(granny->Load("<CP>/Models/Cut.gr2", nullptr, 0), nullptr);
    }
    // The echo is switched off before the capture ends, so later tests do not write into the
    // stream.
    ReportEcho::SetStandardError(false);
    const std::string written = testing::internal::GetCapturedStderr();
    const std::string::size_type named = written.find("common/Models/Cut.gr2");
    ASSERT_NE(named, std::string::npos) << written;
    // A second search starting after the first hit must fail: five loads of the same damaged file
    // name it exactly once.
    EXPECT_EQ(written.find("common/Models/Cut.gr2", named + 1), std::string::npos) << written;
    const int once = reports() - before;
    EXPECT_GT(once, 0);
    // The file written anew is another file, read and judged again.
    Put("common/Models/Cut.gr2", whole);
    EXPECT_NE(granny->Load("<CP>/Models/Cut.gr2", nullptr, 0), nullptr);
    // Rewriting the file with whole contents loads cleanly and adds no report to the count kept
    // from the damaged read.
    EXPECT_EQ(reports() - before, once);
}

// Bytes in memory that count the seeks made on them.
class SeekCountingFile : public File {
public:
    bool Open(const char*, const char*) override { return false; }
    bool Close() override { return true; }
    bool IsValid() override { return true; }
    // Each byte read holds the low byte of the position it was read from, so a buffer's first byte
    // tells where the read began.
    unsigned int Read(void* buffer, unsigned int length) override {
        // The read is clamped to the bytes left: at position 96 a request for 16 yields 4.
        const unsigned int n = std::min(length, LENGTH - position);
        std::memset(buffer, static_cast<int>(position), n);
        position += n;
        return n;
    }
    unsigned int Write(const void*, unsigned int) override { return 0; }
    bool Eof() override { return position >= LENGTH; }
    unsigned int Tell() override { return position; }
    // Every call counts as a seek, but only SEEK_ORIGIN_START moves the position, clamped to
    // LENGTH; other origins leave it unchanged.
    void Seek(unsigned int offset, int origin) override {
        ++seeks;
        position = origin == SEEK_ORIGIN_START ? std::min(offset, LENGTH) : position;
    }
    unsigned int Length() override { return LENGTH; }

    static constexpr unsigned int LENGTH = 100;
    unsigned int position = 0;
    int seeks = 0;
};

TEST(GrannyGameFileReader, SeeksOnlyWhenTheReadDoesNotFollowOn) {
    SeekCountingFile file;
    GrannyGameFileReader reader;
    reader.file = &file;
    // The reader's file is set before the kit's callbacks are bound to the game reader's Close and
    // Read.
    GrannyInitializeFileReader(__FILE__, __LINE__, GrannyGameFileReader::Close, GrannyGameFileReader::Read,
                               &reader.kit);
    unsigned char buffer[16] = {};
    struct Case {
        u32 position;
        u32 count;
        u32 read;
        int seeks;
        unsigned char first;
    };
    // Traced: 0+10 starts where the file stands, so there is no seek; 10+10 follows on, still
    // none; 50 jumps, giving seek 1; 54 follows 50+4, so the count stays 1; 20 goes back, giving
    // 2; 96 is not 24, giving 3, and only 4 of 16 bytes remain.
    const Case cases[] = {{0, 10, 10, 0, 0}, {10, 10, 10, 0, 10}, {50, 4, 4, 1, 50}, {54, 16, 16, 1, 54},
                          {20, 4, 4, 2, 20}, {96, 16, 4, 3, 96}};
    for (const Case& c : cases) {
        EXPECT_EQ(reader.kit.ReadAtMostCallback(__FILE__, __LINE__, &reader.kit, c.position, c.count, buffer), c.read)
            << c.position;
        EXPECT_EQ(file.seeks, c.seeks) << c.position;
        EXPECT_EQ(buffer[0], c.first) << c.position;
    }
}

TEST_F(GrannyScene_, TemplatesTakeNamesAfterTheFirstColonAndBindTheirMeshes) {
    PutRig();
    GrannyFile* file = granny->Load("<CP>/Models/Rig.gr2", nullptr, 0);
    ASSERT_NE(file, nullptr);
    // Asking for "RIG" finds the template stored as "rig", so the lookup ignores case.
    GrannyModelTemplate* model = granny->GetModelTemplate("RIG");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetMeshBindingsCount(), 1);
    EXPECT_STREQ(model->GetBoundMeshTemplate(0)->GetName(), "body");
    // StripName drops everything up to and including the first colon only, so later colons stay; a
    // name without a colon is returned unchanged.
    EXPECT_STREQ(GrannyMeshTemplate::StripName("a:b:c"), "b:c");
    EXPECT_STREQ(GrannyMeshTemplate::StripName("plain"), "plain");
    EXPECT_FALSE(model->GetBoundMeshTemplate(0)->IsTwoSided());
    EXPECT_EQ(model->GetSkeleton()->FindBone("arm", -1), 1);
    // With a length of 3 only "arm" of "armature" is compared, which matches bone 1; with -1 the
    // whole name is compared and nothing matches.
    EXPECT_EQ(model->GetSkeleton()->FindBone("armature", 3), 1);
    EXPECT_EQ(model->GetSkeleton()->FindBone("armature", -1), -1);
}

TEST_F(GrannyScene_, LoadFlagsChooseGeometryOrAnimations) {
    // The two-bone file carries a model, a mesh and an animation together, so each flag set's
    // effect shows in the counts.
    Put("common/Models/Whole.gr2", Write(KitFiles::TwoBoneFile()));
    // The raw road reads pre-rebased images only.
    Bytes image;
    std::string error;
    ASSERT_TRUE(Gr2FileWriter(Gr2FileWriter::Options{}).WriteImage(KitFiles::TwoBoneFile(), image, error)) << error;
    Put("common/Models/WholeImage.gr2", image);
    const struct {
        unsigned int flags;
        int models;
        int meshes;
        int animations;
    } cases[] = {
        {0, 0, 0, 1},
        {GrannyScene::LOAD_GEOMETRY, 1, 1, 0},
        {GrannyScene::LOAD_GEOMETRY | GrannyScene::LOAD_NO_MODELS, 0, 1, 0},
        {GrannyScene::LOAD_GEOMETRY | GrannyScene::LOAD_NO_MESHES, 1, 0, 0},
        {GrannyScene::LOAD_GEOMETRY | GrannyScene::LOAD_RAW, 1, 1, 0},
    };
    for (const auto& c : cases) {
        // A fresh scene for each case keeps the counts from adding up across cases.
        GrannyScene scene;
        // The raw flag must be paired with the pre-rebased image, because the raw road refuses the
        // ordinary file.
        const char* name = (c.flags & GrannyScene::LOAD_RAW) != 0 ? "<CP>/Models/WholeImage.gr2" : "<CP>/Models/Whole.gr2";
        ASSERT_NE(scene.Load(name, nullptr, c.flags), nullptr) << c.flags;
        EXPECT_EQ(scene.GetModelTemplateCount(), c.models) << c.flags;
        EXPECT_EQ(scene.GetMeshTemplateCount(), c.meshes) << c.flags;
        EXPECT_EQ(scene.GetAnimationCount(), c.animations) << c.flags;
    }
    GrannyScene scene;
    EXPECT_EQ(scene.Load("<CP>/Models/Missing.gr2", nullptr, 0), nullptr);
    // A failed load leaves no file entry behind in the scene.
    EXPECT_EQ(scene.GetFileCount(), 0);
}

TEST_F(GrannyScene_, AnimationsBindInEitherLoadOrderAndUnloadingShrinksTheLists) {
    PutRig();
    // The same animation is written into a second folder under the same file name, for the
    // duplicate check below.
    Put("common/Other/Turn.gr2", Write(AnimationOnly()));
    // Binding must work whether the animation is loaded before its model or after it.
    for (bool animationFirst : {false, true}) {
        GrannyScene scene;
        GrannyFile* animationFile = nullptr;
        if (animationFirst) {
            animationFile = scene.LoadAnimation("<CP>/Animations/Turn.gr2");
        }
        ASSERT_NE(scene.Load("<CP>/Models/Rig.gr2", nullptr, 0), nullptr);
        if (!animationFirst) {
            animationFile = scene.LoadAnimation("<CP>/Animations/Turn.gr2");
        }
        ASSERT_NE(animationFile, nullptr);
        GrannyModelTemplate* model = scene.GetModelTemplate("rig");
        ASSERT_EQ(model->GetAnimationCount(), 1) << animationFirst;
        EXPECT_STREQ(model->GetAnimation(0)->GetName(), "Turn");
        // A second file of the same name binds too, with one warning.
        const int warnings = Warnings();
        GrannyFile* other = scene.LoadAnimation("<CP>/Other/Turn.gr2");
        EXPECT_EQ(Warnings(), warnings + 1);
        EXPECT_EQ(model->GetAnimationCount(), 2);
        // Unloading a file takes its animation out of both the model's list and the scene's list,
        // leaving the other file's copy.
        EXPECT_TRUE(scene.Unload(animationFile));
        EXPECT_EQ(model->GetAnimationCount(), 1);
        EXPECT_EQ(scene.GetAnimationCount(), 1);
        EXPECT_TRUE(scene.Unload(other));
        EXPECT_EQ(model->GetAnimationCount(), 0);
        // A file already unloaded is no longer known, so a second Unload reports false.
        EXPECT_FALSE(scene.Unload(other));
    }
}

TEST_F(GrannyScene_, PathsPreferThePlatformFolder) {
    Put("wii/Models/Rig.gr2", Write(GeometryOnly()));
    // The platform folder wins when the file exists there; otherwise the "<CP>" path comes back
    // unchanged.
    EXPECT_EQ(std::string(GrannyScene::GetDataPath("<CP>/Models/Rig.gr2").c_str()), "wii/Models/Rig.gr2");
    EXPECT_EQ(std::string(GrannyScene::GetDataPath("<CP>/Models/None.gr2").c_str()), "<CP>/Models/None.gr2");
    // The tracker name is the file's base name, without its folders or extension.
    EXPECT_EQ(std::string(GrannyScene::CreateTrackerName("<CP>/Props/Animations/Bird_fly.gr2").c_str()), "Bird_fly");
}

// A material of every kind of map: a plain texture, a light map, a nested material and a file
// texture named in the extended data.
Gr2ObjectPtr MaterialFile() {
    // An extended-data type with one string member, ended by an empty definition as the kit's type
    // lists require.
    static const DataTypeDefinition fileTextureType[] = {{StringMember, "fileTextureName"}, {}};
    Gr2ObjectPtr rock = ModelBuilder::Material("rock", nullptr, {});
    Gr2ObjectPtr extended = Gr2Object::Make(fileTextureType);
    // The file texture is named by a full path with a ".PSD" extension, which the loader must map
    // onto a texture in the search folders.
    extended->Text("fileTextureName", "C:\\art\\Rock.PSD");
    rock->VariantOf("ExtendedData", extended);
    Gr2ObjectPtr snow = ModelBuilder::Texture("snow.tga", 2, 2, std::vector<std::uint8_t>(16, 200));
    Gr2ObjectPtr light = ModelBuilder::Texture("light.tga", 2, 2, std::vector<std::uint8_t>(16, 90));
    Gr2ObjectPtr snowMap = ModelBuilder::Material("snowmap", snow, {});
    Gr2ObjectPtr lightMap = ModelBuilder::Material("lightmap", light, {});
    Gr2ObjectPtr inner = ModelBuilder::Material("inner", nullptr, {{"Specular", snowMap}});
    Gr2ObjectPtr top = ModelBuilder::Material(
        "ice_double", nullptr,
        {{"LightMap", lightMap}, {"diffuse", snowMap}, {"TextureRock", rock}, {"Layer", inner}, {"diffuse", snowMap}});
    Gr2ObjectPtr info = KitFiles::TwoBoneFile();
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(
        Gr2TypeTree::PNT332VertexType,
        {ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType, {{"Position", {0, 0, 0}}}),
         ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType, {{"Position", {1, 0, 0}}}),
         ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType, {{"Position", {0, 1, 0}}})});
    // A single triangle, bound to the root bone and using the top material.
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("ice", vertexData, ModelBuilder::Topology({0, 1, 2}, {{{0, 0, 1}}}), {top},
                                           {"root"});
    Gr2ObjectPtr result = ModelBuilder::FileInfo("Ice");
    // The snow and light textures are embedded in the file; only the rock texture comes from disc.
    result->Array("Textures", {snow, light}).Array("Materials", {top}).Array("Meshes", {mesh});
    return result;
}

TEST_F(GrannyScene_, MaterialsResolvePlainLightMapNestedAndFileTextures) {
    Put("common/Models/Ice.gr2", Write(MaterialFile()));
    // The rock texture exists only in the second search folder.
    Put("common/TexB/Rock.tga", Tga(Solid(2, 2, 0x00FF00FF), 2, 2));
    // The texture folders are separated by ';' and searched in order, so TexA is tried first and
    // misses.
    ASSERT_NE(granny->Load("<CP>/Models/Ice.gr2", "<CP>/TexA;<CP>/TexB", 0), nullptr);
    GrannyMeshTemplate* mesh = granny->GetMeshTemplate("ice");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsTwoSided());
    ASSERT_EQ(mesh->GetMaterialCount(), 1);
    const GrannyMaterial* material = mesh->GetMaterial(0);
    EXPECT_STREQ(material->GetName(), "ice_double");
    // The repeated "diffuse" ends the top level; the nested map follows; light maps go last.
    const char* expected[] = {"Specular", "TextureRock", "diffuse", "LightMap"};
    // Five top-level entries plus a nested one yield four maps once the repeated "diffuse" ends
    // the list.
    ASSERT_EQ(material->GetMaterialMapCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(material->GetMaterialMap(i).usage, expected[i]) << i;
        ASSERT_NE(material->GetMaterialMap(i).texture, nullptr) << i;
    }
    // The file texture came from the second folder, ".PSD" read as ".tga".
    EXPECT_STREQ(material->GetMaterialMap(1).texture->GetName().c_str(), "common/texb/rock.tga");
    // The diffuse map is the embedded 2x2 snow texture.
    EXPECT_EQ(material->GetMaterialMap(2).texture->GetWidth(), 2);
}

TEST_F(GrannyScene_, IgnoredTexturesKeepTheMapsWithoutTextures) {
    Put("common/Models/Ice.gr2", Write(MaterialFile()));
    // LOAD_IGNORE_TEXTURES is set and only TexA is searched, which holds nothing.
    ASSERT_NE(granny->Load("<CP>/Models/Ice.gr2", "<CP>/TexA", GrannyScene::LOAD_IGNORE_TEXTURES), nullptr);
    const GrannyMaterial* material = granny->GetMeshTemplate("ice")->GetMaterial(0);
    ASSERT_EQ(material->GetMaterialMapCount(), 4);
    // Every map survives with its usage, but none has a texture.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(material->GetMaterialMap(i).texture, nullptr);
    }
}

TEST(GrannyMaterialCopy, EmbeddedTexturesWithoutAlphaGetAlpha255) {
    // Two pixels of four bytes each; the fourth byte of each is what becomes alpha once the layout
    // gives it bits.
    std::vector<u8> pixels{10, 20, 30, 7, 40, 50, 60, 8};
    Gr2TextureMIPLevel level{};
    level.Stride = 8;
    level.PixelBytes.Count = 8;
    level.PixelBytes.Items = pixels.data();
    Gr2TextureImage image{};
    image.MIPLevels.Count = 1;
    image.MIPLevels.Items = &level;
    Gr2Texture texture{};
    texture.Width = 2;
    texture.Height = 1;
    // The fourth component has no bits, so no alpha is stored and the copy must supply 255.
    texture.Layout = Gr2PixelLayout{4, {0, 8, 16, 24}, {8, 8, 8, 0}};
    texture.Images.Count = 1;
    texture.Images.Items = &image;
    std::vector<u8> argb;
    ASSERT_TRUE(GrannyMaterial::CopyLevel(texture, 0, argb));
    // Output is alpha-first: pixel (10, 20, 30) becomes 255, 10, 20, 30.
    EXPECT_EQ(argb, (std::vector<u8>{255, 10, 20, 30, 255, 40, 50, 60}));
    // With eight bits of alpha the stored 7 is read instead of 255.
    texture.Layout.BitsForComponent[3] = 8;
    ASSERT_TRUE(GrannyMaterial::CopyLevel(texture, 0, argb));
    EXPECT_EQ(argb[0], 7);
    // A level whose pixels are not all stored is refused.
    level.PixelBytes.Count = 7;
    EXPECT_FALSE(GrannyMaterial::CopyLevel(texture, 0, argb));
}

TEST(GrannyVertexLayouts, KitAndEngineLayoutsConvertBothWays) {
    static const DataTypeDefinition stored[] = {{Real32Member, "Position", nullptr, 3},
                                                {NormalUInt8Member, "BoneWeights", nullptr, 4},
                                                {Real32Member, "Position~f4", nullptr, 3},
                                                {UInt8Member, "DiffuseColor0~f8", nullptr, 4},
                                                {Real32Member, "TextureCoordinates0", nullptr, 2},
                                                {}};
    VertexDescriptor descriptor;
    // Each stored member becomes one description: the "~f4" copy of Position gets no usage, and
    // "~f8" on the colour becomes a fraction of 8.
    GrannyVertexLayout::GetVertexDescriptor(stored, descriptor);
    ASSERT_EQ(descriptor.GetDescriptionCount(), 5);
    EXPECT_EQ(descriptor.GetDescription(0).usage, ATTRIBUTEUSAGE_POSITION);
    EXPECT_EQ(descriptor.GetDescription(2).usage, ATTRIBUTEUSAGE_NONE);
    EXPECT_EQ(descriptor.GetDescription(3).usage, ATTRIBUTEUSAGE_COLOR);
    EXPECT_EQ(descriptor.GetDescription(3).frac, 8);
    VertexDescriptor stripped;
    // Strip keeps position, colour and texture coordinates, dropping the bone weights and the
    // member with no usage; the colour becomes one U32 component.
    GrannyVertexLayout::Strip(descriptor, stripped, false);
    ASSERT_EQ(stripped.GetDescriptionCount(), 3);
    EXPECT_EQ(stripped.GetDescription(1).type, ATTRIBUTETYPE_U32);
    EXPECT_EQ(stripped.GetDescription(1).components, 1);
    const auto back = GrannyVertexLayout::CreateDataTypeDefinition(stripped);
    EXPECT_STREQ(back[0].Name, "Position");
    // Converting back writes the fraction into the name as two digits, "~f08", and types the
    // packed colour as UInt32Member.
    EXPECT_STREQ(back[1].Name, "DiffuseColor0~f08");
    EXPECT_EQ(back[1].Type, UInt32Member);
    EXPECT_STREQ(back[2].Name, "TextureCoordinates0");
    // The list ends with an EndMember entry, as stored type lists do.
    EXPECT_EQ(back[3].Type, EndMember);
}

}  // namespace
