/*
 * Checks the menu demo's pieces. MenuScript turns text lines into frame-stamped pointer and button
 * steps and answers input reads for the frame it is set to. The sample demo and popup menus are
 * loaded from XML held in memory by MenuLoader, then checked item by item. Each load test compares
 * the debug error count before and after, so any loading error fails it. Each test unloads all
 * menus from the shared MenuManager so the next test starts without them.
 */
#include "Game/GameStates/MenuPortrait.h"
#include "Library/Debug/Debug.h"
#include "Library/File/MemFile.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Menu/MenuManager.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Tools/MenuDemo/MenuScript.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleMenus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MenuScript, StepsHoldThePointerAndPressTheirButtonForOneFrame) {
    MenuScript script;
    // The expected 2 matches the two lines rejected here: "not a step" and the one with the
    // unknown button "jump". The comment and blank lines are neither rejected nor kept. That
    // leaves three steps, at frames 5, 0 and 9, given out of order in the text.
    EXPECT_EQ(script.Parse("# a comment\n\n5 10 20 click\n0 1 2\nnot a step\n7 3 4 jump\n9 8 9 back\n"), 2);
    ASSERT_EQ(script.GetSteps().size(), 3u);
    struct Case {
        int frame;
        float x;
        int pressed;
    };
    // Frame 4 still reads x = 1 from the frame 0 step, since a step's pointer holds until the next
    // step. Frame 6 reads x = 10 with no button down, since the frame 5 click lasts that one frame
    // only.
    const Case cases[] = {
        {0, 1.0f, 0},
        {4, 1.0f, 0},
        {5, 10.0f, MenuItem::ACTION_CLICK},
        {6, 10.0f, 0},
        {9, 8.0f, MenuManager::ACTION_BACK},
    };
    for (const Case& c : cases) {
        script.SetFrame(c.frame);
        EXPECT_FLOAT_EQ(script.ReadInput(Menu::ACTION_POINTER_X, 0), c.x) << c.frame;
        EXPECT_FLOAT_EQ(script.ReadInput(MenuItem::ACTION_CLICK, 0), c.pressed == MenuItem::ACTION_CLICK ? 1.0f : 0.0f)
            << c.frame;
        EXPECT_FLOAT_EQ(script.ReadInput(MenuManager::ACTION_BACK, 0),
                        c.pressed == MenuManager::ACTION_BACK ? 1.0f : 0.0f)
            << c.frame;
    }
    // The script answers only for player 0; another index gives the mapper's NOT_FOUND value.
    EXPECT_FLOAT_EQ(script.ReadInput(Menu::ACTION_POINTER_X, 1), InputMapper::NOT_FOUND);
}

using SampleMenusTest = SampleMenusTestSetup;

TEST_F(SampleMenusTest, TheDemonstrationMenuLoadsWholeWithItsTextures) {
    // SetReferenceScreen changes process-wide Align2d sizes, so all four are saved here and
    // restored at the end of the test.
    const Vector2 savedReference = Align2d::referenceSize;
    const Vector2 savedCurrent = Align2d::currentSize;
    const Vector2 savedFramebuffer = Align2d::framebufferSize;
    const Vector2 savedWindow = Align2d::windowSize;
    Align2d::SetReferenceScreen(1024.0f, 576.0f, 1024.0f, 576.0f, Vector2(1024.0f, 576.0f), Vector2(1024.0f, 576.0f));
    std::string xml = SampleMenus::DemoMenuXml();
    MemFile file;
    // The memory file reads straight from the string's buffer, so xml must stay alive and
    // unchanged while the loader reads it.
    file.OpenMemory(reinterpret_cast<unsigned char*>(xml.data()), static_cast<int>(xml.size()), nullptr);
    // Baseline for the check that loading, and later asset loading, reports no errors.
    const int errors = Debug::Instance()->GetErrorCount();
    // Registered before loading so the loader can build the "Portrait" item as a MenuPortrait,
    // which is checked after LoadAssets.
    MenuItem::RegisterItemClass<MenuPortrait>();
    MenuLoader loader;
    Menu* const menu = loader.LoadMenu(SampleMenus::DEMO_MENU, &file);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
    EXPECT_TRUE(menu->isFullScreen);
    std::vector<std::string> top;
    for (unsigned int i = 0; i < menu->GetRootItem()->GetChildCount(); ++i) {
        top.push_back(menu->GetRootItem()->GetChild(i)->GetName());
    }
    // The root's children report names prefixed with "Demo|", while GetItem below finds them by
    // the bare name.
    EXPECT_EQ(top, (std::vector<std::string>{"Demo|Title", "Demo|Panel", "Demo|PlayerCard", "Demo|Footer", "Demo|Back"}));
    ASSERT_NE(menu->GetItem("Panel"), nullptr);
    EXPECT_EQ(menu->GetItem("Panel")->GetChildCount(), 4u);
    EXPECT_TRUE(menu->GetItem("Start")->GetBoolState(MenuItem::STATE_SELECTABLE));
    // Textures are only expected after assets are loaded, so the image checks below come after
    // this call.
    menu->GetRootItem()->LoadAssets();
    ASSERT_NE(dynamic_cast<MenuPortrait*>(menu->GetItem("Portrait")), nullptr);
    for (const char* name : {"Title", "Panel", "Start", "Quit", "Back", "PlayerCard"}) {
        const MenuImage* const image = dynamic_cast<const MenuImage*>(menu->GetItem(name));
        ASSERT_NE(image, nullptr) << name;
        EXPECT_NE(image->GetTexture(), nullptr) << name;
    }
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
    // MenuManager is a singleton, so the loaded menus are dropped here rather than left for the
    // next test.
    MenuManager::Instance()->UnloadAllMenus();
    Align2d::SetReferenceScreen(savedReference.x, savedReference.y, savedCurrent.x, savedCurrent.y, savedFramebuffer,
                                savedWindow);
}

}  // namespace

namespace {

TEST_F(SampleMenusTest, ThePopupMenuHoldsWhatItsLogicFills) {
    std::string xml = SampleMenus::PopupMenuXml();
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(xml.data()), static_cast<int>(xml.size()), nullptr);
    const int errors = Debug::Instance()->GetErrorCount();
    MenuLoader loader;
    Menu* const menu = loader.LoadMenu(PopupMessage::MENU_NAME, &file);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
    for (const char* name : {"okButton", "cancelButton", "HelperGroup", "Message"}) {
        EXPECT_NE(menu->GetItem(name), nullptr) << name;
    }
    // Confirming either button sends its own named event message; these names are compared as
    // plain strings.
    EXPECT_STREQ(menu->GetItem("okButton")->GetEventMessage(MenuItem::ET_CONFIRMED).c_str(), "OkPopupMessage");
    EXPECT_STREQ(menu->GetItem("cancelButton")->GetEventMessage(MenuItem::ET_CONFIRMED).c_str(), "CancelPopupMessage");
    MenuManager::Instance()->UnloadAllMenus();
}

}  // namespace
