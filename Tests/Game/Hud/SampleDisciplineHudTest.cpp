#include "Game/GameStates/MenuTransformer.h"
#include "Game/Hud/HudBalanceIndicator.h"
#include "Game/Hud/HudBullets.h"
#include "Game/Hud/HudCoinToss.h"
#include "Game/Hud/HudGauge.h"
#include "Game/Hud/HudImage.h"
#include "Game/Hud/HudIngameTutorial.h"
#include "Game/Hud/HudPulseIndicator.h"
#include "Game/Hud/HudRythmIndicator.h"
#include "Game/Hud/HudShootingInfo.h"
#include "Library/Debug/Debug.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuGauge.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Tests/Game/Hud/HudTestSupport.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleDisciplineHudMenus.h"
#include "Tools/SampleDisc/SampleHudMenus.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// The sample disc's biathlon and curling HUD menus added to a HUD, their elements built on
// the items the HUD finds by name.
class SampleDisciplineHudTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(SampleMenuTheme::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleDisciplineHudMenus::Write(disc.Root(), error)) << error;
        MenuItem::RegisterItemClass<MenuTransformer>();
        // The menus are laid out for the game's reference screen, drawn into 640 x 480.
        Align2d::SetReferenceScreen(1024.0f, 576.0f, 640.0f, 480.0f, Vector2(640.0f, 480.0f), Vector2(640.0f, 480.0f));
    }

    MenuItem* Item(const Hud& hud, const char* name) const { return hud.FindItemInMenus(String(name)); }
};

TEST_F(SampleDisciplineHudTest, TheBiathlonShowFunctionsFindEveryPartTheirElementsDrive) {
    Hud hud;
    hud.AddMenu(String(SampleDisciplineHudMenus::BIATHLON_MENU));
    const int warnings = Warnings();
    HudBalanceIndicator* const balance = hud.ShowBalanceIndicator(true);
    HudBullets* const bullets = hud.ShowBullets(true);
    HudPulseIndicator* const pulse = hud.ShowPulseIndicator(false);
    HudRythmIndicator* const rhythm = hud.ShowRythmIndicator(true);
    HudShootingInfo* const shooting = hud.ShowShootingInfo(true);
    HudIngameTutorial* const tutorial = hud.ShowIngameTutorial(true);
    EXPECT_EQ(Warnings(), warnings);
    EXPECT_EQ(balance->GetItem(), Item(hud, "BalanceIndicator"));
    EXPECT_TRUE(IsShown(bullets->GetItem()));
    EXPECT_FALSE(IsShown(pulse->GetItem()));
    EXPECT_EQ(shooting->GetItem(), Item(hud, "ShootingInfo"));
    ASSERT_NE(rhythm->transformer, nullptr);
    // The indicator's own transformer holds both dials; each dial turns its own marker.
    EXPECT_EQ(rhythm->transformer->GetChildCount(), 2u);
    EXPECT_NE(rhythm->makerTranformer[0], rhythm->transformer);
    EXPECT_NE(rhythm->makerTranformer[0], rhythm->makerTranformer[1]);
    for (const MenuImage* image : bullets->images) {
        EXPECT_EQ(image->GetFrameCount(), 3);
    }
    // Every slide has its picture and starts hidden.
    for (const MenuImage* slide : tutorial->slideImages) {
        ASSERT_NE(slide, nullptr);
        EXPECT_NE(slide->GetTexture(), nullptr);
        EXPECT_FALSE(IsShown(slide));
    }
}

// Where an item lands on the screen, its anchor applied.
FRect Placed(const MenuItem& item) { return item.alignment.Apply(item.rect.rect); }

