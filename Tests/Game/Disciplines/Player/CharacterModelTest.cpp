#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Technique.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using TM = TechniqueManager;

// One pass of a technique and the batches drawn in it.
struct Drawn {
    char technique;
    int pass;
    int batches;
    bool operator==(const Drawn&) const = default;
};

std::vector<Drawn> drawn;

// Writes down its passes and the batches drawn in each, so that the order of the model's passes
// shows through what reached the technique.
class RecordingTechnique : public Technique {
public:
    explicit RecordingTechnique(char label) : Technique(2), label(label) {}
    bool Pass(unsigned int pass, RenderStatesBuffer*) override {
        drawn.push_back({label, static_cast<int>(pass), 0});
        return true;
    }
    void PreRender(RenderStatesBuffer*) override {
        if (!drawn.empty()) {
            ++drawn.back().batches;
        }
    }

private:
    char label;
};

Technique* BuildRecorders(TM::TechniqueType type) {
    switch (type) {
        case TM::TT_TVA: return new RecordingTechnique('B');
        case TM::TT_FACE: return new RecordingTechnique('F');
        case TM::TT_HAIR: return new RecordingTechnique('H');
        case TM::TT_TVC: return new RecordingTechnique('G');
        default: return nullptr;
    }
}

class CharacterModelTest : public CharacterModelFixture {
protected:
    CharacterModelTest() : CharacterModelFixture(BuildRecorders) {}
    void SetUp() override {
        drawn.clear();
        CharacterModelFixture::SetUp();
    }

    static GrannyMesh* MeshOf(const CharacterModel& model, const char* name) {
        GrannyModel* base = model.GetBaseModel();
        return base->GetGrannyMesh(base->FindGrannyMesh(name));
    }
    // The file name of a texture stage of the mesh's first material, "" when unset.
    static std::string TextureOf(const Mesh* mesh, unsigned stage) {
        const BaseMaterial* material = mesh != nullptr ? mesh->GetBatchMaterial(0) : nullptr;
        const Texture* texture = material != nullptr ? material->GetTexture(stage) : nullptr;
        return texture != nullptr ? texture->GetName().c_str() : "";
    }
    // Texture names are kept in lower case.
    static bool Names(const std::string& path, std::string file) {
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
        return path.ends_with("/" + file);
    }
};

