/*
 * Checks what a CharacterModel shows and draws of the head. Every TVA, face or hair technique the
 * manager builds is a MatrixRecordingTechnique, which appends its label and the current world
 * matrix to the file-wide draws list on each PreRender. A test renders the model and then reads
 * back which matrix each batch was drawn under. SetUp and TearDown clear that list around the
 * fixture because it outlives every test.
 */
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/Granny/GrannyScene.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/Technique.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using TM = TechniqueManager;

// One batch drawn: the technique's label and the world matrix it was drawn under.
struct HeadDraw {
    char technique;
    Matrix4 world;
};

// Shared by all recorder instances: filled during Render and cleared around each test.
std::vector<HeadDraw> draws;

class MatrixRecordingTechnique : public Technique {
public:
    explicit MatrixRecordingTechnique(char label) : Technique(1), label(label) {}
    // Always passes, so every batch reaches PreRender and gets recorded.
    bool Pass(unsigned int, RenderStatesBuffer*) override { return true; }
    void PreRender(RenderStatesBuffer*) override {
        draws.push_back({label, GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_WORLD)});
    }

private:
    char label;
};

// Given to the fixture as its shader builder; every other technique type gets nullptr instead of a
// technique.
Technique* BuildHeadRecorders(TM::TechniqueType type) {
    switch (type) {
        case TM::TT_TVA: return new MatrixRecordingTechnique('B');
        case TM::TT_FACE: return new MatrixRecordingTechnique('F');
        case TM::TT_HAIR: return new MatrixRecordingTechnique('H');
        default: return nullptr;
    }
}

// What the character shows of its head: the head gear of each discipline, the face and hair in
// the silhouette, and face and hair following the head as it moves.
class CharacterModelHeadTest : public CharacterModelFixture {
protected:
    CharacterModelHeadTest() : CharacterModelFixture(BuildHeadRecorders) {}
    void SetUp() override {
        draws.clear();
        CharacterModelFixture::SetUp();
    }
    void TearDown() override {
        draws.clear();
        CharacterModelFixture::TearDown();
    }
};

TEST_F(CharacterModelHeadTest, HeadGearShowsTheHatOfSnowboardersAndSleddersOnly) {
    // Snowboarding keeps the sample set written in SetUp, and these calls add sets for skiing,
    // sledding and bobsledding, each with its own meshes and texture pattern.
    WriteSet({"Skiing", "Skier", {"Neutral_SkisShape", "SkiBindingsShape", "Neutral_PolesShape"}, ""});
    WriteSet({"Sledding", "Sledder", {"sleddShape"}, "%c_Sledd_1.tga"});
    WriteSet({"Bobsledding", "Bobsledder", {"Bobsled_legsShape", "BobsleddShape"}, "%c_BobSledd_%d.tga"});
    const struct {
        CharacterType type;
        bool hat;
    } cases[] = {{CHARACTER_SNOWBOARDING, true},
                 {CHARACTER_SLEDDING, true},
                 {CHARACTER_SKIING, false},
                 {CHARACTER_BOBSLEDDING, false}};
    for (const auto& c : cases) {
        CharacterModel model(c.type, false, false);
        model.LoadAssets(look);
        ASSERT_NE(model.GetBaseModel(), nullptr) << c.type;
        // Head gear is switched on and then off on the same model, so both mesh states must follow
        // the flag.
        model.EnableHeadGear(true);
        EXPECT_TRUE(IsShown(model, "HeadGearShape")) << c.type;
        EXPECT_EQ(IsShown(model, "SnowBoard_HatShape"), c.hat) << c.type;
        model.EnableHeadGear(false);
        EXPECT_FALSE(IsShown(model, "HeadGearShape")) << c.type;
        EXPECT_FALSE(IsShown(model, "SnowBoard_HatShape")) << c.type;
    }
}

// The sample idle sways the spine: half a second in, the head joint has left its rest place,
// and the face and hair, rigid on the head, must go along with it.
TEST_F(CharacterModelHeadTest, FaceAndHairFollowTheHeadBone) {
    std::string error;
    ASSERT_TRUE(SampleCharacter::Write(disc.Root(), error)) << error;
    CharacterModel model(CHARACTER_SNOWBOARDING, false, false);
    model.LoadAssets(look);
    // Only TT_TVA, TT_FACE and TT_HAIR get recorders; the fourth type builds nothing here.
    model.SetTechniqueTypes(TM::TT_TVA, TM::TT_FACE, TM::TT_HAIR, TM::TT_TVC);
    GrannyModel* base = model.GetBaseModel();
    ASSERT_NE(model.GetScene()->LoadAnimation("<CP>/Characters/Animations/Idle.gr2"), nullptr);
    // The trackers are synchronised after the animation loads, so the Idle tracker exists for the
    // next lookup.
    base->SynchronizeAnimationTrackersWithModelTemplate();
    ASSERT_NE(base->GetAnimationTracker("Idle"), nullptr);
    base->GetAnimationTracker("Idle")->StartForward();
    // The model sits 5 units along x, so a head joint that had not moved would land at x = 5.
    model.SetMatrix(Matrix4::CreateTranslation(5.0f, 0.0f, 0.0f));
    model.Update(0.5f);

    const int head = base->GetModelTemplate()->GetSkeleton()->FindBone("head", -1);
    ASSERT_GE(head, 0);
    Matrix4 posed;
    base->GetPosedBoneMatrix(head, posed);
    const Vector3 restJoint(0.0f, 2.1f, 0.0f);
    // The posed bone matrix carries the joint's origin into model space, and the model's world
    // matrix moves it to where the head is drawn.
    const Vector3 joint = base->GetWorldMatrix() * (posed * Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_GT(std::fabs(joint.x - 5.0f), 0.01f) << "the head has moved off its rest place";

    model.Render();
    int checked = 0;
    for (const HeadDraw& d : draws) {
        if (d.technique == 'F' || d.technique == 'H') {
            // Face and hair are drawn under a world matrix that must carry the rest joint (0, 2.1,
            // 0) onto the posed joint, which holds only if they follow the head bone.
            const Vector3 drawn = d.world * restJoint;
            EXPECT_NEAR(drawn.x, joint.x, 1e-4f) << d.technique;
            EXPECT_NEAR(drawn.y, joint.y, 1e-4f) << d.technique;
            EXPECT_NEAR(drawn.z, joint.z, 1e-4f) << d.technique;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2) << "one face and one hair batch";
}

}  // namespace
