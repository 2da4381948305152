/*
 * Runs the developers' test states over the debug menus that the sample disc writer puts on the
 * test disc, pressing actions on pad 0 one frame at a time. Each test starts with those menus
 * freshly written, and afterwards every overlay left on the main program is popped, so no test
 * hands overlays to the next. Frame presses at most one action, updates by a sixtieth of a second
 * and draws 2d, with all buttons released before and after. The tests cover creation by class
 * name, the alignment menu's toggle, the preview's image stepping, the menu test's selection,
 * overlay pushing and removal, and the character options' captions.
 */
#include "Game/GameStates/Align2dTestState.h"
#include "Game/GameStates/BalanceBoardTestState.h"
#include "Game/GameStates/CharacterTestState.h"
#include "Game/GameStates/MenuPreviewState.h"
#include "Game/GameStates/MenuTestState.h"
#include "Game/GameStates/TestOverlayState.h"

#include "Library/Base/GenericFactory.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/MenuCaptionedImage.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"
#include "Tools/SampleDisc/SampleDebugMenus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The developers' test states over the sample disc's debug menus, pad 0 pressed by the test.
class TestStatesTest : public OverlayTestSetup {
protected:
    void SetUp() override {
        OverlayTestSetup::SetUp();
        std::string error;
        // The writer's error text goes out with the failed assertion, and a fatal failure here
        // keeps the test body from running.
        ASSERT_TRUE(SampleDebugMenus::Write(disc.Root(), error)) << error;
    }
    void TearDown() override {
        MainProgram* const program = MainProgram::Instance();
        // Pops the newest overlay each pass until the list is empty.
        while (!program->GetOverlays().empty()) {
            program->PopOverlay(program->GetOverlays().back().state);
        }
        OverlayTestSetup::TearDown();
    }

    // A frame with the action pressed on pad 0 (none: -1).
    template <class State>
    void Frame(State& state, int action) {
        remotes.ReleaseAll();
        // Any negative action presses nothing, so the frame only advances time.
        if (action >= 0) {
            remotes.Press(0, action);
        }
        state.Update(1.0f / 60.0f);
        state.Render2d();
        // Released again so the press lasts this frame only and does not carry into a direct
        // Update call made by the test afterwards.
        remotes.ReleaseAll();
    }
    bool Up(const char* menu) const { return IsUp(menu); }
    // The text id of a button's caption; -2 without a captioned button of that name.
    static int CaptionId(const Menu* menu, const char* button) {
        const auto* const captioned = dynamic_cast<const MenuCaptionedImage*>(menu->GetItem(button));
        // The -2 covers a missing item, an item of another type and a captioned image without a
        // caption alike.
        return captioned != nullptr && captioned->GetCaption() != nullptr ? captioned->GetCaption()->textId : -2;
    }
};

TEST_F(TestStatesTest, EveryTestStateIsMadeByItsClassNameStartsRunsAndLeaves) {
    // The test program takes in only the states it names; the game links them all.
    const BalanceBoardTestState linked;
    (void)linked;
    // Each name must come back from the factory reporting that same class name, then initialise,
    // run three frames of update and both renders, and exit.
    for (const char* name : {"DebugMenuState", "Align2dTestState", "BalanceBoardTestState", "CharacterTestState",
                             "MenuPreviewState", "MenuTestState", "TestOverlayState"}) {
        std::unique_ptr<GameState> state(GenericFactory<GameState>::Instance()->Create(name, false));
        ASSERT_NE(state, nullptr) << name;
        EXPECT_STREQ(state->GetClassName(), name);
        ASSERT_TRUE(state->Init()) << name;
        for (int frame = 0; frame < 3; ++frame) {
            state->Update(1.0f / 60.0f);
            state->Render();
            state->Render2d();
        }
        EXPECT_TRUE(state->Exit()) << name;
    }
}