TEST_F(CharacterModelTest, LoadsTheMeshesAndTexturesTheLookNames) {
    look.hairStyle = CustomizationOptions::HAIRSTYLE_2;
    look.skinColor = CustomizationOptions::SKIN_COLOR_2;
    look.eyeShape = CustomizationOptions::EYE_SHAPE_2;
    look.outfitColor = CustomizationOptions::OUTFIT_COLOR_2;
    CharacterModel model(CHARACTER_SNOWBOARDING, false, false);
    EXPECT_EQ(model.GetBaseModel(), nullptr);
    model.LoadAssets(look);
    ASSERT_NE(model.GetBaseModel(), nullptr);

    // Face, hair and helmet hair all follow the head bone and are drawn apart from the body.
    const int head = 2;
    EXPECT_EQ(model.GetFaceBoneIndex(), head);
    EXPECT_EQ(model.GetHairBoneIndex(), head);
    EXPECT_EQ(model.GetHelmHairBoneIndex(), head);
    ASSERT_NE(model.GetHairMesh(), nullptr);
    EXPECT_STREQ(model.GetHairMesh()->GetMeshTemplate()->GetName(), "HairCap02Shape");
    EXPECT_STREQ(model.GetHelmHairMesh()->GetMeshTemplate()->GetName(), "HelmHairCap02Shape");
    for (const char* hidden : {"HeadShape", "HairCap02Shape", "HelmHairCap02Shape", "SnowBoard_HatShape",
                               "Goggles_UpShape", "Goggles_DownShape"}) {
        EXPECT_FALSE(IsShown(model, hidden)) << hidden;
    }
    EXPECT_TRUE(IsShown(model, "BodyShape"));

    // Face stages: skin, eyes, mouth.
    EXPECT_TRUE(Names(TextureOf(model.GetFaceMesh(), 0), "M_face_2.tga"));
    EXPECT_TRUE(Names(TextureOf(model.GetFaceMesh(), 1), "M_eyes_2_1.tga"));
    EXPECT_TRUE(Names(TextureOf(model.GetFaceMesh(), 2), "M_mouth_1_1.tga"));
    // Each stage reads coordinates of its own: the eyes and the mouth lie on the face's front.
    const std::vector<AttributeDescription>& corner = model.GetFaceMesh()->GetVuDesc().GetDescriptions();
    EXPECT_EQ(std::count_if(corner.begin(), corner.end(),
                            [](const AttributeDescription& d) { return d.usage == ATTRIBUTEUSAGE_TEXTURE; }),
              3);
    // The outfit everywhere but on hair, face and the snowboarder's head gear, which wears the hat.
    EXPECT_TRUE(Names(TextureOf(MeshOf(model, "BodyShape"), 0), "M_SnowboarderBod_2.tga"));
    EXPECT_EQ(TextureOf(model.GetHairMesh(), 0), "");
    EXPECT_TRUE(Names(TextureOf(MeshOf(model, "HeadGearShape"), 0), "M_Hat_2.tga"));
    EXPECT_TRUE(Names(TextureOf(MeshOf(model, "Goggles_DownShape"), 0), "M_Hat_2.tga"));

    ASSERT_EQ(model.GetEquipment().size(), 2u);
    EXPECT_STREQ(model.GetEquipment()[0]->GetMeshTemplate()->GetName(), "SnowboardShape");
    EXPECT_STREQ(model.GetEquipment()[1]->GetMeshTemplate()->GetName(), "BindingsShape");
    for (GrannyMesh* gear : model.GetEquipment()) {
        EXPECT_TRUE(Names(TextureOf(gear, 0), "M_Snowboards_2.tga"));
    }
}

TEST_F(CharacterModelTest, ChangingTheOutfitReplacesOnlyTheOutfitTextures) {
    CharacterModel model(CHARACTER_SNOWBOARDING, false, false);
    model.LoadAssets(look);
    GrannyModel* base = model.GetBaseModel();
    GrannyMesh* hair = model.GetHairMesh();
    const std::string skin = TextureOf(model.GetFaceMesh(), 0);

    look.outfitColor = CustomizationOptions::OUTFIT_COLOR_3;
    model.UpdateAvatar(look);
    EXPECT_EQ(model.GetBaseModel(), base);
    EXPECT_EQ(model.GetHairMesh(), hair);
    EXPECT_EQ(TextureOf(model.GetFaceMesh(), 0), skin);
    EXPECT_TRUE(Names(TextureOf(MeshOf(model, "BodyShape"), 0), "M_SnowboarderBod_3.tga"));
    EXPECT_TRUE(Names(TextureOf(MeshOf(model, "HeadGearShape"), 0), "M_Hat_3.tga"));
    EXPECT_TRUE(Names(TextureOf(model.GetEquipment()[0], 0), "M_Snowboards_3.tga"));
    EXPECT_EQ(model.GetOptions().outfitColor, CustomizationOptions::OUTFIT_COLOR_3);

    // A new hair style swaps the hair meshes in the same model.
    look.hairStyle = CustomizationOptions::HAIRSTYLE_2;
    model.UpdateAvatar(look);
    EXPECT_EQ(model.GetBaseModel(), base);
    EXPECT_STREQ(model.GetHairMesh()->GetMeshTemplate()->GetName(), "HairCap02Shape");
    EXPECT_EQ(base->FindGrannyMesh("HairCap01Shape"), -1);
}

