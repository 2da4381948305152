/*
 * Checks the transformer widget three ways: the matrix built from its angle, scale, rotation
 * centre and translation, applied to single points; how those values are read from keys and held
 * within bounds; and what it does to a traversal state and to real pixels. Several matrix cases
 * and the draw fixture use a 40 by 40 aligned rect over a 20 by 20 design rect, so a design offset
 * counts double in screen units. The draw tests render a tinted white child image through Render
 * on the headless device and read pixels back.
 */
#include "Game/GameStates/MenuTransformer.h"

#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuRectStack.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

using menutest::ReadKeys;
using menutest::WidgetDrawTest;

TEST(MenuTransformerMatrix, MovesScalesAndTurnsAboutTheCentreInScreenUnits) {
    struct Case {
        const char* what;
        FRect aligned;
        FRect design;
        float angle;
        Vector2 scale;
        Vector2 rotationCenter;
        Vector2 translation;
        Vector2 point;
        Vector2 expected;
    };
    // A quarter turn that sends +x to +y, so (60, 50) turned about the centre (50, 50) lands on
    // (50, 60).
    const float quarter = 0.5f * std::numbers::pi_v<float>;
    // Traced for "scaled and moved": aligned is twice the design size, so translation (10, 0)
    // becomes (20, 0); scale 2 about the centre (120, 120) sends (100, 100) to (80, 80), and the
    // move gives (100, 80). In "each axis its own" only y doubles, so translation (0, 4) moves 8.
    const Case cases[] = {
        {"identity", {100, 100, 40, 40}, {0, 0, 20, 20}, 0, {1, 1}, {0, 0}, {0, 0}, {105, 110}, {105, 110}},
        // Twice the reference size: the offset doubles, the scale keeps the centre.
        {"scaled and moved", {100, 100, 40, 40}, {0, 0, 20, 20}, 0, {2, 2}, {0, 0}, {10, 0}, {100, 100}, {100, 80}},
        {"the centre only moves", {100, 100, 40, 40}, {0, 0, 20, 20}, 0, {2, 2}, {0, 0}, {10, 0}, {120, 120},
         {140, 120}},
        {"each axis its own", {0, 0, 100, 50}, {0, 0, 100, 25}, 0, {3, 1}, {0, 0}, {0, 4}, {60, 25}, {80, 33}},
        // The pivot is the centre less the rotation centre.
        {"turned about the centre", {0, 0, 100, 100}, {0, 0, 100, 100}, quarter, {1, 1}, {0, 0}, {0, 0}, {60, 50},
         {50, 60}},
        {"turned about a pivot", {0, 0, 100, 100}, {0, 0, 100, 100}, quarter, {1, 1}, {10, 0}, {0, 0}, {50, 50},
         {40, 60}},
        // No design size: the offsets as they are instead of a division by zero.
        {"no design size", {100, 100, 40, 40}, {0, 0, 0, 0}, 0, {1, 1}, {0, 0}, {10, 5}, {100, 100}, {110, 105}},
    };
    for (const Case& c : cases) {
        // A fresh transformer per case, so no field set by an earlier case carries over.
        MenuTransformer transformer;
        transformer.angle = c.angle;
        transformer.scale = c.scale;
        transformer.rotationCenter = c.rotationCenter;
        transformer.translation = c.translation;
        // GetMatrix takes the aligned rect in screen units and the design rect; their per-axis
        // ratio scales the translation, and the centre of the aligned rect is where scaling and
        // turning happen.
        const Vector2 got = MenuRectStack::Apply(transformer.GetMatrix(c.aligned, c.design), c.point);
        // The tolerance absorbs the float error of a turn built from pi_v.
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.what;
    }
}

TEST(MenuTransformerMatrix, KeysFromAFileAreReadAndKeptWithinBounds) {
    MenuTransformer transformer;
    ReadKeys(transformer, {{"rotation", "0.5"}, {"rotationCenterX", "1"}, {"rotationCenterY", "2"},
                           {"translationX", "3"}, {"translationY", "4"}, {"scaleX", "5"}, {"scaleY", "6"}});
    EXPECT_FLOAT_EQ(transformer.angle, 0.5f);
    EXPECT_FLOAT_EQ(transformer.rotationCenter.y, 2.0f);
    EXPECT_FLOAT_EQ(transformer.translation.x, 3.0f);
    EXPECT_FLOAT_EQ(transformer.scale.y, 6.0f);
    // The test asks only that non-finite or huge values end finite and the scale within 1e6, not
    // which value replaces them.
    MenuTransformer damaged;
    ReadKeys(damaged, {{"rotation", "nan"}, {"scaleX", "1e30"}, {"translationX", "inf"}});
    EXPECT_TRUE(std::isfinite(damaged.angle));
    EXPECT_LE(std::fabs(damaged.scale.x), 1e6f);
    EXPECT_TRUE(std::isfinite(damaged.translation.x));
}

