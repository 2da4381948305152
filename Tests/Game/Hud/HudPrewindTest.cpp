/*
 * Checks the prewind selector against a hand-built "gamehud" menu; the selector moves a dot within
 * a panel and locks it onto one of four spots. The fixture gives the panel its dot and, for each
 * spot, a background, a highlight and a target picture, and the selector takes the spot centres
 * and the dot's movement bounds from them. Tests call SetBalanceBoardActive(true) to centre the
 * dot, then move it with MovePosition steps or SetRelativePosition leans. They read back
 * currentPosition, currentPrewind, the pictures' visibility and the menu's selected item. The
 * dot's rect follows currentPosition, offset by half the dot's size, and a locked spot ignores
 * further moves until Reset.
 */
#include "Game/Hud/HudPrewind.h"

#include "Library/Debug/Debug.h"
#include "Library/Math/Random.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The "Prewind" item of "gamehud": 200 x 100 units, a dot of 20 x 20 and the four spots'
// pictures (10 x 10) centred at (30, 30), (170, 30), (30, 70) and (170, 70). The dot moves
// with its centre inside (10, 10) .. (190, 90).
class HudPrewindTest : public menutest::MenuTest {
protected:
    // Spot centres, indexed as in the numbered picture names.
    static constexpr float SPOTS[4][2] = {{30, 30}, {170, 30}, {30, 70}, {170, 70}};

    void SetUp() override {
        MenuTest::SetUp();
        hud = MakeMenu("gamehud");
        prewind = AddItem("Prewind", FRect(0, 0, 200, 100), hud->GetRootItem());
        dot = AddItem("PrewindDot", FRect(0, 0, 20, 20), prewind);
        // Thirteen children in all: the dot plus three pictures for each of the four spots.
        for (int i = 0; i < 4; ++i) {
            const FRect spot(SPOTS[i][0] - 5.0f, SPOTS[i][1] - 5.0f, 10.0f, 10.0f);
            for (const char* kind : {"PrewindBgDot", "PrewindHighlightDot", "PrewindTargetDot"}) {
                AddItem((std::string(kind) + std::to_string(i)).c_str(), spot, prewind);
            }
        }
    }

    // Items are made selectable as well as visible, so the menu can select a spot's highlight or
    // target picture.
    MenuItem* AddItem(const char* name, const FRect& rect, MenuItem* parent) {
        MenuItem* const item = new MenuItem();
        item->SetName(name);
        item->SetMenu(hud);
        item->rect.rect = rect;
        item->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
        item->SetBoolState(MenuItem::STATE_SELECTABLE, true, false);
        parent->AddChild(item);
        return item;
    }

    bool Shown(const std::string& name) const { return prewind->GetChild(name.c_str())->GetBoolState(MenuItem::STATE_VISIBLE); }
    static std::string Name(const char* kind, int i) { return kind + std::to_string(i); }
    MenuItem* Child(const std::string& name) const { return prewind->GetChild(name.c_str()); }

    // The dot's centre as the menu places it.
    Vector2 DotCentre() const { return Vector2(dot->rect.rect.x + 10.0f, dot->rect.rect.y + 10.0f); }

    // From the middle (the balance board's start) straight to the point, in one step.
    static void MoveTo(HudPrewind& selector, const Vector2& point) {
        // One step whose size is the point minus the current position, so the dot lands on the
        // point unless clamping or a lock intervenes.
        selector.MovePosition(point.x - selector.currentPosition.x, point.y - selector.currentPosition.y);
    }

    Menu* hud = nullptr;
    MenuItem* prewind = nullptr;
    MenuItem* dot = nullptr;
};

