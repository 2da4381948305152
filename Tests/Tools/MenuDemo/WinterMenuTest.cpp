/*
 * Checks the sample winter screen with the game's flake item and menu effect classes. The fixture
 * writes the screen, fills the helper with the sample curves, registers the flakes and effects,
 * fixes a 1024 x 576 screen and starts a silent MenuManager. Load parses the screen's XML from
 * memory. One test checks which effect each item carries and the buttons' delays. The other shows
 * the screen and steps the manager at 60 frames a second, counting the buttons that have finished
 * arriving.
 */
#include "Game/GameStates/MainMenu/MenuFlakes.h"
#include "Game/GameStates/MainMenu/SnowFlakes.h"
#include "Game/Menu/GameMenuEffectClasses.h"
#include "Game/Menu/MenuBlobEffect.h"
#include "Game/Menu/MenuButtonEffect.h"
#include "Game/Menu/MenuSkiMoveEffect.h"
#include "Game/Menu/MenuTextEffect.h"
#include "Library/Debug/Debug.h"
#include "Library/File/MemFile.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Menu/MenuManager.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleMenuCurves.h"
#include "Tools/SampleDisc/SampleWinterMenu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The winter screen with the game's flakes and effects registered and the sample curves in
// the helper, on a 1024 x 576 reference screen.
class WinterMenuTest : public SampleMenusTestSetup {
protected:
    // The flake and effect classes are registered before any load, so the loader can build the
    // "Flakes" item and the game effects named in the XML.
    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleWinterMenu::Write(disc.Root(), error)) << error;
        SampleMenuCurves::Fill(MenuHelper::Instance());
        MenuFlakes::Register();
        GameMenuEffectClasses::Register();
        // The Align2d sizes are global, so they are saved here and put back in TearDown.
        savedReference = Align2d::referenceSize;
        savedCurrent = Align2d::currentSize;
        savedFramebuffer = Align2d::framebufferSize;
        savedWindow = Align2d::windowSize;
        Align2d::SetReferenceScreen(1024.0f, 576.0f, 1024.0f, 576.0f, Vector2(1024.0f, 576.0f),
                                    Vector2(1024.0f, 576.0f));
        MenuManager::Instance()->Init();
        MenuManager::Instance()->enableSound = false;
    }
    // Menus are unloaded and sound switched back on before the manager exits, so the next test
    // finds the manager as other tests expect it.
    void TearDown() override {
        MenuManager::Instance()->UnloadAllMenus();
        MenuManager::Instance()->enableSound = true;
        MenuManager::Instance()->Exit();
        Align2d::SetReferenceScreen(savedReference.x, savedReference.y, savedCurrent.x, savedCurrent.y,
                                    savedFramebuffer, savedWindow);
        SampleMenusTestSetup::TearDown();
    }

    // The XML and the file are members because the file reads directly from xml's buffer, which
    // must stay alive while the loader reads it.
    Menu* Load() {
        xml = SampleWinterMenu::MenuXml();
        file.OpenMemory(reinterpret_cast<unsigned char*>(xml.data()), static_cast<int>(xml.size()), nullptr);
        return MenuLoader().LoadMenu(SampleWinterMenu::MENU, &file);
    }

    // Button items are named "Button0", "Button1" and so on, up to BUTTON_COUNT - 1.
    static std::string ButtonName(int i) { return "Button" + std::to_string(i); }

    std::string xml;
    MemFile file;
    Vector2 savedReference;
    Vector2 savedCurrent;
    Vector2 savedFramebuffer;
    Vector2 savedWindow;
};

TEST_F(WinterMenuTest, TheScreenHoldsTheFlakesAndEachItemItsGameEffect) {
    // Baseline error count: loading the screen must add no errors.
    const int errors = Debug::Instance()->GetErrorCount();
    Menu* const menu = Load();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
    const auto* const flakes = dynamic_cast<const MenuFlakes*>(menu->GetItem("Flakes"));
    ASSERT_NE(flakes, nullptr);
    ASSERT_NE(flakes->flakes->flakeTexture, nullptr);
    // The flake texture is expected to be FLAKE_SIZE pixels wide, as the sample screen writes it.
    EXPECT_EQ(flakes->flakes->flakeTexture->GetWidth(), SampleWinterMenu::FLAKE_SIZE);
    EXPECT_NE(dynamic_cast<MenuTextEffect*>(menu->GetItem("Title")->GetFadeEffect()), nullptr);
    EXPECT_NE(dynamic_cast<MenuSkiMoveEffect*>(menu->GetItem("Panel")->GetFadeEffect()), nullptr);
    bool start = false;
    EXPECT_NE(dynamic_cast<MenuButtonEffect*>(menu->GetEffect("Shake", start)), nullptr);
    // The buttons pop in one after another and leave together.
    for (int i = 0; i < SampleWinterMenu::BUTTON_COUNT; ++i) {
        MenuItem* const button = menu->GetItem(ButtonName(i).c_str());
        ASSERT_NE(button, nullptr) << i;
        const auto* const pop = dynamic_cast<const MenuBlobEffect*>(button->GetFadeEffect());
        ASSERT_NE(pop, nullptr) << i;
        // Each button waits one more step than the one before it: button 2 waits
        // FIRST_BUTTON_DELAY + 2 · BUTTON_DELAY, within 1e-4.
        EXPECT_NEAR(pop->GetStartDelay(),
                    SampleWinterMenu::FIRST_BUTTON_DELAY + SampleWinterMenu::BUTTON_DELAY * static_cast<float>(i), 1e-4f);
        // A zero end delay for every button means they all start leaving together.
        EXPECT_EQ(pop->GetEndDelay(), 0.0f);
    }
}

// Shown, the screen snows at once, and its buttons are in place in the order of their delays.
TEST_F(WinterMenuTest, ShownTheScreenSnowsAndItsButtonsArriveInTurn) {
    ASSERT_NE(Load(), nullptr);
    Menu* const menu = MenuManager::Instance()->ShowMenu(SampleWinterMenu::MENU, 0, false);
    ASSERT_NE(menu, nullptr);
    const auto* const flakes = dynamic_cast<const MenuFlakes*>(menu->GetItem("Flakes"));
    ASSERT_NE(flakes, nullptr);
    // Counts the buttons that are no longer fading in.
    const auto arrived = [&] {
        int count = 0;
        for (int i = 0; i < SampleWinterMenu::BUTTON_COUNT; ++i) {
            count += menu->GetItem(ButtonName(i).c_str())->IsFading(false) ? 0 : 1;
        }
        return count;
    };
    EXPECT_EQ(arrived(), 0);
    // The first button is in after its wait and its pop; the rest follow a step apart.
    for (int frame = 0; frame < 51; ++frame) {
        MenuManager::Instance()->Update(1.0f / 60.0f);
    }
    EXPECT_EQ(arrived(), 1);
    for (int frame = 0; frame < 10; ++frame) {
        MenuManager::Instance()->Update(1.0f / 60.0f);
    }
    EXPECT_EQ(arrived(), 2);
    for (int frame = 0; frame < 30; ++frame) {
        MenuManager::Instance()->Update(1.0f / 60.0f);
    }
    EXPECT_EQ(arrived(), SampleWinterMenu::BUTTON_COUNT);
    // By about 1.5 s the screen must have more than 30 flakes alive.
    EXPECT_GT(flakes->flakes->CountAlive(), 30);
}

}  // namespace