TEST(MenuTransformerMatrix, AnUpdatePassMovesThePointerButTintsNothing) {
    MenuTransformer transformer;
    transformer.translation = Vector2(10.0f, 0.0f);
    transformer.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    transformer.alignedRect.rect = FRect(0, 0, 10, 10);
    transformer.rect.rect = FRect(0, 0, 10, 10);
    // Both passes push one rect; only the render pass (update false) pushes a tint, and popping
    // must undo exactly what that pass pushed, leaving both stacks empty.
    for (const bool update : {true, false}) {
        MenuTraversalState state(0.0f, update);
        transformer.PushEffects(&state);
        EXPECT_EQ(state.menuRectStack.GetSize(), 1u) << update;
        EXPECT_EQ(state.colorTint.size(), update ? 0u : 1u) << update;
        transformer.PopEffects(&state);
        EXPECT_EQ(state.menuRectStack.GetSize(), 0u) << update;
        EXPECT_TRUE(state.colorTint.empty()) << update;
    }
}

// A white child image drawn through the transformer's pass on the headless device.
class MenuTransformerDrawTest : public WidgetDrawTest {
protected:
    void SetUp() override {
        WidgetDrawTest::SetUp();
        // Nothing is built when the base fixture skipped.
        if (IsSkipped()) {
            return;
        }
        // A solid white picture, so the colour drawn is the transformer's tint alone.
        PutPicture("white.tga", Solid(8, 8, WHITE), 8, 8);
        child = new MenuImage();
        ReadKeys(*child, {{"Texture1", "<CP>\\white.tga"}});
        child->LoadAssets();
        child->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
        child->alignedRect.rect = FRect(0, 0, 40, 40);
        transformer.AddChild(child);
        transformer.SetBoolState(MenuItem::STATE_VISIBLE, true, false);
        // Drawn at twice its design size.
        transformer.alignedRect.rect = FRect(100, 100, 40, 40);
        // The design rect; against the 40 wide aligned rect the ratio is 2, so the translation of
        // 10 moves 20 pixels.
        transformer.rect.rect = FRect(0, 0, 20, 20);
        transformer.scale = Vector2(2.0f, 2.0f);
        transformer.translation = Vector2(10.0f, 0.0f);
        transformer.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    }

    void DrawTransformer() {
        // Cleared blue, so anything outside the transformed image reads BLUE_BACKGROUND.
        ClearEfb({0, 0, 255, 255});
        // Update false is the render pass, the one that applies the tint.
        MenuTraversalState state(0.0f, false);
        transformer.Render(&state);
        GraphicsManager::Instance()->Sync();
    }

    // Doubled about the centre (120, 120) and 20 pixels to the right: 100..180 by 80..160,
    // tinted red.
    void ExpectTransformed() {
        // Two points just inside opposite corners, then one just outside the left, right and top
        // edges.
        ExpectPixel(175, 85, {255, 0, 0});
        ExpectPixel(105, 155, {255, 0, 0});
        ExpectPixel(95, 120, BLUE_BACKGROUND);
        ExpectPixel(185, 120, BLUE_BACKGROUND);
        ExpectPixel(140, 75, BLUE_BACKGROUND);
    }

    MenuTransformer transformer;
    MenuImage* child = nullptr;
};

TEST_F(MenuTransformerDrawTest, ChildrenAreDrawnScaledMovedAndTinted) {
    DrawTransformer();
    ExpectTransformed();
}

TEST_F(MenuTransformerDrawTest, TheTransformSurvivesClearingTheEffects) {
    // Cleared twice to show a repeat does no harm; the single effect left must be the transform,
    // since the draw still matches.
    transformer.ClearEffects();
    transformer.ClearEffects();
    ASSERT_EQ(transformer.GetEffects().size(), 1u);
    DrawTransformer();
    ExpectTransformed();
}

}  // namespace
