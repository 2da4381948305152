/*
 * Tests how a discipline's character is put together and driven, using a sample snowboarder on a
 * scratch disc. SetUp writes the sample character, the sample animation libraries and a skeleton
 * file that adds a prefixed head bone. The fixture builds every technique through BuildRecorder,
 * so drawing a Rider runs MatrixRecorder, which copies the world matrix of whichever model
 * drawnModel names into drawnMatrices. The tests cover a character with no model, bone lookup by
 * short name, the scale factor during drawing, the lifetime of the animation library, and reading
 * settings from a text section.
 */
#include "Game/Disciplines/BaseCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/Technique.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The model whose world matrix the body's technique writes down while it draws.
const GrannyModel* drawnModel = nullptr;
// PreRender appends one matrix per draw, and only while drawnModel is set; SetUp clears the list
// and TearDown unsets the model, so one test never sees another's draws.
std::vector<Matrix4> drawnMatrices;

// Pass accepts every pass, so the only effect of drawing through this technique is the matrix
// recorded in PreRender.
class MatrixRecorder : public Technique {
public:
    MatrixRecorder() : Technique(1) {}
    bool Pass(unsigned int, RenderStatesBuffer*) override { return true; }
    void PreRender(RenderStatesBuffer*) override {
        if (drawnModel != nullptr) {
            drawnMatrices.push_back(drawnModel->GetWorldMatrix());
        }
    }
};

// The recorder is returned only for TT_TVA, which Rider sets for all four of its technique slots;
// every other type gets nullptr.
Technique* BuildRecorder(TechniqueManager::TechniqueType type) {
    return type == TechniqueManager::TT_TVA ? new MatrixRecorder() : nullptr;
}

// A discipline's character as the subclasses make one: the sample snowboarder, whose rig has
// one bone named as the characters' rigs name theirs, with the sample animation library.
class Rider : public BaseCharacter {
public:
    // animLibName is set before SetAnimationLibrary because the library is then found in the
    // animation system under that name ("Rider"), as the library test checks.
    explicit Rider(const CustomizationOptions& look) {
        characterModel = new CharacterModel(CHARACTER_SNOWBOARDING, false, false);
        characterModel->LoadAssets(look);
        characterModel->SetTechniqueTypes(TechniqueManager::TT_TVA, TechniqueManager::TT_TVA,
                                          TechniqueManager::TT_TVA, TechniqueManager::TT_TVA);
        animLibName = "Rider";
        SetAnimationLibrary("<CP>/Characters/Libraries/Showcase.xml");
    }
};

class BaseCharacterTest : public CharacterModelFixture {
protected:
    BaseCharacterTest() : CharacterModelFixture(BuildRecorder) {}
    void SetUp() override {
        CharacterModelFixture::SetUp();
        std::string error;
        ASSERT_TRUE(SampleCharacter::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleAnimationLibraries::Write(disc.Root(), error)) << error;
        // The head bone takes parent index 2 and sits 0.2 above it, and it carries the "bindRig1:"
        // prefix that CalcBoneIndex puts in front of a short name such as "Head".
        std::vector<ModelBuilder::Bone> bones = SampleCharacter::Bones();
        bones.push_back({"bindRig1:Head", 2, {0, 0.2f, 0}});
        Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(SampleCharacter::MODEL_NAME, bones);
        Gr2ObjectPtr info = ModelBuilder::FileInfo("skeleton");
        info->Array("Skeletons", {skeleton}).Array("Models", {ModelBuilder::Model(SampleCharacter::MODEL_NAME, skeleton, {})});
        std::string path = "common/Characters/";
        path.append(SampleCharacterSet::FOLDER).append("/skeleton.gr2");
        Put(path, Write(info));
        drawnMatrices.clear();
    }
    void TearDown() override {
        // The Rider, and so the model this points at, is gone by now; clearing it keeps a later
        // draw from reading a stale model.
        drawnModel = nullptr;
        CharacterModelFixture::TearDown();
    }

    // Looks up the full prefixed name directly in the skeleton, as an answer independent of
    // CalcBoneIndex.
    static int HeadBone(const GrannyModel& model) { return model.GetSkeleton()->FindBone("bindRig1:Head", -1); }
};

// A BaseCharacter with no CharacterModel: each query gives null, false or -1, each action does
// nothing, and GetBoneMatrix leaves the identity it was given untouched.
TEST_F(BaseCharacterTest, WithoutAModelEverythingAnswersEmpty) {
    BaseCharacter character;
    EXPECT_EQ(character.GetModel(), nullptr);
    EXPECT_EQ(character.GetActiveAnimationSequence(), nullptr);
    EXPECT_EQ(character.GetActiveAnimation(), nullptr);
    EXPECT_FALSE(character.HasAnimation(String("Idle")));
    EXPECT_EQ(character.CalcBoneIndex(String("Head")), -1);
    character.EnableEquipment(true);
    character.StopAnimation();
    character.Update(0.1f);
    character.Render();
    Matrix4 bone = Matrix4::IDENTITY;
    character.GetBoneMatrix(0, bone, true);
    EXPECT_EQ(bone.GetTranslation().x, 0.0f);
    // Only the owner drives a character: the element container leaves it out.
    EXPECT_TRUE(character.GetStatus(GameElement::STATUS_NO_UPDATE));
    EXPECT_NE(character.startStatusFlags & GameElement::STATUS_NO_UPDATE, 0);
}