bool Overlap(const FRect& a, const FRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The chase camera keeps the skier in the middle of the picture: the tutorial's slides stay
// left of him, on a narrow screen and on a wide one, and clear of the race timer, the player
// panel and the biathlon's own dials.
TEST_F(SampleDisciplineHudTest, TheTutorialSlidesLeaveTheSkierAndTheOtherDisplaysFree) {
    std::string error;
    ASSERT_TRUE(SampleHudMenus::Write(disc.Root(), error)) << error;
    Hud hud;
    hud.AddMenu(String(SampleDisciplineHudMenus::BIATHLON_MENU));
    const MenuItem* const tutorial = Item(hud, "IngameTutorial");
    ASSERT_NE(tutorial, nullptr);
    for (const Vector2& screen : {Vector2(640.0f, 480.0f), Vector2(854.0f, 480.0f)}) {
        Align2d::SetReferenceScreen(1024.0f, 576.0f, screen.x, screen.y, screen, screen);
        const FRect box = Placed(*tutorial);
        EXPECT_GT(box.width, 0.0f);
        EXPECT_GE(box.x, 0.0f) << screen.x;
        EXPECT_LE(box.x + box.width, 0.42f * screen.x) << screen.x;
        for (const char* name : {"Timer", "PlayerHud", "PulseIndicator", "Bullets", "BalanceIndicator", "RythmIndicator"}) {
            const MenuItem* const other = Item(hud, name);
            ASSERT_NE(other, nullptr) << name;
            EXPECT_FALSE(Overlap(box, Placed(*other))) << name << " at " << screen.x;
        }
    }
}

// The chase camera keeps the freestyle rider in the middle of the picture, from the in-run's
// snow up to the top of the jump (the middle fifth across, down from a little above the
// picture's middle to three quarters down): the prewind pad, the trick's line and the arc of its score bar under it stay
// clear of the rider, of each other and of the time and player panels, on a narrow screen and
// on wide ones.
TEST_F(SampleDisciplineHudTest, TheFreestylesPadAndTrickLineLeaveTheRiderAndThePanelsFree) {
    std::string error;
    ASSERT_TRUE(SampleHudMenus::Write(disc.Root(), error)) << error;
    Hud hud;
    const MenuItem* const pad = Item(hud, "Prewind");
    const MenuItem* const line = Item(hud, "TrickStatus");
    ASSERT_TRUE(pad != nullptr && line != nullptr);
    const MenuItem* const ring = line->GetChild("FreeStyleBg");
    ASSERT_NE(ring, nullptr);
    for (const Vector2& screen : {Vector2(640.0f, 480.0f), Vector2(854.0f, 480.0f)}) {
        Align2d::SetReferenceScreen(1024.0f, 576.0f, screen.x, screen.y, screen, screen);
        const FRect rider(0.4f * screen.x, 0.42f * screen.y, 0.2f * screen.x, 0.33f * screen.y);
        const FRect padBox = Placed(*pad);
        const FRect lineBox = Placed(*line);
        // The ring hangs from the line; its arc is the bottom of its box.
        const FRect ringBox = Placed(*ring);
        EXPECT_LE(lineBox.y + ringBox.y + ringBox.height, rider.y) << "the score bar over the rider at " << screen.x;
        EXPECT_FALSE(Overlap(padBox, rider)) << screen.x;
        EXPECT_FALSE(Overlap(lineBox, rider)) << screen.x;
        EXPECT_FALSE(Overlap(padBox, lineBox)) << screen.x;
        for (const char* name : {"Timer", "PlayerHud"}) {
            const MenuItem* const other = Item(hud, name);
            ASSERT_NE(other, nullptr) << name;
            EXPECT_FALSE(Overlap(padBox, Placed(*other))) << "the pad over " << name << " at " << screen.x;
            EXPECT_FALSE(Overlap(lineBox, Placed(*other))) << "the line over " << name << " at " << screen.x;
        }
    }
}

// The biathlon's dials and rounds lie beside the race displays the skier shares with the
// slope races (the timer, the player panel, the course map) and beside the tutorial, on a
// narrow screen and on a wide one; none of its own dials covers another, but for the balance
// dial, which takes the rhythm dials' place downhill (the skier shows one or the other).
TEST_F(SampleDisciplineHudTest, TheBiathlonDisplaysLeaveTheRaceDisplaysAndEachOtherFree) {
    std::string error;
    ASSERT_TRUE(SampleHudMenus::Write(disc.Root(), error)) << error;
    Hud hud;
    hud.AddMenu(String(SampleDisciplineHudMenus::BIATHLON_MENU));
    const char* const own[] = {"PulseIndicator", "Bullets", "BalanceIndicator", "RythmIndicator"};
    const char* const shared[] = {"Timer", "PlayerHud", "Map", "IngameTutorial"};
    for (const Vector2& screen : {Vector2(640.0f, 480.0f), Vector2(854.0f, 480.0f)}) {
        Align2d::SetReferenceScreen(1024.0f, 576.0f, screen.x, screen.y, screen, screen);
        for (std::size_t i = 0; i < std::size(own); ++i) {
            const MenuItem* const dial = Item(hud, own[i]);
            ASSERT_NE(dial, nullptr) << own[i];
            const FRect box = Placed(*dial);
            EXPECT_GE(box.x, 0.0f) << own[i] << " at " << screen.x;
            EXPECT_LE(box.x + box.width, screen.x) << own[i] << " at " << screen.x;
            EXPECT_LE(box.y + box.height, screen.y) << own[i] << " at " << screen.x;
            for (const char* name : shared) {
                const MenuItem* const other = Item(hud, name);
                ASSERT_NE(other, nullptr) << name;
                EXPECT_FALSE(Overlap(box, Placed(*other))) << own[i] << " over " << name << " at " << screen.x;
            }
            for (std::size_t j = i + 1; j < std::size(own); ++j) {
                const bool takingTurns = std::string(own[i]) == "BalanceIndicator" && std::string(own[j]) == "RythmIndicator";
                EXPECT_TRUE(takingTurns || !Overlap(box, Placed(*Item(hud, own[j])))) << own[i] << " over " << own[j] << " at " << screen.x;
            }
        }
    }
}

TEST_F(SampleDisciplineHudTest, TheCurlingElementsFindEveryPartTheyDrive) {
    Hud hud;
    hud.AddMenu(String(SampleDisciplineHudMenus::CURLING_MENU));
    const int warnings = Warnings();
    HudCoinToss toss(Item(hud, "CoinToss"), "CoinToss", false);
    HudGauge swing(Item(hud, "CurlingGauge"), "CurlingGauge", false);
    HudGauge sweep(Item(hud, "CurlingGauge2"), "CurlingGauge2", false);
    HudImage image(Item(hud, "SwingImage"), "SwingImage", false);
    EXPECT_EQ(Warnings(), warnings);
    ASSERT_NE(toss.image, nullptr);
    // The coin reaches both decided frames.
    EXPECT_GT(toss.image->GetFrameCount(), int(HudCoinToss::FINISH_RED));
    for (const char* text : {"StartTeamText", "TeamRedText", "TeamBlueText", "TeamRedPlayer1", "TeamRedPlayer2",
                             "TeamBluePlayer1", "TeamBluePlayer2", "ContinueText"}) {
        EXPECT_NE(dynamic_cast<MenuText*>(Item(hud, text)), nullptr) << text;
    }
    ASSERT_NE(image.imageItem, nullptr);
    EXPECT_EQ(image.imageItem->GetFrameCount(), 3);
    swing.SetValue(0.4f);
    EXPECT_EQ(swing.menuGauge->GetValue(), 40);
}

TEST_F(SampleDisciplineHudTest, TheRhythmDialsLightTheirArcsAsTheRiderLeansTheRightOneMirrored) {
    Hud hud;
    hud.AddMenu(String(SampleDisciplineHudMenus::BIATHLON_MENU));
    HudRythmIndicator* const rhythm = hud.ShowRythmIndicator(true);
    ASSERT_NE(rhythm->leftCircle, nullptr);
    ASSERT_NE(rhythm->rightCircle, nullptr);
    rhythm->leftCircle->calculateScreenRect = true;
    rhythm->rightCircle->calculateScreenRect = true;
    // A point in the middle of a dial's lean arc (235° from the top, clockwise), on the screen.
    const auto arcPoint = [](const MenuItem* circle, bool mirrored) {
        const FRect& r = circle->screenRect;
        const float u = mirrored ? 0.828f : 0.172f;
        return Vector2(r.x + u * r.width, r.y + 0.729f * r.height);
    };
    const auto lit = [this](const Vector2& point) {
        const Rgb pixel = Pixel(int(point.x), int(point.y));
        return pixel.g > 150 && pixel.b > 150 && pixel.r < 180;
    };
    struct Case {
        float lean;
        bool left, right;
    };
    const Case cases[] = {{0.0f, false, false}, {-1.0f, true, false}, {1.0f, false, true}};
    for (const Case& c : cases) {
        rhythm->lean = c.lean;
        hud.Update(0.0f);
        ClearEfb({0, 0, 255, 255});
        DrawFrame(hud);
        EXPECT_EQ(lit(arcPoint(rhythm->leftCircle, false)), c.left) << c.lean;
        EXPECT_EQ(lit(arcPoint(rhythm->rightCircle, true)), c.right) << c.lean;
    }
}

}  // namespace
