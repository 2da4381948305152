/*
 * Checks the Cursors singleton: which of its four Cursor objects is active and drawn, how each
 * cursor fades, and when rendering is skipped or a remote's pointing is enabled. The fixture
 * writes a cursor texture, registers scripted input pointing remote 0 at (100, 100), then calls
 * Init. Cursors::Instance is shared by every test, so TearDown calls Exit and resets each flag and
 * condition a test may change. DrawCursors runs Update, clears the frame to blue, renders and
 * syncs, and the tests then read pixels back.
 */
#include "Library/Menu/Cursor.h"
#include "Library/Menu/Cursors.h"

#include "Library/PopupMessage/PopupMessage.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"

namespace {

using menutest::ScriptedInput;
using menutest::WidgetDrawTest;

// Globals, because the covering and pointing conditions are plain function pointers without
// context; TearDown resets both.
bool coveringFlag = false;
bool homeMenuOpen = false;
bool Covering() {
    return coveringFlag;
}
bool HomeMenu() {
    return homeMenuOpen;
}

// The four cursors with a white 20 x 20 cursor texture, remote 0 pointing at (100, 100).
class CursorsTest : public WidgetDrawTest {
protected:
    void SetUp() override {
        WidgetDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Written before Init, so each cursor gets a texture.
        Put("common/Menu/Textures/cursor.tga", Tga(Solid(20, 20, WHITE), 20, 20));
        input.Point(100.0f, 100.0f);
        InputController::Instance()->RegisterInputMapper(&input);
        cursors->Init();
    }
    void TearDown() override {
        cursors->Exit();
        cursors->showCursors = true;
        cursors->forceWiiUpdate = false;
        cursors->RemoveCoveringCondition(&Covering);
        cursors->SetPointingCondition(nullptr);
        coveringFlag = false;
        homeMenuOpen = false;
        PopupMessage::popupMessageShown = false;
        InputController::Instance()->UnregisterInputMapper(&input);
        WidgetDrawTest::TearDown();
    }

    void DrawCursors() {
        cursors->Update(0.0f);
        ClearEfb({0, 0, 255, 255});
        cursors->Render();
        GraphicsManager::Instance()->Sync();
    }

    std::vector<bool> Pointing() const {
        std::vector<bool> pointing;
        for (int i = 0; i < Cursors::CURSOR_COUNT; ++i) {
            pointing.push_back(cursors->IsPointingEnabled(i));
        }
        return pointing;
    }

