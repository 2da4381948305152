/*
 * Tests the curling HUD elements: the coin toss, the gauge and the image. The coin-toss fixture
 * builds the toss's named items and fills the shared character and text singletons, and tear-down
 * resets them for the next test. Each frame of the spin updates the coin image first and then the
 * toss, so the toss sees the frame the coin has just reached. The toss must keep spinning after
 * StopToss until the coin fully shows the decided side. The gauge and image tests check how values
 * become a percentage and a frame, and run the elements on an item of the wrong kind or a null
 * one.
 */
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Hud/HudCoinToss.h"
#include "Game/Hud/HudGauge.h"
#include "Game/Hud/HudImage.h"
#include "Library/Menu/MenuGauge.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuText.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Text/TextManager.h"
#include "Tests/Game/Hud/HudElementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The coin toss's item with a coin of sixteen frames, each shown for 0.05 s, and its texts;
// four named characters on the first four slots and the toss texts in the database.
class HudCoinTossTest : public ::testing::Test {
protected:
    void SetUp() override {
        root->SetName("CoinToss");
        coin = hudtest::AddNamedChild<MenuImage>(*root, "Coin");
        coin->SetFrameCount(16);
        coin->animationTime = 0.05f;
        // With no fade, each frame is either fully shown or not. The fade test changes this.
        coin->animationFadeTime = 0.0f;
        for (const char* name : {"StartTeamText", "TeamRedText", "TeamBlueText", "TeamRedPlayer1", "TeamRedPlayer2",
                                 "TeamBluePlayer1", "TeamBluePlayer2", "ContinueText"}) {
            hudtest::AddNamedChild<MenuText>(*root, name);
        }
        // Each line gives a text id, a semicolon and the text. The toss fills %teamLetter% with a
        // team's name text, so "Red begins" is built from two entries.
        const std::string texts =
            "40017;%teamLetter% begins\n40018;Team %teamLetter%\n40019;Red\n40020;Blue\n";
        // Exit clears any texts left by earlier tests before these are added.
        TextManager::Instance()->Exit();
        TextManager::Instance()->AddText(texts.data(), texts.size());
        const char* const names[] = {"Ann", "Ben", "Cid", "Dee"};
        for (unsigned int i = 0; i < 4; ++i) {
            characters->SetCurrentCharacter(i, i);
            characters->GetCustomizationOptions(i).SetName(names[i]);
        }
    }
    void TearDown() override {
        // The player logic, characters and texts are process-wide singletons, so they are put back
        // after each test.
        PlayerLogic::Instance()->SetToDefault();
        characters->ResetCharacterManager();
        TextManager::Instance()->Exit();
    }

    const char* Text(const char* name) const {
        return static_cast<MenuText*>(root->GetChild(name))->text.c_str();
    }
    bool Shown(const char* name) const { return root->GetChild(name)->GetBoolState(MenuItem::STATE_VISIBLE); }

    // Frames of the coin and the toss until the coin stops (at most 400 frames); the frames
    // shown on the way.
    std::vector<int> SpinUntilStopped(HudCoinToss& toss, float deltaTime = 0.05f) const {
        std::vector<int> shown;
        // The 400-frame cap ends the loop if the coin never stops.
        for (int frame = 0; frame < 400 && toss.isActive; ++frame) {
            MenuTraversalState state(deltaTime, true);
            coin->DoUpdate(&state);
            toss.Update(deltaTime);
            shown.push_back(coin->currentFrame);
        }
        return shown;
    }

    std::unique_ptr<MenuItem> root = std::make_unique<MenuItem>();
    MenuImage* coin = nullptr;
    CharacterManager* const characters = CharacterManager::Instance();
};

