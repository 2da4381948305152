#include "Console/gx/GXRecorder.h"
#include "Game/Disciplines/Curling/CurlingDistanceText.h"
#include "Game/Disciplines/Curling/CurlingHud.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/GameStates/MenuTransformer.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Hud/MenuPlayerItem.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Tools/SampleDisc/SampleDiscFontsTest.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The HUD's messages on the sample disc's HUD menus, in the game's fonts and texts, drawn on the
// headless device for a 4:3 and a 16:9 picture of the television's height: what each message
// and each panel drew is read from the vertices the draw sent.
class SampleHudMessagesDrawn : public SampleDiscFontsTest {
protected:
    void SetUp() override {
        SampleDiscFontsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        savedScreen.Save();
        // The menus take the screen they are started on.
        UsePicture(false);
        Render2d::Instance()->Init();
        menus->Init();
        menus->enableSound = false;
        MenuItem::RegisterItemClass<MenuPlayerItem>();
        MenuItem::RegisterItemClass<MenuPortrait>();
        MenuItem::RegisterItemClass<MenuTransformer>();
        Cursors::Instance()->Init();
        MenuHelper::Instance()->Init();
    }

    void TearDown() override {
        if (!IsSkipped()) {
            GXRecorder::SetOn(false);
            GXRecorder::Clear();
            menus->UnloadAllMenus();
            menus->enableSound = true;
            menus->Exit();
            Cursors::Instance()->Exit();
            MenuHelper::Instance()->Exit();
            Render2d::Instance()->Exit();
            GraphicsManager::Instance()->Sync();
            savedScreen.Restore();
            Align2d::CalcSafeArea();
        }
        SampleDiscFontsTest::TearDown();
    }

    // Lays the HUD out for a 4:3 or a 16:9 picture and answers it, in frame-buffer pixels.
    static FRect UsePicture(bool wide) {
        const Vector2 picture(wide ? 854.0f : 640.0f, 480.0f);
        Align2d::SetReferenceScreen(1024.0f, 576.0f, picture.x, picture.y, picture, picture);
        Align2d::CalcSafeArea(picture, wide);
        return FRect(0.0f, 0.0f, picture.x, picture.y);
    }

    // A frame of the HUD's menus, which places every item (and notes where the panels that ask
    // for it were drawn): the manager updates the front menu, the HUD its others.
    void LayOut(Hud& hud) const {
        menus->Update(0.0f);
        hud.Update(0.0f);
        menus->Render();
        GraphicsManager::Instance()->Sync();
    }

    // The rectangle round every primitive the draw sent (in the picture's pixels, as the 2D
    // drawing sends them), leaving out those that cover no point apart; zero width when none.
    template <class Draw>
    static FRect Drawn(Draw draw) {
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        draw();
        GXRecorder::SetOn(false);
        std::vector<Vector2> primitive;
        bool any = false;
        Vector2 low;
        Vector2 high;
        for (std::size_t i = 0; i <= GXRecorder::Count(); ++i) {
            const bool ends = i == GXRecorder::Count() || GXRecorder::CallAt(i) == GXCall::Begin;
            if (ends && !primitive.empty()) {
                const bool spread = std::any_of(primitive.begin(), primitive.end(),
                                                [&primitive](const Vector2& p) { return !(p == primitive.front()); });
                for (const Vector2& p : primitive) {
                    if (spread) {
                        low = any ? Vector2(std::min(low.x, p.x), std::min(low.y, p.y)) : p;
                        high = any ? Vector2(std::max(high.x, p.x), std::max(high.y, p.y)) : p;
                        any = true;
                    }
                }
                primitive.clear();
            }
            if (i < GXRecorder::Count() && GXRecorder::CallAt(i) == GXCall::Position3f32) {
                const auto args = GXRecorder::ArgsAt(i);
                primitive.push_back(Vector2(args[0].Float(), args[1].Float()));
            }
        }
        GXRecorder::Clear();
        GraphicsManager::Instance()->Sync();
        return any ? FRect(low.x, low.y, high.x - low.x, high.y - low.y) : FRect();
    }

    // What a top-level item of a HUD menu draws, its children with it: the menu's own pass with
    // the item's shown siblings hidden for it.
    static FRect DrawnItem(Menu& menu, MenuItem& item) {
        MenuItem* const root = menu.GetRootItem();
        std::vector<MenuItem*> hidden;
        for (unsigned int i = 0; i < root->GetChildCount(); ++i) {
            MenuItem* const other = root->GetChild(i);
            if (other != &item && other->GetBoolState(MenuItem::STATE_VISIBLE)) {
                other->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
                hidden.push_back(other);
            }
        }
        const FRect box = Drawn([&menu] { menu.Render(); });
        for (MenuItem* other : hidden) {
            other->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
        }
        return box;
    }

    struct Shown {
        std::string name;
        FRect box;
        const MenuItem* item = nullptr;
    };

    // Every shown top-level item of the HUD's menus that draws something, by name.
    static std::vector<Shown> DrawnPanels(const Hud& hud) {
        std::vector<Shown> panels;
        for (Menu* menu : hud.GetMenus()) {
            MenuItem* const root = menu->GetRootItem();
            for (unsigned int i = 0; i < root->GetChildCount(); ++i) {
                MenuItem& item = *root->GetChild(i);
                if (!item.GetBoolState(MenuItem::STATE_VISIBLE)) {
                    continue;
                }
                const FRect box = DrawnItem(*menu, item);
                if (box.width > 0.0f) {
                    panels.push_back({item.GetName() != nullptr ? item.GetName() : "", box, &item});
                }
            }
        }
        return panels;
    }