TEST_F(CharacterModelTest, AHairColourReloadsNothingAndReachesTheHairTechnique) {
    CharacterModel model(CHARACTER_SNOWBOARDING, false, false);
    model.LoadAssets(look);
    GrannyModel* base = model.GetBaseModel();
    GrannyMesh* hair = model.GetHairMesh();
    const std::string outfit = TextureOf(MeshOf(model, "BodyShape"), 0);

    look.hairColor = CustomizationOptions::HAIR_COLOR_8;
    model.UpdateAvatar(look);
    EXPECT_EQ(model.GetBaseModel(), base);
    EXPECT_EQ(model.GetHairMesh(), hair);
    EXPECT_EQ(TextureOf(MeshOf(model, "BodyShape"), 0), outfit);

    model.Render();
    const int id = model.GetHairParameters().FindParameterByName("Color");
    ASSERT_GE(id, 0);
    const Color colour = model.GetHairParameters().GetValue<Color>(id);
    const Color chosen = CustomizationOptions::hairColors[7];
    EXPECT_EQ((std::vector<float>{colour.red, colour.green, colour.blue}),
              (std::vector<float>{chosen.red, chosen.green, chosen.blue}));
}

TEST_F(CharacterModelTest, AGenderChangeRebuildsTheModelAndItsPlayingSequenceForgetsTheOldOne) {
    std::string error;
    ASSERT_TRUE(SampleCharacter::Write(disc.Root(), error)) << error;
    ASSERT_TRUE(SampleAnimationLibraries::Write(disc.Root(), error)) << error;
    AnimationSystem* animations = AnimationSystem::Instance();
    CharacterModel model(CHARACTER_SNOWBOARDING, false, false);
    model.LoadAssets(look);
    animations->AddLibrary("<CP>/Characters/Libraries/Showcase.xml", "Showcase", model.GetScene());
    GrannyModel* male = model.GetBaseModel();
    male->SynchronizeAnimationTrackersWithModelTemplate();
    animations->PlaySequence("Showcase", "Idle", male);
    animations->Update(0.1f);
    auto* idle = animations->GetLibrary("Showcase")->GetSequence<Animation>("Idle");
    ASSERT_NE(idle, nullptr);
    ASSERT_EQ(idle->GetTrackerCount(), 1u);

    look.gender = CustomizationOptions::GENDER_FEMALE;
    model.UpdateAvatar(look);
    ASSERT_NE(model.GetBaseModel(), nullptr);
    EXPECT_TRUE(Names(TextureOf(MeshOf(model, "BodyShape"), 0), "F_SnowboarderBod_1.tga"));
    EXPECT_TRUE(Names(TextureOf(model.GetFaceMesh(), 0), "F_face_1.tga"));
    EXPECT_EQ(model.GetEquipment().size(), 2u);
    // Nothing of the deleted model is kept or driven any more.
    EXPECT_EQ(idle->GetTrackerCount(), 0u);
    EXPECT_EQ(animations->GetActiveSequence(male), nullptr);
    animations->Update(0.1f);
    animations->RemoveLibrary("Showcase");
}

TEST_F(CharacterModelTest, PassesRunBodyFaceHairThenTheTransparentHeadGear) {
    CharacterModel model(CHARACTER_SNOWBOARDING, false, false);
    model.LoadAssets(look);
    model.SetTechniqueTypes(TM::TT_TVA, TM::TT_FACE, TM::TT_HAIR, TM::TT_TVC);
    model.EnableHeadGear(false);
    // Body pass: the body, the head gear and the equipment; later only the visible remainder.
    model.Render();
    const std::vector<Drawn> gearOff{{'B', 0, 3}, {'B', 1, 3}, {'F', 0, 1}, {'F', 1, 1}, {'H', 0, 1},
                                     {'H', 1, 1}, {'B', 0, 2}, {'B', 1, 2}};
    EXPECT_EQ(drawn, gearOff);

    // With the head gear on, the hat and gear join the first pass and the goggles wait for the last.
    drawn.clear();
    model.EnableHeadGear(true);
    model.Render();
    const std::vector<Drawn> gearOn{{'B', 0, 5}, {'B', 1, 5}, {'F', 0, 1}, {'F', 1, 1}, {'H', 0, 1},
                                    {'H', 1, 1}, {'B', 0, 5}, {'B', 1, 5}};
    EXPECT_EQ(drawn, gearOn);

    // Special equipment leaves the body and is drawn first, each piece on its own.
    drawn.clear();
    model.EnableHeadGear(false);
    model.UseSpecialEquipment(true);
    EXPECT_EQ(model.GetEquipmentBoneIndices(), (std::vector<int>{0, 0}));
    model.Render();
    const std::vector<Drawn> special{{'G', 0, 1}, {'G', 1, 1}, {'G', 0, 1}, {'G', 1, 1}, {'B', 0, 1}, {'B', 1, 1},
                                     {'F', 0, 1}, {'F', 1, 1}, {'H', 0, 1}, {'H', 1, 1}, {'B', 0, 0}, {'B', 1, 0}};
    EXPECT_EQ(drawn, special);
}