TEST_F(HudCoinTossTest, UpToTwoHumansAlternateBetweenTheTeamsAndMoreFillRedFirst) {
    HudCoinToss toss(root.get(), "CoinToss", false);
    toss.aiCharacterName = "Computer";
    struct Case {
        int humans;
        const char* redFirst;
        const char* redSecond;
        const char* blueFirst;
        const char* blueSecond;
    };
    // Up to two humans, the first is on red and the second on blue, and with one human the AI name
    // fills blue. With three or four, red takes the first two and blue the rest. Unused second
    // places are empty.
    const Case cases[] = {{1, "Ann", "", "Computer", ""},
                          {2, "Ann", "", "Ben", ""},
                          {3, "Ann", "Ben", "Cid", ""},
                          {4, "Ann", "Ben", "Cid", "Dee"}};
    for (const Case& c : cases) {
        PlayerLogic::Instance()->SetHumanPlayerCount(c.humans);
        EXPECT_STREQ(toss.GetPlayerName(TEAM_A, 0).c_str(), c.redFirst) << c.humans;
        EXPECT_STREQ(toss.GetPlayerName(TEAM_A, 1).c_str(), c.redSecond) << c.humans;
        EXPECT_STREQ(toss.GetPlayerName(TEAM_B, 0).c_str(), c.blueFirst) << c.humans;
        EXPECT_STREQ(toss.GetPlayerName(TEAM_B, 1).c_str(), c.blueSecond) << c.humans;
        // The toss writes them under their teams.
        toss.StartToss();
        EXPECT_STREQ(Text("TeamRedPlayer1"), c.redFirst);
        EXPECT_STREQ(Text("TeamBluePlayer1"), c.blueFirst);
        EXPECT_STREQ(Text("TeamBluePlayer2"), c.blueSecond);
    }
    // A team of none gives an empty name.
    EXPECT_STREQ(toss.GetPlayerName(TEAM_NONE, 1).c_str(), "");
}

TEST_F(HudCoinTossTest, TheCoinSpinsOnAfterTheStopUntilItShowsTheDecidedSide) {
    HudCoinToss toss(root.get(), "CoinToss", false);
    EXPECT_FALSE(root->GetBoolState(MenuItem::STATE_VISIBLE));
    struct Case {
        HudCoinToss::Finishes finish;
        int startFrame;
        const char* startText;
    };
    // The first frame of the spin depends on the finish: 7 for red and 0 for blue. The finish
    // value is also the frame the coin must stop on.
    const Case cases[] = {{HudCoinToss::FINISH_RED, 7, "Red begins"}, {HudCoinToss::FINISH_BLUE, 0, "Blue begins"}};
    for (const Case& c : cases) {
        toss.Reset();
        toss.SetFinish(c.finish);
        EXPECT_STREQ(Text("StartTeamText"), c.startText);
        toss.StartToss();
        EXPECT_TRUE(root->GetBoolState(MenuItem::STATE_VISIBLE));
        EXPECT_EQ(coin->currentFrame, c.startFrame);
        EXPECT_STREQ(Text("TeamRedText"), "Team Red");
        EXPECT_STREQ(Text("TeamBlueText"), "Team Blue");
        // Without the stop the coin passes its side.
        for (int frame = 0; frame < 20; ++frame) {
            MenuTraversalState state(0.05f, true);
            coin->DoUpdate(&state);
            toss.Update(0.05f);
        }
        EXPECT_TRUE(toss.isActive);
        toss.StopToss();
        const std::vector<int> shown = SpinUntilStopped(toss);
        ASSERT_FALSE(toss.isActive);
        EXPECT_EQ(shown.back(), c.finish);
        // Stopping also ends the coin's animation, so later frame updates leave it on the side.
        EXPECT_EQ(coin->animation, MenuImage::IA_NONE);
        // It stopped the first time the side came round.
        for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
            EXPECT_NE(shown[i], c.finish);
        }
    }
}

