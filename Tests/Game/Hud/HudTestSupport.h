#pragma once
#include "Game/Hud/Hud.h"
#include "Game/Hud/MenuPlayerItem.h"
#include "Library/Curves/TweakableFunction.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Tests/Game/Hud/HudElementTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"
#include "Tools/Settings/CurveSettingsWriter.h"

#include <string>
#include <vector>

namespace hudtest {

// The HUD's menu as the tests use it: every item the race elements look up, each with a
// place of its own on the 640 x 480 screen.
inline const char* const GAMEHUD = R"(<root>
<Menu name="gamehud">
  <MenuItem name="Timer" dynamic="true" Size="400,10,220,60">
    <MenuText name="Time" dynamic="true" Size="0,0,220,30" Text="00:00.00"/>
    <MenuText name="FreeStyleScore" dynamic="true" Size="0,30,220,30" Text="0000"/>
  </MenuItem>
  <MenuItem name="Countdown" dynamic="true" Size="220,140,200,100">
    <MenuText name="Counter" dynamic="true" Size="0,0,200,100" Text="3" TextColor="255,200,0,255"/>
  </MenuItem>
  <MenuText name="Score" dynamic="true" Size="20,400,120,40" Text="12"/>
  <MenuText name="FreeStyleMulti" dynamic="true" Size="160,400,120,40" Text="x1.0"/>
  <MenuText name="TrickStatus" dynamic="true" Size="200,300,240,40" Text="Trick">
    <MenuItem name="FreeStyleBg" dynamic="true" Size="0,40,240,40">
      <MenuCircleImage name="FreeStyleBar" dynamic="true" Size="0,0,240,40"/>
    </MenuItem>
  </MenuText>
  <MenuPlayerItem name="PlayerHud" dynamic="true" Size="20,420,256,64"/>
  <MenuItem name="Map" dynamic="true" Size="380,100,256,256">
    <MenuImage name="Map" dynamic="true" Size="0,0,256,256"/>
    <MenuImage name="Player" dynamic="true" Size="0,0,19.2,19.2"/>
  </MenuItem>
  <MenuItem name="Prewind" dynamic="true" Size="200,120,200,200">
    <MenuItem name="PrewindDot" dynamic="true" Size="90,90,20,20"/>
    <MenuItem name="PrewindBgDot0" dynamic="true" Size="90,10,20,20"/>
    <MenuItem name="PrewindHighlightDot0" dynamic="true" Size="90,10,20,20"/>
    <MenuItem name="PrewindTargetDot0" dynamic="true" Size="90,10,20,20"/>
    <MenuItem name="PrewindBgDot1" dynamic="true" Size="170,90,20,20"/>
    <MenuItem name="PrewindHighlightDot1" dynamic="true" Size="170,90,20,20"/>
    <MenuItem name="PrewindTargetDot1" dynamic="true" Size="170,90,20,20"/>
    <MenuItem name="PrewindBgDot2" dynamic="true" Size="90,170,20,20"/>
    <MenuItem name="PrewindHighlightDot2" dynamic="true" Size="90,170,20,20"/>
    <MenuItem name="PrewindTargetDot2" dynamic="true" Size="90,170,20,20"/>
    <MenuItem name="PrewindBgDot3" dynamic="true" Size="10,90,20,20"/>
    <MenuItem name="PrewindHighlightDot3" dynamic="true" Size="10,90,20,20"/>
    <MenuItem name="PrewindTargetDot3" dynamic="true" Size="10,90,20,20"/>
  </MenuItem>
</Menu>
</root>)";

// A HUD drawn on the headless device: the menu manager and the cursors started, the menu
// helper's HUD curves at rest (in place, full size, opaque) unless a test sets them, the HUD
// fonts in white ("hudNegative" in red, "hudPositive" in green), and a "gamehud" menu file on
// the disc.
class HudTest : public menutest::WidgetDrawTest {
protected:
    static constexpr std::uint32_t RED_PAGE = 0xFF0000FF;
    static constexpr std::uint32_t GREEN_PAGE = 0x00FF00FF;
    static constexpr Rgb WHITE_PIXEL = {255, 255, 255};
    static constexpr Rgb RED_PIXEL = {255, 0, 0};
    static constexpr Rgb GREEN_PIXEL = {0, 255, 0};

    void SetUp() override {
        WidgetDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        Align2d::CalcSafeArea(Vector2(640.0f, 480.0f), false);
        menus->Init();
        menus->enableSound = false;
        MenuItem::RegisterItemClass<MenuPlayerItem>();
        Cursors::Instance()->Init();
        MenuHelper::Instance()->Init();
        SetCurve(MenuHelper::HUD_X, {{-1.0f, 0.0f}, {1.0f, 0.0f}});
        SetCurve(MenuHelper::HUD_Y, {{-1.0f, 0.0f}, {1.0f, 0.0f}});
        SetCurve(MenuHelper::HUD_SCALE, {{-1.0f, 1.0f}, {1.0f, 1.0f}});
        SetCurve(MenuHelper::HUD_ALPHA, {{-1.0f, 1.0f}, {1.0f, 1.0f}});
        AddFont("hud");
        AddFont("hudNeutral");
        AddFont("hudNegative", RED_PAGE);
        AddFont("hudPositive", GREEN_PAGE);
        WriteMenu("gamehud", GAMEHUD);
    }

    void TearDown() override {
        if (!IsSkipped()) {
            menus->UnloadAllMenus();
            menus->enableSound = true;
            menus->Exit();
            Cursors::Instance()->Exit();
            MenuHelper::Instance()->Exit();
        }
        WidgetDrawTest::TearDown();
    }

    void WriteMenu(const std::string& name, const std::string& xml) const {
        Put("common/Menu/Screens/" + name + ".xml", Bytes(xml.begin(), xml.end()));
    }

    // A straight curve through the points, its output free within their range.
    static void SetCurve(MenuHelper::SplineFunction function, const std::vector<Vector2>& points) {
        CurveSettingsWriter settings;
        settings.keypoints = points;
        settings.interpolation = TweakableFunction::INTERPOLATION_LINEAR;
        settings.minOutput = -1000.0f;
        settings.maxOutput = 1000.0f;
        settings.smoothSteps = 1;
        settings.Fill(MenuHelper::Instance()->GetFunction(function));
    }

    // The menus and then the HUD's extra drawing, as a frame draws them.
    static void DrawFrame(Hud& hud) {
        MenuManager::Instance()->Render();
        hud.Render2d();
        GraphicsManager::Instance()->Sync();
    }

    static bool IsShown(const MenuItem* item) { return item->GetBoolState(MenuItem::STATE_VISIBLE); }

    MenuManager* const menus = MenuManager::Instance();

private:
    const SavedAnchors savedAnchors;
};

}  // namespace hudtest