TEST_F(CharacterModelTest, TheSkiHelmetWaitsForTheLastBodyPassAndOnlyWhenWorn) {
    WriteSet({"Skiing", "Skier", {"Neutral_SkisShape", "SkiBindingsShape", "Neutral_PolesShape"}, ""});
    CharacterModel model(CHARACTER_SKIING, false, false);
    model.LoadAssets(look);
    ASSERT_EQ(model.GetEquipment().size(), 3u);
    model.SetTechniqueTypes(TM::TT_TVA, TM::TT_FACE, TM::TT_HAIR, TM::TT_TVC);
    struct Case {
        bool headGear;
        int firstPass;
        int lastPass;
    };
    // Body and three pieces of gear first; the gear again last, with the helmet when worn.
    for (const Case& c : {Case{false, 4, 3}, Case{true, 4, 4}}) {
        model.EnableHeadGear(c.headGear);
        drawn.clear();
        model.Render();
        ASSERT_EQ(drawn.size(), 8u);
        EXPECT_EQ(drawn.front(), (Drawn{'B', 0, c.firstPass})) << c.headGear;
        EXPECT_EQ(drawn.back(), (Drawn{'B', 1, c.lastPass})) << c.headGear;
    }
}

// The helmet waits for the last body pass, after the first pass has skinned the pose: it is
// skinned in that pose all the same, frame after frame, or it is drawn in the pose it was last
// shown in (at first its rest pose about the model's origin, which a freestyle rider, carried
// down the in-run by its root, leaves behind in the camera's way).
TEST_F(CharacterModelTest, TheSkiHelmetIsSkinnedInThePoseTheBodyIsDrawnIn) {
    WriteSet({"Skiing", "Skier", {"Neutral_SkisShape", "SkiBindingsShape", "Neutral_PolesShape"}, ""});
    std::string error;
    ASSERT_TRUE(SampleCharacter::Write(disc.Root(), error)) << error;
    ASSERT_TRUE(SampleAnimationLibraries::Write(disc.Root(), error)) << error;
    CharacterModel model(CHARACTER_SKIING, false, false);
    model.LoadAssets(look);
    model.SetTechniqueTypes(TM::TT_TVA, TM::TT_FACE, TM::TT_HAIR, TM::TT_TVC);
    model.EnableHeadGear(true);
    AnimationSystem* animations = AnimationSystem::Instance();
    animations->AddLibrary("<CP>/Characters/Libraries/Showcase.xml", "Showcase", model.GetScene());
    GrannyModel* base = model.GetBaseModel();
    base->SynchronizeAnimationTrackersWithModelTemplate();
    animations->PlaySequence("Showcase", "Idle", base);
    // The helmet follows the head bone rigidly: it is drawn with the bone's matrix in the pose.
    const int helmet = base->FindGrannyMesh("HeadGearShape");
    ASSERT_GE(helmet, 0);
    ASSERT_TRUE(base->GetMeshBinding(helmet).rigidBinding);
    const int bone = base->GetMeshBinding(helmet).boneIndex;
    for (int frame = 0; frame < 3; ++frame) {
        animations->Update(0.1f);
        model.Update(0.1f);
        model.Render();
        const Matrix4* const drawnWith = base->GetMeshBinding(helmet).matrix;
        ASSERT_NE(drawnWith, nullptr) << frame;
        Matrix4 posed;
        base->GetCompositeBoneMatrix(bone, posed);
        for (int i = 0; i < 16; ++i) {
            EXPECT_FLOAT_EQ(drawnWith->entry[i], posed.entry[i]) << frame << " " << i;
        }
    }
    animations->RemoveLibrary("Showcase");
}