TEST_F(TestStatesTest, TheAlignmentTestHidesAndShowsItsMenuWithA) {
    Align2dTestState state;
    ASSERT_TRUE(state.Init());
    EXPECT_TRUE(state.IsMenuShown());
    EXPECT_TRUE(Up(Align2dTestState::MENU));
    Frame(state, -1);
    EXPECT_TRUE(state.IsMenuShown());
    // Each press of the toggle action flips the menu: shown, hidden, then shown again.
    Frame(state, Align2dTestState::TOGGLE_ACTION);
    EXPECT_FALSE(state.IsMenuShown());
    Frame(state, Align2dTestState::TOGGLE_ACTION);
    EXPECT_TRUE(state.IsMenuShown());
    EXPECT_TRUE(Up(Align2dTestState::MENU));
    state.Exit();
}

TEST_F(TestStatesTest, ThePreviewShowsOneOfItsFivePicturesAndStepsThroughThemWithA) {
    MenuPreviewState state;
    ASSERT_TRUE(state.Init());
    const Menu* const menu = menus->GetMenu(MenuPreviewState::MENU, false);
    ASSERT_NE(menu, nullptr);
    // Runs IMAGES + 1 times so the last check follows a full round: with five images, press 5
    // expects 5 % 5 = 0 again.
    for (int press = 0; press <= MenuPreviewState::IMAGES; ++press) {
        const int current = press % MenuPreviewState::IMAGES;
        EXPECT_EQ(state.GetCurrentImage(), current);
        for (int image = 0; image < MenuPreviewState::IMAGES; ++image) {
            // The items are numbered from 1, so image 0 is MainImage1.
            const std::string name = "MainImage" + std::to_string(image + 1);
            EXPECT_EQ(Visible(menu, name.c_str()), image == current) << press << " " << name;
        }
        Frame(state, MenuPreviewState::NEXT_ACTION);
    }
    state.Exit();
    // Sixty updates of 0.1 s give the menus six seconds to finish closing after Exit before the
    // check that the menu is gone.
    for (int frame = 0; frame < 60; ++frame) {
        menus->Update(0.1f);
    }
    EXPECT_FALSE(Up(MenuPreviewState::MENU));
}

TEST_F(TestStatesTest, TheMenuTestOpensTheSelectedMenuAndReturnsToTheListOnB) {
    MenuTestState state;
    state.SetMenuNames({String(SampleDebugMenus::TEST_MENU), String(SampleDebugMenus::PREVIEW_MENU)});
    ASSERT_TRUE(state.Init());
    EXPECT_EQ(state.GetState(), MenuTestState::STATE_SELECT_MENU);
    // With two names, UP moves the selection from 0 to 1 and DOWN brings it back to 0.
    Frame(state, MenuTestState::UP_ACTION);
    EXPECT_EQ(state.GetSelection(), 1);
    Frame(state, MenuTestState::DOWN_ACTION);
    EXPECT_EQ(state.GetSelection(), 0);
    Frame(state, MenuTestState::OPEN_ACTION);
    EXPECT_EQ(state.GetState(), MenuTestState::STATE_SHOW_MENU);
    EXPECT_TRUE(Up(SampleDebugMenus::TEST_MENU));
    Frame(state, MenuTestState::CLOSE_ACTION);
    EXPECT_EQ(state.GetState(), MenuTestState::STATE_SELECT_MENU);
    state.Exit();
}

