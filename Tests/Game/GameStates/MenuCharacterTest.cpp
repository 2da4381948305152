#include "Game/GameStates/MenuCharacter.h"

#include "Console/gx/GXDevice.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Technique.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using TM = TechniqueManager;

// Whether the 2D pass was open at each pass of the character's techniques, where drawing was
// cut off then, where the picture went and the projection's shape (width over height).
std::vector<bool> passesIn2d;
std::vector<IRect> passScissors;
std::vector<IRect> passViewports;
std::vector<float> passAspects;

IRect CurrentScissor() {
    const GXState::Rect& scissor = GXDevice::Get().State().scissor;
    return IRect(int(scissor.x), int(scissor.y), int(scissor.width), int(scissor.height));
}

IRect CurrentViewport() {
    const f32* const viewport = GXDevice::Get().State().viewport;
    return IRect(int(viewport[0]), int(viewport[1]), int(viewport[2]), int(viewport[3]));
}

float ProjectionAspect() {
    const Matrix4& projection = GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_PROJECTION);
    return projection[1][1] / projection[0][0];
}

class PassRecorder : public Technique {
public:
    PassRecorder() : Technique(2) {}
    bool Pass(unsigned int, RenderStatesBuffer*) override {
        passesIn2d.push_back(Render2d::Instance()->IsInBegin());
        passScissors.push_back(CurrentScissor());
        passViewports.push_back(CurrentViewport());
        passAspects.push_back(ProjectionAspect());
        return true;
    }
};

