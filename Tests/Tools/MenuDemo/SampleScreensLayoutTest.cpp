// The main menu's screens as a 4:3 television shows them: the layout of the wide screen they are
// made for, scaled as one and centred, so that no screen hangs along the top with the lower
// third left to the snow.

#include "Game/GameStates/MenuPortrait.h"
#include "Game/GameStates/SelectionLogic.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleFrontEndScreens.h"
#include "Tools/SampleDisc/SampleMainMenus.h"
#include "Tools/SampleDisc/SampleResultMenus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Loads each sample front-end screen on two screen sizes and compares where its items end up.
// SetUp writes every sample screen set to the disc, loads language 0's texts, registers the menu
// logics and the portrait item class, and starts the menus. The reference screen is saved so
// TearDown can put it back.
class SampleScreensLayoutTest : public SampleMenusTestSetup {
protected:
    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        savedScreen.Save();
        std::string error;
        ASSERT_TRUE(SampleMainMenus::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleCharacterMenus::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleFrontEndScreens::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleResultMenus::Write(disc.Root(), error)) << error;
        UseTexts(0);
        PassThroughMenuLogic::Register();
        SelectionLogic::Register();
        MenuItem::RegisterItemClass<MenuPortrait>();
        StartMenus();
    }
    void TearDown() override {
        StopMenus();
        savedScreen.Restore();
        const Vector2 framebuffer = Align2d::framebufferSize;
        // After restoring, the safe area is recomputed from the restored framebuffer. It is
        // treated as wide when x·3 > y·4: 1024 x 576 gives 3072 > 2304 (wide), while 640 x 480
        // gives 1920 = 1920 (not wide).
        Align2d::CalcSafeArea(framebuffer, framebuffer.x * 3.0f > framebuffer.y * 4.0f);
        SampleMenusTestSetup::TearDown();
    }

    // Where every item of the menu is drawn on a screen of that size, by the item's name.
    std::map<std::string, FRect> Drawn(const char* menuName, const Vector2& screen) {
        // The layout is always designed for 1024 x 576; only the screen it is drawn on changes
        // between calls.
        Align2d::SetReferenceScreen(1024.0f, 576.0f, screen.x, screen.y, screen, screen);
        Align2d::CalcSafeArea(screen, screen.x * 3.0f > screen.y * 4.0f);
        std::map<std::string, FRect> drawn;
        // A menu that fails to show is reported and gives an empty map, so the comparison below
        // finds nothing for it.
        Menu* const menu = menus->ShowMenu(menuName, MenuManager::OPEN_IMMEDIATELY, false);
        if (menu == nullptr) {
            ADD_FAILURE() << menuName;
            return drawn;
        }
        // Every item is asked for its screen rectangle before the update and render that compute
        // it.
        AskForScreenRects(menu->GetRootItem());
        // A zero-length update followed by one render is what fills in each drawn item's
        // screenRect.
        menu->Update(0.0f);
        Render2d::Instance()->Begin(true, true);
        menu->Render();
        Render2d::Instance()->End();
        Collect(menu->GetRootItem(), drawn);
        // The menu is unloaded so that the next call shows it afresh, laid out for the new screen
        // size.
        menus->UnloadAllMenus();
        return drawn;
    }

    static void AskForScreenRects(MenuItem* item) {
        item->calculateScreenRect = true;
        for (unsigned int i = 0; i < item->GetChildCount(); ++i) {
            AskForScreenRects(item->GetChild(i));
        }
    }

    static void Collect(const MenuItem* item, std::map<std::string, FRect>& drawn) {
        // Only items that were actually drawn and have a name are kept. A repeated name keeps the
        // last one visited in depth-first order.
        if (item->wasScreenRectCalculated && item->GetName() != nullptr) {
            drawn[item->GetName()] = item->screenRect;
        }
        for (unsigned int i = 0; i < item->GetChildCount(); ++i) {
            Collect(item->GetChild(i), drawn);
        }
    }

    MenuManager* const menus = MenuManager::Instance();
    menutest::SavedReferenceScreen savedScreen;
};

TEST_F(SampleScreensLayoutTest, OnA43ScreenEveryScreenIsTheWideOneScaledAndCentred) {
    const char* const screens[] = {
        SampleMainMenus::MAIN_MENU, SampleMainMenus::PLAYER_COUNT_MENU, SampleMainMenus::MODE_MENU,
        SampleMainMenus::OPTIONS_MENU, "OptionsAudioMenu", "OptionsHighscoreMenu", "HighscoreMenu", "CreditsMenu",
        "CharacterSelectMenu", "DeleteYesNoMenu", "TrophyPopupMenu", "CharacterCustomizationMenu",
        "CharacterCustomizationPopupMenu", "EnterNameMenu", "ControlSelectMenu", "BalanceBoardPopupMenu", "WiimoteMenu",
        "CareerStageSelectMenu", "CareerStagePopupMenu", "QuickplayEventSelectMenu", "CustomTournamentPopupMenu",
        "PredefinedTournamentMenu", "PredefinedTournamentPopupMenu",
    };
    // The wide screen is the design screen itself; a 640 x 480 one shows it at 0.625, 60 down.
    constexpr float SCALE = 0.625f;
    // 640 / 1024 = 0.625 scales 576 to 360, leaving (480 - 360) / 2 = 60 above and below.
    constexpr float TOP = 60.0f;
    for (const char* name : screens) {
        SCOPED_TRACE(name);
        const std::map<std::string, FRect> wide = Drawn(name, Vector2(1024.0f, 576.0f));
        const std::map<std::string, FRect> narrow = Drawn(name, Vector2(640.0f, 480.0f));
        int compared = 0;
        for (const auto& [item, r] : wide) {
            // What spans the whole width (backdrops, dimming) covers either screen whole.
            if (r.width >= 1023.0f) {
                continue;
            }
            const auto found = narrow.find(item);
            // Every item drawn on the wide screen must also be drawn on the 4:3 one.
            ASSERT_NE(found, narrow.end()) << item;
            const FRect& n = found->second;
            // Each edge may be off by up to one pixel from the exact scaled value.
            EXPECT_NEAR(n.x, r.x * SCALE, 1.0f) << item;
            EXPECT_NEAR(n.y, TOP + r.y * SCALE, 1.0f) << item;
            EXPECT_NEAR(n.width, r.width * SCALE, 1.0f) << item;
            EXPECT_NEAR(n.height, r.height * SCALE, 1.0f) << item;
            ++compared;
        }
        // At least one item must be compared, so a screen that drew nothing narrower than the full
        // width still fails.
        EXPECT_GT(compared, 0);
    }
}

}  // namespace