TEST_F(TestStatesTest, TheMenuTestOpensTheNamedMenuAtOnceAndDoesNothingWithAnEmptyList) {
    MenuTestState named;
    named.SetMenuNames({String(SampleDebugMenus::TEST_MENU), String(SampleDebugMenus::PREVIEW_MENU)});
    // Naming a menu in the init parameters makes Init open it directly, with the selection on its
    // place in the list, 1 for the preview menu.
    named.SetInitParameters({{"menu ", SampleDebugMenus::PREVIEW_MENU}});
    ASSERT_TRUE(named.Init());
    EXPECT_EQ(named.GetState(), MenuTestState::STATE_SHOW_MENU);
    EXPECT_EQ(named.GetSelection(), 1);
    EXPECT_TRUE(Up(SampleDebugMenus::PREVIEW_MENU));
    named.Exit();

    MenuTestState empty;
    ASSERT_TRUE(empty.Init());
    // With no names set, no action moves the selection or leaves the select state.
    for (const int action : {MenuTestState::DOWN_ACTION, MenuTestState::UP_ACTION, MenuTestState::OPEN_ACTION}) {
        Frame(empty, action);
        EXPECT_EQ(empty.GetState(), MenuTestState::STATE_SELECT_MENU);
        EXPECT_EQ(empty.GetSelection(), 0);
    }
    empty.Exit();
}

TEST_F(TestStatesTest, AnOverlayPushesTheNextNumberWhileAIsHeldAndRemovesItselfOnAPress) {
    MainProgram* const program = MainProgram::Instance();
    // Pushed with number 4, so the overlay that its push action adds carries 5.
    auto* const first = dynamic_cast<TestOverlayState*>(program->PushOverlay(TestOverlayState::CLASS_NAME, {{"number", "4"}}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTestNumber(), 4);
    Frame(*first, TestOverlayState::PUSH_ACTION);
    ASSERT_EQ(program->GetOverlays().size(), 2u);
    auto* const second = dynamic_cast<TestOverlayState*>(program->GetOverlays().back().state);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTestNumber(), 5);
    // The update that removes the overlay is its last.
    remotes.Press(0, TestOverlayState::REMOVE_ACTION);
    // Updated directly rather than through Frame, because Frame would go on to draw the overlay
    // after the update that removed it.
    second->Update(1.0f / 60.0f);
    remotes.ReleaseAll();
    ASSERT_EQ(program->GetOverlays().size(), 1u);
    EXPECT_EQ(program->GetOverlays().back().state, first);
}

TEST_F(TestStatesTest, TheCharacterTestStepsEachOptionRoundAndSwitchesTheCamera) {
    CharacterTestState state;
    ASSERT_TRUE(state.Init());
    const Menu* const menu = menus->GetMenu(CharacterTestState::MENU, false);
    ASSERT_NE(menu, nullptr);
    // The caption's text id follows the option: 70101 for the starting gender, 70102 after one
    // "Gender" message.
    EXPECT_EQ(CaptionId(menu, "GenderButton"), 70101);
    state.OnMessage(Message("Gender"), nullptr);
    EXPECT_EQ(state.GetSelectedOptions().gender, CustomizationOptions::GENDER_FEMALE);
    EXPECT_EQ(state.GetDisplay().currentOptions.gender, CustomizationOptions::GENDER_FEMALE);
    EXPECT_EQ(CaptionId(menu, "GenderButton"), 70102);
    state.OnMessage(Message("Gender"), nullptr);
    EXPECT_EQ(state.GetSelectedOptions().gender, CustomizationOptions::GENDER_MALE);
    // HAIR_COLOR_COUNT messages step the hair colour round its whole cycle, back to 0.
    for (int step = 0; step < CustomizationOptions::HAIR_COLOR_COUNT; ++step) {
        state.OnMessage(Message("HairColor"), nullptr);
    }
    EXPECT_EQ(state.GetSelectedOptions().hairColor, 0);
    state.OnMessage(Message("SkinColor"), nullptr);
    EXPECT_EQ(CaptionId(menu, "SkinColorButton"), 70602);
    // The two camera messages switch the display between the face camera and the character camera.
    state.OnMessage(Message("FaceCamera"), nullptr);
    EXPECT_TRUE(state.GetDisplay().isFaceCamera);
    state.OnMessage(Message("CharacterCamera"), nullptr);
    EXPECT_FALSE(state.GetDisplay().isFaceCamera);
    state.Exit();
}

}  // namespace
