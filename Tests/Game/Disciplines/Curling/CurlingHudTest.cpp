/*
 * Tests of the curling HUD, each driving a CurlingHud built over a Hud whose "CurlingHud" menu is
 * written into the test disc first. SetUp writes a menu holding every item the HUD looks up, and a
 * test may overwrite it before calling Build, which reads the menu as it stands then. The checks
 * go through the items themselves: visibility through FindItemInMenus, text, colour alpha, gauge
 * values and image frames through the HUD's elements. The sample subclass swaps in the sample
 * disc's theme, menus and portraits and draws a whole frame, counting warnings.
 */
#include "Game/Disciplines/Curling/CurlingHud.h"
#include "Game/Hud/HudCoinToss.h"
#include "Game/Hud/HudGauge.h"
#include "Game/Hud/HudImage.h"
#include "Game/Hud/HudText.h"
#include "Library/Menu/MenuGauge.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuText.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/GameStates/MenuTransformer.h"
#include "Tests/Game/Hud/HudTestSupport.h"
#include "Tools/SampleDisc/SampleCurling.h"
#include "Tools/SampleDisc/SampleDisciplineHudMenus.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SamplePortraits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every item the curling HUD looks up but the portrait, which belongs to the game's states.
std::string CurlingHudMenu() {
    // The fixed items sit in the raw string; the sixteen stone images are appended by the loop
    // below, before the closing tag.
    std::string xml = R"(<Menu name="CurlingHud">
  <MenuText name="ScoreText" dynamic="true" Size="10,10,100,30" Text=""/>
  <MenuItem name="ScoreBar" dynamic="true" Size="0,0,120,40"/>
  <MenuText name="RedText" dynamic="true" Size="10,50,300,30" Text=""/>
  <MenuText name="DistanceText" dynamic="true" Size="10,90,300,30" Text=""/>
  <MenuItem name="StoneGroup" dynamic="true" Size="0,200,400,40"/>
  <MenuImage name="PortraitCircle" dynamic="true" Size="0,300,60,60" FrameCount="2"/>
  <MenuItem name="DPADGroup" dynamic="true" Size="0,400,60,60"/>
  <MenuItem name="Camera" dynamic="true" Size="0,0,10,10"/>
  <MenuText name="MenuText0" dynamic="true" Size="0,0,10,10" Text=""/>
  <MenuItem name="ArrowLeft" dynamic="true" Size="0,0,10,10"/>
  <MenuItem name="ArrowRight" dynamic="true" Size="0,0,10,10"/>
  <MenuText name="AIText" dynamic="true" Size="0,0,10,10" Text=""/>
  <MenuGauge name="CurlingGauge" dynamic="true" Size="600,100,20,200"/>
  <MenuGauge name="CurlingGauge2" dynamic="true" Size="100,440,200,20"/>
  <MenuImage name="SwingImage" dynamic="true" Size="10,400,60,60" FrameCount="5"/>
  <MenuItem name="CoinToss" dynamic="true" Size="200,100,200,200"/>
)";
    // Eight blue and eight red stone images, three frames each, so the frames 0 to 2 that
    // SetCurrentStone picks all exist.
    for (int i = 1; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        xml += "  <MenuImage name=\"CurlingStone" + n + "\" dynamic=\"true\" Size=\"0,0,10,10\" FrameCount=\"3\"/>\n";
        xml += "  <MenuImage name=\"CurlingStoneRed" + n + "\" dynamic=\"true\" Size=\"0,0,10,10\" FrameCount=\"3\"/>\n";
    }
    return xml + "</Menu>";
}

class CurlingHudTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // When the base setup skipped the test, no menu is written and the test body is not
        // expected to build.
        if (IsSkipped()) {
            return;
        }
        WriteMenu("CurlingHud", CurlingHudMenu());
    }

    // Looks the item up across every loaded menu, so it answers for items the HUD does not wrap as
    // well.
    bool Shown(const char* name) const { return IsShown(hud->FindItemInMenus(String(name))); }
    float Opacity(HudText* text) const { return static_cast<MenuText*>(text->GetItem())->textColor.alpha; }
    // Indices 0 to 7 are the blue stones and 8 to 15 the red ones, as the stone test reads them.
    int Frame(int image) const { return curling->stoneImages[image]->imageItem->currentFrame; }

    // The HUD must exist before the curling HUD, which is given its raw pointer; any menu has to
    // be written before this call.
    void Build() {
        hud = std::make_unique<Hud>();
        curling = std::make_unique<CurlingHud>(hud.get());
    }
    void TearDown() override {
        // The curling HUD goes first, while the Hud it points into still exists.
        curling.reset();
        hud.reset();
        HudTest::TearDown();
    }

    std::unique_ptr<Hud> hud;
    std::unique_ptr<CurlingHud> curling;
};