bool SameRect(const IRect& a, const IRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

Technique* BuildPassRecorders(TM::TechniqueType type) {
    switch (type) {
        case TM::TT_TVA:
        case TM::TT_FACE:
        case TM::TT_HAIR:
        case TM::TT_TVC: return new PassRecorder();
        default: return nullptr;
    }
}

// The sample character inside a menu's 2D pass.
class MenuCharacterTest : public CharacterModelFixture {
protected:
    MenuCharacterTest() : CharacterModelFixture(BuildPassRecorders) {}
    void SetUp() override {
        passesIn2d.clear();
        passScissors.clear();
        passViewports.clear();
        passAspects.clear();
        CharacterModelFixture::SetUp();
        Render2d::Instance()->Init();
    }
    void TearDown() override {
        Render2d::Instance()->Exit();
        passesIn2d.clear();
        CharacterModelFixture::TearDown();
    }

    // A render pass over the item, inside the 2D pass the menus open.
    static void DrawInMenu(MenuCharacter& item) {
        Render2d* const render2d = Render2d::Instance();
        render2d->Begin(true, true);
        MenuTraversalState state(0.0f, false);
        item.DoRender(&state);
        EXPECT_TRUE(render2d->IsInBegin());
        EXPECT_EQ(render2d->GetNumBegin(), 1);
        render2d->End();
    }
};

TEST_F(MenuCharacterTest, TheCharacterIsDrawnOutsideThe2dPassWhichThenGoesOn) {
    CharacterDisplay display;
    display.Init(nullptr);
    display.SetCurrentOptions(look);
    display.Activate(true);
    ASSERT_NE(display.GetModel()->GetBaseModel(), nullptr);
    MenuCharacter item;
    item.character = &display;
    item.alignedRect.rect.Set(40.0f, 30.0f, 120.0f, 90.0f);
    DrawInMenu(item);
    display.Exit();
    ASSERT_FALSE(passesIn2d.empty());
    EXPECT_EQ(passesIn2d, std::vector<bool>(passesIn2d.size(), false));
}

// The camera's picture goes into the item's box, framed for the box's shape: the figure stands
// in the box as the camera frames it. Nothing is drawn outside the box, and the screen is whole
// again for the items after it.
TEST_F(MenuCharacterTest, TheCharacterIsProjectedIntoTheItemsBoxAndDrawnOnlyThere) {
    CharacterDisplay display;
    display.Init(nullptr);
    display.SetCurrentOptions(look);
    display.Activate(true);
    MenuCharacter item;
    item.character = &display;
    item.alignedRect.rect.Set(40.0f, 30.0f, 160.0f, 60.0f);
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const IRect screen = graphics->GetViewPort();
    DrawInMenu(item);
    display.Exit();
    const IRect box = item.BoxOnScreen(screen);
    EXPECT_GT(box.width, 0);
    EXPECT_LT(box.width, screen.width);
    EXPECT_LT(box.height, screen.height);
    const float windowAspect = float(graphics->GetWindowWidth()) / float(graphics->GetWindowHeight());
    const float boxAspect = MenuCharacter::SeenAspect(box, screen, windowAspect);
    // A box of another shape than the window's: a projection for the window would squeeze it.
    EXPECT_GT(std::fabs(boxAspect - windowAspect), 0.05f);
    ASSERT_FALSE(passScissors.empty());
    for (std::size_t pass = 0; pass < passScissors.size(); ++pass) {
        const IRect& scissor = passScissors[pass];
        const IRect& viewport = passViewports[pass];
        EXPECT_TRUE(SameRect(scissor, box)) << scissor.x << "," << scissor.y << " " << scissor.width << "x" << scissor.height;
        EXPECT_TRUE(SameRect(viewport, box)) << viewport.x << "," << viewport.y << " " << viewport.width << "x"
                                             << viewport.height;
        EXPECT_NEAR(passAspects[pass], boxAspect, 1e-3f);
    }
    EXPECT_TRUE(SameRect(CurrentScissor(), screen));
    EXPECT_TRUE(SameRect(CurrentViewport(), screen));
    EXPECT_TRUE(SameRect(graphics->GetViewPort(), screen));
}

// The box's shape as seen: its pixels' shape times the window's over the screen's.
TEST(MenuCharacterBoxTest, TheBoxIsSeenInTheWindowsShape) {
    const struct {
        IRect box;
        IRect screen;
        float windowAspect;
        float seen;
    } cases[] = {
        {IRect(0, 0, 200, 100), IRect(0, 0, 640, 480), 4.0f / 3.0f, 2.0f},
        {IRect(10, 20, 300, 300), IRect(0, 0, 640, 480), 16.0f / 9.0f, 16.0f / 9.0f * 0.75f},
        {IRect(0, 0, 100, 200), IRect(0, 0, 832, 456), 832.0f / 456.0f, 0.5f},
        {IRect(0, 0, 100, 0), IRect(0, 0, 640, 480), 4.0f / 3.0f, 4.0f / 3.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MenuCharacter::SeenAspect(c.box, c.screen, c.windowAspect), c.seen, 1e-4f)
            << c.box.width << "x" << c.box.height << " on " << c.screen.width << "x" << c.screen.height;
    }
}

// The box is rounded out to whole pixels and kept on the screen, whose own corner it follows.
TEST(MenuCharacterBoxTest, TheBoxIsWholePixelsOnTheScreen) {
    const struct {
        FRect rect;
        IRect expected;
    } cases[] = {
        {FRect(10.5f, 20.25f, 30.0f, 40.5f), IRect(110, 220, 31, 41)},
        {FRect(-20.0f, -10.0f, 50.0f, 30.0f), IRect(100, 200, 30, 20)},
        {FRect(600.0f, 400.0f, 100.0f, 100.0f), IRect(700, 600, 40, 80)},
        {FRect(900.0f, 900.0f, 10.0f, 10.0f), IRect(740, 680, 0, 0)},
    };
    const IRect screen(100, 200, 640, 480);
    for (const auto& c : cases) {
        MenuCharacter item;
        item.screenRect = c.rect;
        const IRect box = item.BoxOnScreen(screen);
        EXPECT_TRUE(SameRect(box, c.expected)) << c.rect.x << " -> " << box.x << "," << box.y << " " << box.width << "x"
                                       << box.height;
    }
}

TEST_F(MenuCharacterTest, WithoutACharacterNothingIsDrawnAndThe2dPassStaysOpen) {
    MenuCharacter item;
    DrawInMenu(item);
    EXPECT_TRUE(passesIn2d.empty());
}

}  // namespace