TEST_F(CharacterModelTest, BobsleddersAndCurlersHaveNoHelmetHair) {
    WriteSet({"Bobsledding", "Bobsledder", {"Bobsled_legsShape", "BobsleddShape"}, "%c_BobSledd_%d.tga"});
    WriteSet({"Curling", "Curler", {"brushShape", "stickShape"}, ""});
    for (CharacterType type : {CHARACTER_BOBSLEDDING, CHARACTER_CURLING}) {
        CharacterModel model(type, false, false);
        model.LoadAssets(look);
        ASSERT_NE(model.GetHairMesh(), nullptr) << type;
        EXPECT_EQ(model.GetHelmHairMesh(), nullptr) << type;
        // Under the head gear they keep their hair.
        model.SetTechniqueTypes(TM::TT_TVA, TM::TT_FACE, TM::TT_HAIR, TM::TT_TVC);
        model.EnableHeadGear(true);
        drawn.clear();
        model.Render();
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.technique == 'H'; }), 2);
    }
}

// How far a mesh reaches as it stands before any pose: its sides and its lowest point.
struct MeshReach {
    float halfWidth = 0.0f;
    float bottom = 1e9f;
};

MeshReach ReachOf(const GrannyMesh* mesh) {
    MeshReach reach;
    const std::vector<unsigned char> bytes = mesh->GetDeformedVertices();
    const std::size_t stride = static_cast<std::size_t>(mesh->GetVuDesc().GetVertexSize());
    // Each vertex starts with its position.
    for (std::size_t at = 0; stride >= 3 * sizeof(float) && at + stride <= bytes.size(); at += stride) {
        float position[3];
        std::memcpy(position, bytes.data() + at, sizeof(position));
        reach.halfWidth = std::max(reach.halfWidth, std::fabs(position[0]));
        reach.bottom = std::min(reach.bottom, position[1]);
    }
    return reach;
}

// The customisation loads each gender's own body and hair: a woman's figure is slimmer across
// the shoulders and arms than a man's, and her hair falls lower, beside her face and down her
// back, in every hair style.
TEST_F(CharacterModelTest, AWomanHasAFigureAndHairOfHerOwn) {
    for (int style = 0; style < CustomizationOptions::HAIRSTYLE_COUNT; ++style) {
        look.hairStyle = style;
        look.gender = CustomizationOptions::GENDER_MALE;
        CharacterModel man(CHARACTER_SNOWBOARDING, false, false);
        man.LoadAssets(look);
        look.gender = CustomizationOptions::GENDER_FEMALE;
        CharacterModel woman(CHARACTER_SNOWBOARDING, false, false);
        woman.LoadAssets(look);
        ASSERT_NE(man.GetBaseModel(), nullptr);
        ASSERT_NE(woman.GetBaseModel(), nullptr);
        ASSERT_NE(man.GetHairMesh(), nullptr);
        ASSERT_NE(woman.GetHairMesh(), nullptr);
        const MeshReach manBody = ReachOf(MeshOf(man, "BodyShape"));
        const MeshReach womanBody = ReachOf(MeshOf(woman, "BodyShape"));
        EXPECT_LT(womanBody.halfWidth, 0.85f * manBody.halfWidth) << "style " << style;
        const MeshReach manHair = ReachOf(man.GetHairMesh());
        const MeshReach womanHair = ReachOf(woman.GetHairMesh());
        EXPECT_LT(womanHair.bottom, manHair.bottom - 0.1f) << "style " << style;
    }
}