    Cursors* const cursors = Cursors::Instance();
    ScriptedInput input;
};

TEST_F(CursorsTest, AfterStartTheFirstCursorIsActiveAndOpaqueAndOnlyItsRemotePoints) {
    for (int i = 0; i < Cursors::CURSOR_COUNT; ++i) {
        EXPECT_EQ(cursors->GetCursor(i)->active, i == 0) << i;
        EXPECT_EQ(cursors->GetCursor(i)->fadeValue, i == 0 ? 1.0f : 0.0f) << i;
        EXPECT_NE(cursors->GetCursor(i)->texture, nullptr);
    }
    // Indexes outside 0 to 3 give nullptr.
    EXPECT_EQ(cursors->GetCursor(4), nullptr);
    EXPECT_EQ(cursors->GetCursor(-1), nullptr);
    DrawCursors();
    EXPECT_EQ(Pointing(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(CursorsTest, TheCursorIsDrawnAtSeventyPercentOfItsTextureFromThePointer) {
    // At 70% the 20-pixel texture spans 14 pixels from the pointer, so (112, 112) is inside, while
    // 116 on either axis, or 98 before it, is outside.
    DrawCursors();
    EXPECT_EQ(cursors->GetCursor(0)->position.x, 100.0f);
    ExpectPixel(101, 101, {255, 255, 255});
    ExpectPixel(112, 112, {255, 255, 255});
    ExpectPixel(116, 108, BLUE_BACKGROUND);
    ExpectPixel(108, 116, BLUE_BACKGROUND);
    ExpectPixel(98, 101, BLUE_BACKGROUND);
}

TEST_F(CursorsTest, OnlyTheActiveCursorIsSeenAndNoneWithoutAnActiveOne) {
    cursors->ShowCursor(1, true, 0.0f);
    cursors->GetCursor(1)->position = Vector2(300.0f, 300.0f);
    input.values[Cursor::ACTION_POINTER_X] = 100.0f;
    // -1 and 7 leave no cursor active, so GetActiveCursor reports -1; in every case (105, 105)
    // stays blue, because cursor 0 there is not active.
    for (int active : {-1, 1, 7}) {
        cursors->SetActiveCursor(active);
        EXPECT_EQ(cursors->GetActiveCursor(), active == 1 ? 1 : -1) << active;
        for (int i = 0; i < Cursors::CURSOR_COUNT; ++i) {
            EXPECT_EQ(cursors->GetCursor(i)->active, i == active) << active << " " << i;
        }
        DrawCursors();
        ExpectPixel(105, 105, BLUE_BACKGROUND);
        // The shown cursors' remotes still point.
        EXPECT_EQ(Pointing(), (std::vector<bool>{true, true, false, false})) << active;
    }
}

TEST_F(CursorsTest, FadesRunFromTheCurrentOpacityAndReverseSmoothly) {
    Cursor* const cursor = cursors->GetCursor(0);
    // Fading out over 0.5 s moves 2 per second, so 0.2 s takes 1.0 to 0.6.
    cursor->FadeCursorOut(0.5f);
    cursor->Update(0.2f);
    EXPECT_NEAR(cursor->fadeValue, 0.6f, 1e-5f);
    // Fading in starts from 0.6 at the same rate, so two 0.1 s steps reach 0.8, then 1.0, where
    // the cursor returns to READY.
    cursor->FadeCursorIn(0.5f);
    EXPECT_EQ(cursor->state, Cursor::STATE_FADE_IN);
    cursor->Update(0.1f);
    EXPECT_NEAR(cursor->fadeValue, 0.8f, 1e-5f);
    cursor->Update(0.1f);
    EXPECT_NEAR(cursor->fadeValue, 1.0f, 1e-5f);
    EXPECT_EQ(cursor->state, Cursor::STATE_READY);
    // Already there: nothing changes, the state neither.
    cursor->FadeCursorIn(0.5f);
    EXPECT_EQ(cursor->state, Cursor::STATE_READY);
    cursor->FadeCursorOut(0.5f);
    cursor->Update(0.5f);
    EXPECT_EQ(cursor->fadeValue, 0.0f);
    EXPECT_EQ(cursor->state, Cursor::STATE_READY);
    cursor->FadeCursorOut(0.5f);
    EXPECT_EQ(cursor->state, Cursor::STATE_READY);
    // A time of 0 jumps.
    cursor->FadeCursorIn(0.0f);
    EXPECT_EQ(cursor->fadeValue, 1.0f);
}

TEST_F(CursorsTest, NothingIsDrawnUnderPopupsAndWhatTheProgramReportsCovering) {
    ASSERT_TRUE(cursors->AddCoveringCondition(&Covering));
    struct Case {
        bool popup;
        bool covering;
        bool home;
        bool force;
        bool showCursors;
        bool drawn;
        std::vector<bool> pointing;
    };
    const std::vector<bool> none = {false, false, false, false};
    const std::vector<bool> all = {true, true, true, true};
    const std::vector<bool> first = {true, false, false, false};
    // Columns are popup, covering, home, force, showCursors, drawn, pointing. A popup or the
    // covering condition stops drawing and all pointing. The home-menu pointing condition or
    // forceWiiUpdate makes every remote point anyway. Hiding the cursors stops drawing, and
    // pointing remains only under the home condition.
    const Case cases[] = {
        {false, false, false, false, true, true, first},  {true, false, false, false, true, false, none},
        {false, true, false, false, true, false, none},   {true, false, true, false, true, false, all},
        {false, true, false, true, true, false, all},     {false, false, true, false, false, false, all},
        {false, false, false, false, false, false, none},
    };
    cursors->SetPointingCondition(&HomeMenu);
    for (const Case& c : cases) {
        PopupMessage::popupMessageShown = c.popup;
        coveringFlag = c.covering;
        homeMenuOpen = c.home;
        cursors->forceWiiUpdate = c.force;
        cursors->ShowCursors(c.showCursors);
        EXPECT_EQ(cursors->SkipRender(), c.popup || c.covering);
        DrawCursors();
        ExpectPixel(105, 105, c.drawn ? Rgb{255, 255, 255} : BLUE_BACKGROUND);
        EXPECT_EQ(Pointing(), c.pointing) << c.popup << c.covering << c.home << c.force << c.showCursors;
    }
    // Once removed, the condition no longer counts, even while its flag is true.
    cursors->RemoveCoveringCondition(&Covering);
    coveringFlag = true;
    EXPECT_FALSE(cursors->SkipRender());
}

}  // namespace