TEST_F(HudPrewindTest, TheDotStartsOnADiagonalOrWithTheBoardInTheMiddle) {
    HudPrewind selector(prewind, "Prewind", false);
    // The anchor is half the dot's 20 units, the bounds are 200 - 20 by 100 - 20, and the offsets
    // are the spot pictures' centres.
    EXPECT_EQ(selector.dotAnchor.x, 10.0f);
    EXPECT_EQ(selector.bounds.x, 180.0f);
    EXPECT_EQ(selector.bounds.y, 80.0f);
    EXPECT_EQ(selector.prewindOffsets[3].x, 170.0f);
    EXPECT_EQ(selector.prewindOffsets[3].y, 70.0f);
    int onFalling = 0;
    int onRising = 0;
    // Reset picks its start at random, so 40 rounds are expected to hit both diagonals.
    for (int round = 0; round < 40; ++round) {
        selector.Reset();
        const Vector2 p = selector.currentPosition;
        ASSERT_GE(p.x, 10.0f);
        ASSERT_LE(p.x, 190.0f);
        // (10, 10) to (190, 90), or (190, 10) to (10, 90).
        const float falling = (p.y - 10.0f) * 180.0f - (p.x - 10.0f) * 80.0f;
        // The other diagonal, from (190, 10) to (10, 90): for (10, 90) it is 80 * 180 - 180 * 80 =
        // 0.
        const float rising = (p.y - 10.0f) * 180.0f + (p.x - 190.0f) * 80.0f;
        ASSERT_TRUE(std::fabs(falling) < 0.01f || std::fabs(rising) < 0.01f) << p.x << ", " << p.y;
        (std::fabs(falling) < 0.01f ? onFalling : onRising)++;
        EXPECT_NEAR(DotCentre().x, p.x, 1e-4f);
        EXPECT_NEAR(DotCentre().y, p.y, 1e-4f);
    }
    EXPECT_GT(onFalling, 0);
    EXPECT_GT(onRising, 0);
    // With the board active the dot starts at the centre of its area, (100, 50).
    selector.SetBalanceBoardActive(true);
    EXPECT_EQ(selector.currentPosition.x, 100.0f);
    EXPECT_EQ(selector.currentPosition.y, 50.0f);
}

TEST_F(HudPrewindTest, ResetShowsThePlainSpotsAndTheDotAndClearsTheSelection) {
    HudPrewind selector(prewind, "Prewind", false);
    // Setting a target shows that spot's target picture.
    selector.SetTarget(1);
    EXPECT_TRUE(Shown(Name("PrewindTargetDot", 1)));
    selector.SetBalanceBoardActive(true);
    MoveTo(selector, Vector2(30, 30));
    ASSERT_EQ(selector.currentPrewind, 0);
    ASSERT_NE(hud->GetSelectedItem(), nullptr);
    // Reset must also drop the menu selection that the lock made.
    selector.Reset();
    EXPECT_EQ(selector.currentPrewind, -1);
    EXPECT_EQ(selector.targetPrewind, -1);
    EXPECT_EQ(hud->GetSelectedItem(), nullptr);
    EXPECT_TRUE(dot->GetBoolState(MenuItem::STATE_VISIBLE));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown(Name("PrewindBgDot", i)));
        EXPECT_FALSE(Shown(Name("PrewindHighlightDot", i)));
        EXPECT_FALSE(Shown(Name("PrewindTargetDot", i)));
    }
}

TEST_F(HudPrewindTest, ASpotLocksOnlyCloserThanTheRootOfForty) {
    HudPrewind selector(prewind, "Prewind", false);
    selector.SetTarget(2);
    selector.SetBalanceBoardActive(true);
    // 6 and 2 away: exactly the root of 40.
    MoveTo(selector, Vector2(36, 32));
    // Locking needs a distance strictly below the root of 40, so this point stays unlocked.
    EXPECT_EQ(selector.currentPrewind, -1);
    EXPECT_NEAR(DotCentre().x, 36.0f, 1e-4f);
    // 5.99² + 2² = 39.88 is below 40, so the dot locks, snaps to the spot's centre and is itself
    // hidden.
    selector.MovePosition(-0.01f, 0.0f);
    EXPECT_EQ(selector.currentPrewind, 0);
    EXPECT_EQ(selector.currentPosition.x, 30.0f);
    EXPECT_EQ(selector.currentPosition.y, 30.0f);
    EXPECT_FALSE(dot->GetBoolState(MenuItem::STATE_VISIBLE));
    // Not the target: its highlight shows and is selected, the target's mark goes.
    EXPECT_TRUE(Shown(Name("PrewindHighlightDot", 0)));
    EXPECT_EQ(hud->GetSelectedItem(), Child(Name("PrewindHighlightDot", 0)));
    EXPECT_FALSE(Shown(Name("PrewindTargetDot", 2)));
}

TEST_F(HudPrewindTest, ReachingTheTargetSelectsItsMark) {
    HudPrewind selector(prewind, "Prewind", false);
    selector.SetBalanceBoardActive(true);
    selector.SetTarget(3);
    // (169, 71) is the root of 2 away from spot 3, which is the target.
    MoveTo(selector, Vector2(169, 71));
    EXPECT_EQ(selector.currentPrewind, 3);
    EXPECT_EQ(hud->GetSelectedItem(), Child(Name("PrewindTargetDot", 3)));
    EXPECT_FALSE(Shown(Name("PrewindHighlightDot", 3)));
    EXPECT_TRUE(Shown(Name("PrewindTargetDot", 3)));
}