// Every hair style the customisation offers dresses the figure in both genders: the hair the
// look names and its helmet twin load, bound to the head, and nothing is reported missing.
TEST_F(CharacterModelTest, EveryHairStyleLoadsInBothGenders) {
    for (const int gender : {CustomizationOptions::GENDER_MALE, CustomizationOptions::GENDER_FEMALE}) {
        for (int style = 0; style < CustomizationOptions::HAIRSTYLE_COUNT; ++style) {
            look.gender = gender;
            look.hairStyle = style;
            const int errors = Debug::Instance()->GetErrorCount();
            CharacterModel model(CHARACTER_SNOWBOARDING, false, false);
            model.LoadAssets(look);
            EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors) << "gender " << gender << " style " << style;
            ASSERT_NE(model.GetHairMesh(), nullptr) << "gender " << gender << " style " << style;
            ASSERT_NE(model.GetHelmHairMesh(), nullptr) << "gender " << gender << " style " << style;
            EXPECT_STREQ(model.GetHairMesh()->GetMeshTemplate()->GetName(), look.GetSelectedHairMeshName().c_str());
            EXPECT_STREQ(model.GetHelmHairMesh()->GetMeshTemplate()->GetName(),
                         look.GetSelectedHelmHairMeshName().c_str());
            EXPECT_EQ(model.GetHairBoneIndex(), 2);
        }
    }
}

TEST_F(CharacterModelTest, ANewCharacterSetReloadsWithTheSameLook) {
    WriteSet({"Bobsledding", "Bobsledder", {"Bobsled_legsShape", "BobsleddShape"}, "%c_BobSledd_%d.tga"});
    look.skinColor = CustomizationOptions::SKIN_COLOR_3;
    CharacterModel model(CHARACTER_SNOWBOARDING, false, false);
    model.LoadAssets(look);

    model.SwitchType(CHARACTER_BOBSLEDDING);
    EXPECT_EQ(model.GetCharacterType(), CHARACTER_BOBSLEDDING);
    ASSERT_EQ(model.GetEquipment().size(), 2u);
    EXPECT_STREQ(model.GetEquipment()[0]->GetMeshTemplate()->GetName(), "Bobsled_legsShape");
    EXPECT_TRUE(Names(TextureOf(model.GetEquipment()[1], 0), "M_BobSledd_1.tga"));
    EXPECT_TRUE(Names(TextureOf(model.GetFaceMesh(), 0), "M_face_3.tga"));
    EXPECT_TRUE(Names(TextureOf(MeshOf(model, "BodyShape"), 0), "M_BobsledderBod_1.tga"));
}

TEST_F(CharacterModelTest, CurlingTeamsAndGearTakeTheirFixedTextures) {
    WriteSet({"Curling", "Curler", {"brushShape", "stickShape"}, ""});
    Put("common/Characters/Textures/M_CurlerBod_B.tga", Tga(Solid(4, 4, 0x102030ff), 4, 4));
    Put("common/Characters/Textures/F_CurlingGear_7.tga", Tga(Solid(4, 4, 0x405060ff), 4, 4));
    look.outfitColor = CustomizationOptions::OUTFIT_COLOR_2;
    CharacterModel team(CHARACTER_CURLING, false, true);
    team.LoadAssets(look);
    EXPECT_TRUE(Names(TextureOf(MeshOf(team, "BodyShape"), 0), "M_CurlerBod_B.tga"));

    look.outfitColor = CustomizationOptions::OUTFIT_COLOR_1;
    CharacterModel single(CHARACTER_CURLING, false, false);
    single.LoadAssets(look);
    ASSERT_EQ(single.GetEquipment().size(), 2u);
    EXPECT_TRUE(Names(TextureOf(single.GetEquipment()[0], 0), "F_CurlingGear_7.tga"));
}

TEST_F(CharacterModelTest, TheTubeGearIsFoundWhateverTheCaseOfItsFolder) {
    // The look names the folder "Tuberacing", the gear table "tubeRacing".
    WriteSet({"Tuberacing", "Snowboarder", {"TireShape"}, "%c_Tire_%d.tga"});
    CharacterModel model(CHARACTER_TUBERACING, false, false);
    model.LoadAssets(look);
    ASSERT_EQ(model.GetEquipment().size(), 1u);
    EXPECT_TRUE(Names(TextureOf(model.GetEquipment()[0], 0), "M_Tire_1.tga"));
}

}  // namespace
