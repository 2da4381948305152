#include "Game/GameStates/MenuCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Technique.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TM = TechniqueManager;

// Whether the 2D pass was open at each pass of the character's techniques.
std::vector<bool> passesIn2d;

class PassRecorder : public Technique {
public:
    PassRecorder() : Technique(2) {}
    bool Pass(unsigned int, RenderStatesBuffer*) override {
        passesIn2d.push_back(Render2d::Instance()->IsInBegin());
        return true;
    }
};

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

TEST_F(MenuCharacterTest, WithoutACharacterNothingIsDrawnAndThe2dPassStaysOpen) {
    MenuCharacter item;
    DrawInMenu(item);
    EXPECT_TRUE(passesIn2d.empty());
}

}  // namespace
