#include "Game/Menu/MenuModel.h"

#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Tests/Library/GrannyKit/KitFiles.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"
#include "Tools/SampleDisc/SampleCharacter.h"

#include <gtest/gtest.h>

#include <string>

namespace menutest {
namespace {

// The rig of the skinned-model tests as a menu model: its bones' boxes span x -0.5 ... 0.5,
// y 0 ... 2 and z -0.25 ... 0.25, so its box is centred on (0, 1, 0) and 2 is its largest extent.
class MenuModelTest : public WidgetDrawTest {
protected:
    void SetUp() override {
        WidgetDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        Granny::Instance()->Exit();
        Granny::Instance()->Init();
        Gr2ObjectPtr rig = KitFiles::TwoBoneFile();
        rig->Array("TrackGroups", {}).Array("Animations", {});
        // Each bone's box, by which meshes measure themselves: a unit of height above the
        // root and above the arm, one unit up the root.
        for (const Gr2ObjectPtr& mesh : rig->members["Meshes"].objects) {
            for (const Gr2ObjectPtr& binding : mesh->members["BoneBindings"].objects) {
                binding->Numbers("OBBMin", {-0.5, 0.0, -0.25}).Numbers("OBBMax", {0.5, 1.0, 0.25});
            }
        }
        Bytes file;
        std::string error;
        ASSERT_TRUE(Gr2FileWriter(Gr2FileWriter::Options{}).Write(rig, file, error)) << error;
        Put("common/Models/Rig.gr2", file);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            item.UnloadAssets();
            Granny::Instance()->Exit();
        }
        WidgetDrawTest::TearDown();
    }

    // The item at the rectangle, drawn in a pass tinted to the alpha; the draws it made.
    size_t DrawAt(const FRect& rect, float alpha) {
        item.alignedRect.rect = rect;
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        MenuTraversalState state(0.0f, false);
        state.PushColor(Color(1.0f, 1.0f, 1.0f, alpha));
        item.DoRender(&state);
        state.PopColor();
        GraphicsManager::Instance()->Sync();
        GXRecorder::SetOn(false);
        return RecordedCalls::Count(GXCall::CallDisplayList);
    }

    MenuModel item;
};

TEST_F(MenuModelTest, LoadingMeasuresTheModelsBox) {
    ReadKeys(item, {{"ModelFile", "<CP>/Models/Rig.gr2"}});
    item.LoadAssets();

    ASSERT_NE(item.GetModel(), nullptr);
    EXPECT_NEAR(item.GetMaxDiagonal(), 2.4f, 1e-5f);
    EXPECT_NEAR(item.GetOffsetPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(item.GetOffsetPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(item.GetOffsetPosition().z, 0.0f, 1e-5f);

    item.UnloadAssets();
    EXPECT_EQ(item.GetModel(), nullptr);
}

TEST_F(MenuModelTest, TheShorterSideSpansTheLargestExtentWithItsMarginAndTheBoxCentreSitsInTheMiddle) {
    item.modelName = "<CP>/Models/Rig.gr2";
    item.LoadAssets();
    ASSERT_NE(item.GetModel(), nullptr);

    DrawAt(FRect(100.0f, 50.0f, 200.0f, 100.0f), 1.0f);

    // 1.2 x 2 units span the 100 of the shorter side.
    const float s = 100.0f / 2.4f;
    const Vector3& scale = item.GetModel()->GetScale();
    EXPECT_NEAR(scale.x, s, 1e-3f);
    EXPECT_NEAR(scale.y, -s, 1e-3f);
    EXPECT_NEAR(scale.z, s, 1e-3f);
    // The box centre's height 1, turned upside down, lands on the rectangle's centre (200, 100).
    const Vector3 position = item.GetModel()->GetPosition();
    EXPECT_NEAR(position.x, 200.0f, 1e-3f);
    EXPECT_NEAR(position.y - s * 1.0f, 100.0f, 1e-3f);
    EXPECT_NEAR(position.z, 0.0f, 1e-3f);
}

TEST_F(MenuModelTest, TheModelIsDrawnTwiceAndNotAtAllWhenTransparent) {
    std::string error;
    ASSERT_TRUE(SampleCharacter::Write(disc.Root(), error)) << error;
    item.modelName = "<CP>/Characters/SampleSkier.gr2";
    item.LoadAssets();
    const FRect area(220.0f, 140.0f, 200.0f, 200.0f);

    EXPECT_EQ(DrawAt(area, 0.0f), 0u);
    ExpectPixel(320, 240, BLUE_BACKGROUND);

    // The depth pass and the colour pass of the one batch.
    EXPECT_EQ(DrawAt(area, 1.0f), 2u);
    const Rgb centre = Pixel(320, 240);
    EXPECT_FALSE(centre.r == 0 && centre.g == 0 && centre.b == 255) << "the model is not seen";
}

TEST_F(MenuModelTest, TheModelTurnsByTheTimeItIsUpdated) {
    MenuTraversalState state(0.25f, true);
    item.DoUpdate(&state);
    item.DoUpdate(&state);
    EXPECT_FLOAT_EQ(item.GetRotationFactor(), 0.5f);
}

TEST_F(MenuModelTest, AModelThatCannotBeLoadedDrawsNothing) {
    item.modelName = "<CP>/Models/Missing.gr2";
    item.LoadAssets();

    EXPECT_EQ(item.GetModel(), nullptr);
    EXPECT_EQ(DrawAt(FRect(0.0f, 0.0f, 100.0f, 100.0f), 1.0f), 0u);
}

}  // namespace
}  // namespace menutest