TEST_F(CurlingHudTest, BuildingShowsTheElementsWithAZeroScoreAndHidesTheSwing) {
    Build();
    EXPECT_STREQ(static_cast<MenuText*>(curling->scoreText->GetItem())->text.c_str(), "0:0");
    EXPECT_TRUE(Shown("RedText") && Shown("DistanceText") && Shown("CurlingStone8") && Shown("CurlingStoneRed1"));
    EXPECT_EQ(curling->gauge[0]->GetItem(), hud->FindItemInMenus(String("CurlingGauge")));
    EXPECT_EQ(curling->gauge[1]->GetItem(), hud->FindItemInMenus(String("CurlingGauge2")));
    EXPECT_EQ(curling->gauge[0]->menuGauge->GetValue(), 0);
    EXPECT_FALSE(Shown("SwingImage"));
    curling->SetScore(3, 12);
    EXPECT_STREQ(static_cast<MenuText*>(curling->scoreText->GetItem())->text.c_str(), "3:12");
    curling->SetThrowForce(0.5f);
    // A force of 0.5 reads 50 on both gauges: the force is scaled by 100 and both gauges follow
    // it.
    EXPECT_EQ(curling->gauge[0]->menuGauge->GetValue(), 50);
    EXPECT_EQ(curling->gauge[1]->menuGauge->GetValue(), 50);
}

TEST_F(CurlingHudTest, AFadingTextStaysForHalfItsTimeThenFadesOut) {
    Build();
    curling->SetRedText(String("Takeout"), 5.0f);
    curling->SetDistanceText("1.2 m", 2.0f);
    struct Step {
        float deltaTime, red, distance;
    };
    // Times add up to 1.0, 2.5, 3.75 and 5.0 s. The red text (5 s) stays full to 2.5 s, then fades
    // over the last 2.5 s: at 3.75 s it is (5 − 3.75) / 2.5 = 0.5. The distance text (2 s) is full
    // at 1.0 s and gone by 2.5 s.
    const Step steps[] = {{1.0f, 1.0f, 1.0f}, {1.5f, 1.0f, 0.0f}, {1.25f, 0.5f, 0.0f}, {1.25f, 0.0f, 0.0f}};
    for (const Step& s : steps) {
        curling->Update(s.deltaTime);
        EXPECT_NEAR(Opacity(curling->redText), s.red, 1e-5f);
        EXPECT_NEAR(Opacity(curling->distanceText), s.distance, 1e-5f);
    }
    // Setting a text again puts its opacity back to full and replaces the words.
    curling->SetRedText(String("Again"), 5.0f);
    EXPECT_EQ(Opacity(curling->redText), 1.0f);
    EXPECT_STREQ(static_cast<MenuText*>(curling->redText->GetItem())->text.c_str(), "Again");
}

TEST_F(CurlingHudTest, OnlyTheThrowingSidesStonesAndGaugeShow) {
    Build();
    struct Case {
        Team team;
        bool show;
        bool blue, red;
        int circleFrame;
    };
    // Team A shows the red stones and the second gauge, team B the blue stones and the first;
    // hidden, neither shows, while the circle's frame still follows the team.
    const Case cases[] = {{TEAM_A, true, false, true, 0}, {TEAM_B, true, true, false, 1}, {TEAM_A, false, false, false, 0},
                          {TEAM_B, false, false, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.team << " " << c.show);
        curling->currentTeam = c.team;
        curling->Show(c.show);
        for (int i = 1; i <= 8; ++i) {
            EXPECT_EQ(Shown(("CurlingStone" + std::to_string(i)).c_str()), c.blue) << i;
            EXPECT_EQ(Shown(("CurlingStoneRed" + std::to_string(i)).c_str()), c.red) << i;
        }
        EXPECT_EQ(Shown("CurlingGauge"), c.blue);
        EXPECT_EQ(Shown("CurlingGauge2"), c.red);
        EXPECT_EQ(Shown("StoneGroup") && Shown("PortraitCircle") && Shown("DPADGroup"), c.show);
        EXPECT_EQ(static_cast<MenuImage*>(hud->FindItemInMenus(String("PortraitCircle")))->currentFrame, c.circleFrame);
    }
    // SetTeam shows the team's stones again even after Show(false) hid them.
    curling->SetTeam(TEAM_B);
    EXPECT_TRUE(Shown("CurlingStone1") && !Shown("CurlingStoneRed1"));
}

TEST_F(CurlingHudTest, StoneImagesShowThrownCurrentAndComing) {
    Build();
    struct Case {
        int current;
        int frames[8];
    };
    // Stones are counted from 1: those before the current one take frame 2, the current one frame
    // 1 and those to come frame 0, alike for both colours.
    const Case cases[] = {{1, {1, 0, 0, 0, 0, 0, 0, 0}}, {4, {2, 2, 2, 1, 0, 0, 0, 0}}, {8, {2, 2, 2, 2, 2, 2, 2, 1}}};
    for (const Case& c : cases) {
        curling->SetCurrentStone(c.current);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(Frame(i), c.frames[i]) << c.current << " " << i;
            EXPECT_EQ(Frame(8 + i), c.frames[i]) << c.current << " " << i;
        }
    }
}