TEST_F(HudPrewindTest, TheDotStaysInsideItsAreaAndALockedSpotIgnoresMoves) {
    HudPrewind selector(prewind, "Prewind", false);
    selector.SetBalanceBoardActive(true);
    // x clamps to 190, the area's right limit, so the dot's rect starts at 190 - 10 = 180.
    selector.MovePosition(500.0f, 0.0f);
    EXPECT_EQ(selector.currentPosition.x, 190.0f);
    EXPECT_EQ(dot->rect.rect.x, 180.0f);
    // y clamps to 10 and the rect's top to 0.
    selector.MovePosition(0.0f, -500.0f);
    EXPECT_EQ(selector.currentPosition.y, 10.0f);
    EXPECT_EQ(dot->rect.rect.y, 0.0f);
    // No step, no clamping either.
    selector.currentPosition = Vector2(-50.0f, 300.0f);
    selector.MovePosition(0.0f, 0.0f);
    EXPECT_EQ(selector.currentPosition.x, -50.0f);
    EXPECT_EQ(selector.currentPosition.y, 300.0f);

    // Recentres the dot at (100, 50), so MoveTo reaches the spot from a known place.
    selector.SetBalanceBoardActive(true);
    MoveTo(selector, Vector2(170, 30));
    ASSERT_EQ(selector.currentPrewind, 1);
    // With spot 1 locked, neither a step nor a lean moves the dot.
    selector.MovePosition(-100.0f, 10.0f);
    selector.SetRelativePosition(-1.0f, 1.0f);
    EXPECT_EQ(selector.currentPrewind, 1);
    EXPECT_EQ(selector.currentPosition.x, 170.0f);
    EXPECT_EQ(selector.currentPosition.y, 30.0f);
}

TEST_F(HudPrewindTest, TheBoardDrawsTheDotPartWayTowardsItsLean) {
    HudPrewind selector(prewind, "Prewind", false);
    selector.SetBalanceBoardActive(true);
    // Full lean right and up: the goal is the area's right edge, half its height up.
    selector.SetRelativePosition(1.0f, -1.0f);
    // Each lean moves the dot 0.07 of the way from its position to the goal: 0.07 * (190 - 100)
    // across and 0.07 * (10 - 50) down.
    EXPECT_NEAR(selector.currentPosition.x, 100.0f + 0.07f * 90.0f, 1e-4f);
    EXPECT_NEAR(selector.currentPosition.y, 50.0f - 0.07f * 40.0f, 1e-4f);
    // Leaning towards (172, 70), two units beside the spot at (170, 70), the dot gets there.
    for (int i = 0; i < 200 && selector.currentPrewind < 0; ++i) {
        // Lean (0.8, 0.5) aims at 100 + 0.8 * 90 = 172 and 50 + 0.5 * 40 = 70. Each call closes 7%
        // of the gap until the distance to (170, 70) drops below the root of 40.
        selector.SetRelativePosition(0.8f, 0.5f);
    }
    EXPECT_EQ(selector.currentPrewind, 3);
}

TEST_F(HudPrewindTest, ASelectorWithoutItsPicturesOrTargetStaysInert) {
    // A spot reached before any target was set hides no target mark.
    {
        HudPrewind selector(prewind, "Prewind", false);
        selector.SetBalanceBoardActive(true);
        MoveTo(selector, Vector2(30, 70));
        EXPECT_EQ(selector.currentPrewind, 2);
        // An out-of-range target and -1 are set after the lock, with no target picture yet hidden;
        // both calls must pass.
        selector.SetTarget(7);
        selector.SetTarget(-1);
    }
    MenuItem* const bare = AddItem("Bare", FRect(0, 0, 100, 100), hud->GetRootItem());
    const int warnings = Debug::Instance()->GetWarningCount();
    HudPrewind selector(bare, "Prewind", false);
    // One warning for each of the 13 missing children.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 13);
    selector.SetTarget(0);
    selector.SetBalanceBoardActive(true);
    // No spot to reach, not even a phantom one at the corner.
    for (const Vector2& step : {Vector2(-100, -100), Vector2(3, 3), Vector2(50, 50)}) {
        // The first step clamps the dot to the corner (10, 10), where no spot lies.
        selector.MovePosition(step.x, step.y);
        EXPECT_EQ(selector.currentPrewind, -1);
    }
    selector.Reset();
}

}  // namespace