    static std::string Describe(const FRect& r) {
        return std::to_string(r.x) + ", " + std::to_string(r.y) + " size " + std::to_string(r.width) + " x " +
               std::to_string(r.height);
    }

    static bool Overlap(const FRect& a, const FRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // The message lies inside the picture and clear of every other message and panel shown.
    static void ExpectReadable(const Shown& message, const std::vector<Shown>& others, const FRect& picture) {
        SCOPED_TRACE(message.name + " drawn at " + Describe(message.box));
        ASSERT_GT(message.box.width, 0.0f);
        EXPECT_GE(message.box.x, picture.x);
        EXPECT_GE(message.box.y, picture.y);
        EXPECT_LE(message.box.x + message.box.width, picture.x + picture.width);
        EXPECT_LE(message.box.y + message.box.height, picture.y + picture.height);
        for (const Shown& other : others) {
            if (other.name != message.name) {
                EXPECT_FALSE(Overlap(message.box, other.box)) << "over " << other.name << " at " << Describe(other.box);
            }
        }
    }

    MenuManager* const menus = MenuManager::Instance();
    menutest::SavedReferenceScreen savedScreen;
};

// A throw's judgement shows with the stone's distance, both at full opacity, while the side's
// stones, its gauge and portrait, the score, the camera hint and (in the computer's turn) the
// computer's text are shown: each of the two lies inside the picture, clear of the other and of
// every panel, for every judgement, in every language. Both were once drawn on the screen's
// middle line, one over the other.
TEST_F(SampleHudMessagesDrawn, CurlingsJudgementAndDistanceLieApartAndClearOfThePanels) {
    for (const bool wide : {false, true}) {
        const FRect picture = UsePicture(wide);
        for (int language = 0; language < 5; ++language) {
            UseLanguage(language);
            Hud hud;
            CurlingHud curling(&hud);
            curling.SetTeam(TEAM_A);
            curling.ShowScore(true);
            curling.ShowCamera(true);
            curling.ShowArrows(true);
            curling.ShowAiText(true);
            curling.ShowThrowImage(true);
            curling.SetThrowForce(1.0f);
            char distance[256];
            CurlingDistanceText::Write(distance, sizeof distance,
                                       TextManager::Instance()->GetText(CurlingState::TEXT_DISTANCE, 0), 38.88f);
            curling.SetDistanceText(distance, 3.0f);
            for (const int judgement :
                 {CurlingState::TEXT_HOG_LINE, CurlingState::TEXT_OUT_OF_PLAY, CurlingState::TEXT_BORDER}) {
                curling.SetRedText(String(TextManager::Instance()->GetText(judgement, 0)), 3.0f);
                LayOut(hud);
                const std::vector<Shown> shown = DrawnPanels(hud);
                SCOPED_TRACE(std::string(wide ? "16:9 " : "4:3 ") + SampleTexts::LANGUAGES[language] + " \"" +
                             curling.redText->GetValue().c_str() + "\" with \"" + distance + "\"");
                for (const HudText* message : {curling.redText, curling.distanceText}) {
                    const auto found = std::find_if(shown.begin(), shown.end(),
                                                    [message](const Shown& s) { return s.item == message->GetItem(); });
                    ASSERT_NE(found, shown.end()) << message->GetName().c_str() << " drew nothing";
                    ExpectReadable(*found, shown, picture);
                }
            }
        }
    }
}

// A split at a checkpoint, all along its flash (sliding out, at rest, sliding back), lies inside
// the picture and clear of the timer's panel and the player's panel, in every language. It once
// slid out from the screen's corner, under the timer's panel and cut by the screen's edge. (The
// course map is no panel: its square is see-through but for the course's line.)
TEST_F(SampleHudMessagesDrawn, ASplitLiesInsideThePictureAndClearOfThePanelsAllAlongItsFlash) {
    for (const bool wide : {false, true}) {
        const FRect picture = UsePicture(wide);
        for (int language = 0; language < 5; ++language) {
            UseLanguage(language);
            Hud hud;
            HudTimer* const timer = hud.ShowTimer(true);
            hud.ShowPlayerHud(true);
            timer->SetTime(83.45f);
            LayOut(hud);
            const std::vector<Shown> panels = DrawnPanels(hud);
            ASSERT_EQ(panels.size(), 2u);
            for (const HudTimer::TriggerType type :
                 {HudTimer::TRIGGER_NEUTRAL, HudTimer::TRIGGER_POSITIVE, HudTimer::TRIGGER_NEGATIVE}) {
                timer->TriggerCheckPoint(type);
                for (int step = 0; timer->IsCheckPointDisplayed(); ++step) {
                    Vector2 at;
                    float scale = 0.0f;
                    float alpha = 0.0f;
                    timer->GetCheckPointLook(at, scale, alpha);
                    SCOPED_TRACE(std::string(wide ? "16:9 " : "4:3 ") + SampleTexts::LANGUAGES[language] + " \"" +
                                 timer->GetCheckPointTime().c_str() + "\" at " +
                                 std::to_string(timer->GetCheckPointTimer()) + " s");
                    // Drawn once it shows at all.
                    if (alpha > 0.0f) {
                        ExpectReadable({"split", Drawn([timer] { timer->Render2d(); })}, panels, picture);
                    }
                    timer->Update(0.05f);
                    ASSERT_LT(step, 200);
                }
            }
        }
    }
}

}  // namespace