TEST_F(BaseCharacterTest, BonesAreLookedUpUnderTheRigsPrefix) {
    Rider rider(look);
    ASSERT_NE(rider.GetModel(), nullptr);
    const int head = HeadBone(*rider.GetModel());
    ASSERT_GE(head, 0);
    EXPECT_EQ(rider.CalcBoneIndex(String("Head")), head);
    EXPECT_EQ(rider.CalcBoneIndex(String("Nose")), -1);
    // The rig's plain names are not the characters' bones.
    EXPECT_EQ(rider.CalcBoneIndex(String("pelvis")), -1);
}

// With scaleFactor 2 the head's height above the character doubles, while its x stays at the
// position's 10 because the translation is not scaled. The recorded draw matrix has scale 2, yet
// afterwards both the element's matrix and the model's world matrix are back at scale 1, so the
// scale applies only while drawing.
TEST_F(BaseCharacterTest, TheScaleGrowsBonesAndTheDrawnModelButNotTheElement) {
    Rider rider(look);
    rider.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    rider.Update(0.0f);
    const int head = rider.CalcBoneIndex(String("Head"));
    Matrix4 normal;
    rider.GetBoneMatrix(head, normal, true);
    rider.scaleFactor = 2.0f;
    Matrix4 doubled;
    rider.GetBoneMatrix(head, doubled, true);
    EXPECT_NEAR(doubled.GetTranslation().y, 2.0f * normal.GetTranslation().y, 1e-4f);
    EXPECT_NEAR(doubled.GetTranslation().x, 10.0f, 1e-4f);

    drawnModel = rider.GetModel();
    const Matrix4 before = rider.GetMatrix();
    rider.Render();
    ASSERT_FALSE(drawnMatrices.empty());
    EXPECT_NEAR(drawnMatrices.front().GetScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(drawnMatrices.front().GetTranslation().x, 10.0f, 1e-4f);
    EXPECT_EQ(rider.GetMatrix().GetScale().x, before.GetScale().x);
    EXPECT_NEAR(rider.GetModel()->GetWorldMatrix().GetScale().x, 1.0f, 1e-4f);
}

// RemoveAnimationLibrary drops animLib, unregisters "Rider" and stops the active sequence, but it
// keeps animLibName so that SetAnimationLibrary can register the library again under it.
// Destroying the character unregisters it as well.
TEST_F(BaseCharacterTest, AnimationsPlayFromTheCharactersLibraryUntilItIsRemoved) {
    AnimationSystem* const animations = AnimationSystem::Instance();
    {
        Rider rider(look);
        ASSERT_NE(rider.animLib, nullptr);
        EXPECT_TRUE(rider.HasAnimation(String("Idle")));
        EXPECT_NE(rider.GetAnimation(String("Idle")), nullptr);
        EXPECT_FALSE(rider.HasAnimation(String("Somersault")));
        rider.PlayAnimation(String("Idle"));
        ASSERT_NE(rider.GetActiveAnimationSequence(), nullptr);
        EXPECT_STREQ(rider.GetActiveAnimationSequence()->GetName(), "Idle");
        rider.RemoveAnimationLibrary();
        EXPECT_EQ(rider.animLib, nullptr);
        EXPECT_EQ(animations->GetLibrary("Rider"), nullptr);
        EXPECT_EQ(rider.GetActiveAnimationSequence(), nullptr);
        EXPECT_STREQ(rider.animLibName.c_str(), "Rider");
        rider.SetAnimationLibrary("<CP>/Characters/Libraries/Showcase.xml");
        EXPECT_NE(animations->GetLibrary("Rider"), nullptr);
    }
    // The character takes its library with it.
    EXPECT_EQ(animations->GetLibrary("Rider"), nullptr);
}

// The reader rewinds the buffer with Seek(0, 0) before reading, and Serialize picks out the
// "[BaseCharacter]" section whose name is "Rider", setting one field for each key.
TEST_F(BaseCharacterTest, ItsSettingsAreItsOwnSection) {
    BaseCharacter character;
    const std::string text =
        "[BaseCharacter] \"Rider\"\n{\n\"Use Bias Matrix\" 1\n\"Depth Bias\" 0.05\n\"ScaleFactor\" 1.25\n}\n";
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    character.Serialize(&reader, "Rider");
    EXPECT_TRUE(character.useBiasMatrix);
    EXPECT_FLOAT_EQ(character.depthBias, 0.05f);
    EXPECT_FLOAT_EQ(character.scaleFactor, 1.25f);
}

}  // namespace