TEST_F(HudCoinTossTest, TheCoinDoesNotStopOnItsSideWhileFadingIntoTheNext) {
    HudCoinToss toss(root.get(), "CoinToss", false);
    // Each frame fades into the next over its last 0.03 s.
    coin->animationFadeTime = 0.03f;
    toss.SetFinish(HudCoinToss::FINISH_BLUE);
    toss.StartToss();
    toss.StopToss();
    // Putting the coin on the blue frame 0.04 s into its 0.05 s leaves it inside the last 0.03 s,
    // so it is fading into the next frame and is not fully shown.
    coin->SetFrame(HudCoinToss::FINISH_BLUE);
    coin->animationTimer = 0.04f;
    ASSERT_FALSE(coin->IsFullImageVisible());
    toss.Update(0.0f);
    EXPECT_TRUE(toss.isActive);
    const std::vector<int> shown = SpinUntilStopped(toss, 0.01f);
    ASSERT_FALSE(toss.isActive);
    EXPECT_EQ(coin->currentFrame, HudCoinToss::FINISH_BLUE);
    EXPECT_TRUE(coin->IsFullImageVisible());
    // Once round the coin.
    EXPECT_GT(shown.size(), 16u * 4u);
}

TEST_F(HudCoinTossTest, TheEndTextsAndTheResetAndMissingTextsAreSkipped) {
    HudCoinToss toss(root.get(), "CoinToss", false);
    // Hiding the end texts hides the start-team and continue texts but leaves the team names
    // shown.
    toss.ShowEndTexts(false);
    EXPECT_FALSE(Shown("StartTeamText"));
    EXPECT_FALSE(Shown("ContinueText"));
    EXPECT_TRUE(Shown("TeamRedText"));
    toss.ShowEndTexts(true);
    EXPECT_TRUE(Shown("ContinueText"));
    toss.SetFinish(HudCoinToss::FINISH_RED);
    toss.StartToss();
    toss.StopToss();
    toss.Reset();
    // Reset puts the finish back to blue, clears the wait for the stop, hides the toss and
    // restarts the coin's slideshow from frame 0.
    EXPECT_EQ(toss.finish, HudCoinToss::FINISH_BLUE);
    EXPECT_FALSE(toss.waitForStop);
    EXPECT_FALSE(root->GetBoolState(MenuItem::STATE_VISIBLE));
    EXPECT_EQ(coin->currentFrame, 0);
    EXPECT_EQ(coin->animation, MenuImage::IA_SLIDESHOW);

    auto bare = std::make_unique<MenuItem>();
    bare->SetName("CoinToss");
    // The toss over a bare item finds none of its children, and every call must still run.
    HudCoinToss lone(bare.get(), "CoinToss", false);
    lone.SetFinish(HudCoinToss::FINISH_RED);
    lone.StartToss();
    lone.StopToss();
    lone.Update(0.1f);
    lone.ShowEndTexts(true);
}

TEST(HudGaugeTest, AShareSetsTheGaugeToItsWholePercentage) {
    MenuGauge gauge;
    HudGauge element(&gauge, "CurlingGauge", false);
    struct Case {
        float share;
        int value;
    };
    // The share becomes a whole percentage cut down to an integer and held between 0 and 100. So
    // 0.555 gives 55, 2.5 and 1e30 give 100, and -1 gives 0.
    const Case cases[] = {{0.555f, 55}, {0.0f, 0}, {1.0f, 100}, {2.5f, 100}, {-1.0f, 0}, {1.0e30f, 100}};
    for (const Case& c : cases) {
        element.SetValue(c.share);
        EXPECT_EQ(gauge.GetValue(), c.value) << c.share;
    }
    MenuImage notAGauge;
    // An item that is not a gauge must accept a value without failing.
    HudGauge inert(&notAGauge, "CurlingGauge", false);
    inert.SetValue(0.5f);
}

TEST(HudImageTest, TheDisciplinePicksTheImagesFrame) {
    MenuImage image;
    image.SetFrameCount(3);
    HudImage element(&image, "SwingImage", false);
    element.SetFrame(2);
    EXPECT_EQ(image.currentFrame, 2);
    // A null item must accept a frame without failing.
    HudImage inert(nullptr, "SwingImage", false);
    inert.SetFrame(1);
}

}  // namespace
