/*
 * Checks the player panel element through a MenuPlayerItem: that it asks the panel for its screen
 * rectangle, how the boost cheer moves and fades beside that rectangle, and that the gauge value
 * is clamped and then cleared by the resets. The cheer's look is read back with GetBoostTextLook
 * after one Update of a given length, each case on a fresh panel and element. A plain MenuItem in
 * place of the panel must let every call run, and the cheer still animates.
 */
#include "Game/Hud/HudPlayer.h"

#include "Game/Hud/MenuPlayerItem.h"
#include "Tests/Game/Hud/HudElementTestSupport.h"

namespace {

using HudPlayerTest = hudtest::HudElementTest;

TEST_F(HudPlayerTest, ThePanelKeepsItsScreenRectangleForTheCheer) {
    MenuPlayerItem panel;
    HudPlayer player(&panel, String("PlayerHud"), false);
    EXPECT_TRUE(panel.calculateScreenRect);
}

struct CheerCase {
    float after;
    float alpha;
};

// Full at once, then sliding towards the panel while it fades within two thirds of a second.
const CheerCase CHEER_CASES[] = {{0.0f, 1.0f}, {1.0f / 3.0f, 0.5f}, {0.5f, 0.25f}, {2.0f / 3.0f, 0.0f}, {2.0f, 0.0f}};

// The panel spans x 20..220 and y 300..380. The cheer sits at the panel's middle height, 330, and
// starts 100 units right of its right edge, at x = 220 + 100 * alpha, with alpha falling linearly
// to 0 at 2/3 s.
TEST_F(HudPlayerTest, TheBoostCheerSlidesInBesideThePanelAndFades) {
    for (const CheerCase& c : CHEER_CASES) {
        SCOPED_TRACE(c.after);
        MenuPlayerItem panel;
        panel.screenRect = FRect(20.0f, 300.0f, 200.0f, 80.0f);
        HudPlayer player(&panel, String("PlayerHud"), false);
        player.AddBoostText(1.0f);
        player.Update(c.after);
        Vector2 position;
        float alpha = -1.0f;
        player.GetBoostTextLook(position, alpha);
        EXPECT_NEAR(alpha, c.alpha, 1e-5f);
        EXPECT_NEAR(position.x, 220.0f + 100.0f * c.alpha, 1e-3f);
        EXPECT_NEAR(position.y, 330.0f, 1e-4f);
    }
}

TEST_F(HudPlayerTest, TheGaugeValueIsClampedAndResetsClearTheCheer) {
    MenuPlayerItem panel;
    HudPlayer player(&panel, String("PlayerHud"), false);
    // Values outside 0..1 are clamped to the gauge's range.
    player.SetBoostValue(1.5f, true);
    EXPECT_FLOAT_EQ(panel.gaugeValue, 1.0f);
    player.SetBoostValue(-1.0f, true);
    EXPECT_FLOAT_EQ(panel.gaugeValue, 0.0f);
    player.AddBoostText(0.5f);
    player.ResetBoostText();
    EXPECT_FLOAT_EQ(player.GetBoostTime(), 0.0f);
    player.SetBoostValue(0.6f, true);
    player.AddBoostText(0.5f);
    player.ResetBoost();
    EXPECT_FLOAT_EQ(player.GetBoostTime(), 0.0f);
    EXPECT_FLOAT_EQ(panel.gaugeValue, 0.0f);
}

TEST_F(HudPlayerTest, WithoutAPanelThePlayerIsInert) {
    MenuItem notAPanel;
    HudPlayer player(&notAPanel, String("PlayerHud"), false);
    player.SetBoostValue(1.0f, false);
    player.ShowBoostBar(false);
    player.ResetBoost();
    player.AddBoostText(1.0f);
    player.Update(0.1f);
    Vector2 position;
    float alpha = 0.0f;
    player.GetBoostTextLook(position, alpha);
    EXPECT_GT(alpha, 0.0f);
}

}  // namespace
