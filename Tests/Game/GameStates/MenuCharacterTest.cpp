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

#include <vector>

namespace {

using TM = TechniqueManager;

// Whether the 2D pass was open at each pass of the character's techniques, and where drawing
// was cut off then.
std::vector<bool> passesIn2d;
std::vector<IRect> passScissors;

IRect CurrentScissor() {
    const GXState::Rect& scissor = GXDevice::Get().State().scissor;
    return IRect(int(scissor.x), int(scissor.y), int(scissor.width), int(scissor.height));
}

class PassRecorder : public Technique {
public:
    PassRecorder() : Technique(2) {}
    bool Pass(unsigned int, RenderStatesBuffer*) override {
        passesIn2d.push_back(Render2d::Instance()->IsInBegin());
        passScissors.push_back(CurrentScissor());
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
    DrawInMenu(item);
    display.Exit();
    ASSERT_FALSE(passesIn2d.empty());
    EXPECT_EQ(passesIn2d, std::vector<bool>(passesIn2d.size(), false));
}

// The figure's projection spans the screen; only the item's box is drawn into, and the screen
// is whole again for the items after it.
TEST_F(MenuCharacterTest, TheCharacterIsDrawnOnlyInsideTheItemsBox) {
    CharacterDisplay display;
    display.Init(nullptr);
    display.SetCurrentOptions(look);
    display.Activate(true);
    MenuCharacter item;
    item.character = &display;
    item.alignedRect.rect.Set(40.0f, 30.0f, 120.0f, 90.0f);
    DrawInMenu(item);
    display.Exit();
    const IRect screen = GraphicsManager::Instance()->GetViewPort();
    const IRect box = item.BoxOnScreen(screen);
    EXPECT_GT(box.width, 0);
    EXPECT_LT(box.width, screen.width);
    EXPECT_LT(box.height, screen.height);
    ASSERT_FALSE(passScissors.empty());
    for (const IRect& scissor : passScissors) {
        EXPECT_TRUE(SameRect(scissor, box)) << scissor.x << "," << scissor.y << " " << scissor.width << "x" << scissor.height;
    }
    EXPECT_TRUE(SameRect(CurrentScissor(), screen));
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