TEST_F(CurlingHudTest, HintsScoreAndTheCoinTossFollowTheirSwitches) {
    Build();
    curling->ShowThrowImage(true);
    curling->SetThrowImageFrame(4);
    EXPECT_TRUE(Shown("SwingImage"));
    EXPECT_EQ(curling->throwImage->imageItem->currentFrame, 4);
    curling->ShowCamera(true);
    curling->ShowArrows(true);
    curling->ShowAiText(true);
    curling->ShowScore(true);
    // The camera and arrow switches are also kept as flags on the curling HUD.
    EXPECT_TRUE(curling->showCamera && curling->showArrows);
    for (const char* name : {"Camera", "MenuText0", "ArrowLeft", "ArrowRight", "AIText", "ScoreBar", "ScoreText"}) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    // Switching the arrows and the score off hides both arrows and both score items, and leaves
    // the camera as it was.
    curling->ShowArrows(false);
    curling->ShowScore(false);
    EXPECT_FALSE(Shown("ArrowLeft") || Shown("ArrowRight") || Shown("ScoreBar") || Shown("ScoreText"));
    EXPECT_TRUE(Shown("Camera"));
    // Without the portrait item the thrower shows nowhere, and nothing breaks.
    curling->SetThrower(0, true);

    // The toss is bound to the CoinToss item and registered in the Hud under that name, so
    // FindItem returns the same object.
    HudCoinToss* const toss = curling->ShowCoinToss(true);
    ASSERT_NE(toss, nullptr);
    EXPECT_EQ(toss->GetItem(), hud->FindItemInMenus(String("CoinToss")));
    // The toss keeps its item hidden until it starts.
    EXPECT_EQ(hud->FindItem(String("CoinToss")), toss);
}

TEST_F(CurlingHudTest, AMenuWithoutTheCurlingItemsGivesInertElements) {
    // Replaces the menu SetUp wrote, so no curling item can be found when Build runs.
    WriteMenu("CurlingHud", R"(<Menu name="CurlingHud"><MenuItem name="Other" dynamic="true"/></Menu>)");
    Build();
    curling->SetScore(1, 2);
    curling->SetTeam(TEAM_A);
    curling->SetCurrentStone(3);
    curling->SetThrowForce(1.0f);
    curling->SetRedText(String("x"), 1.0f);
    curling->Update(0.5f);
    curling->ShowCamera(true);
    // Every setter and Update ran without an item; the elements simply hold none.
    EXPECT_EQ(curling->scoreText->GetItem(), nullptr);
    // The coin toss is still handed out without its item.
    EXPECT_NE(curling->ShowCoinToss(true), nullptr);
}

// The sample disc's curling HUD menu, drawn into 640 x 480 from the game's reference screen.
class SampleCurlingHudTest : public CurlingHudTest {
protected:
    // Each sample writer has to succeed, else the error it reports stops the test.
    void SetUp() override {
        CurlingHudTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(SampleMenuTheme::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleDisciplineHudMenus::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleCurling::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SamplePortraits::Write(disc.Root(), error)) << error;
        AddFont("normal");
        MenuItem::RegisterItemClass<MenuTransformer>();
        // Registered so the sample menu's transformer and portrait items are created as those
        // classes when the menu loads.
        MenuItem::RegisterItemClass<MenuPortrait>();
        Align2d::SetReferenceScreen(1024.0f, 576.0f, 640.0f, 480.0f, Vector2(640.0f, 480.0f), Vector2(640.0f, 480.0f));
    }
};

TEST_F(SampleCurlingHudTest, TheSampleMenuHoldsEveryItemTheHudDrives) {
    // The warning count is taken before Build so that only the HUD's own lookups and the drawn
    // frame can raise it.
    const int warnings = Warnings();
    Build();
    EXPECT_EQ(Warnings(), warnings);
    for (const char* name : {"StoneGroup", "PortraitCircle", "DPADGroup", "ScoreBar", "Camera", "MenuText0",
                             "ArrowLeft", "ArrowRight", "AIText", "CoinToss"}) {
        EXPECT_NE(hud->FindItemInMenus(String(name)), nullptr) << name;
    }
    // PortraitFace is built as a MenuPortrait, the class registered in SetUp.
    EXPECT_NE(dynamic_cast<MenuPortrait*>(hud->FindItemInMenus(String("PortraitFace"))), nullptr);
    // All sixteen stone elements found their images, each with the three frames the stone states
    // need.
    for (int i = 0; i < 16; ++i) {
        ASSERT_NE(curling->stoneImages[i]->imageItem, nullptr) << i;
        EXPECT_EQ(curling->stoneImages[i]->imageItem->GetFrameCount(), 3) << i;
    }
    EXPECT_EQ(static_cast<MenuImage*>(hud->FindItemInMenus(String("PortraitCircle")))->GetFrameCount(), 2);
    curling->SetTeam(TEAM_B);
    curling->SetCurrentStone(3);
    curling->ShowScore(true);
    curling->SetScore(2, 1);
    curling->ShowCamera(true);
    curling->ShowArrows(true);
    curling->SetRedText(String("Takeout!"), 3.0f);
    // One Hud update with no elapsed time before drawing, so the frame shows the values just set.
    hud->Update(0.0f);
    ClearEfb({40, 60, 90, 255});
    DrawFrame(*hud);
    EXPECT_EQ(Warnings(), warnings);
}

} // namespace
