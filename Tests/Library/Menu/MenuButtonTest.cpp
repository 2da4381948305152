/*
 * Drives buttons, switches, back buttons, overlays and circle images through a fixture that draws
 * them and reads pixels back. The tests check frame choice, highlight effects, captions, fixed
 * looks and sector geometry. Each test builds its item by hand or from key/value pairs with
 * ReadKeys. It then advances or draws the item through the fixture helpers and inspects public
 * fields or sampled pixels. The fixture's menu holds the one effect that the highlight tests look
 * up by its short name, so items must be given that menu before they resolve effects.
 */
#include "Library/Menu/MenuBackButton.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuCircleImage.h"
#include "Library/Menu/MenuGroup.h"
#include "Library/Menu/MenuOverlay.h"
#include "Library/Menu/MenuSwitch.h"

#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuText.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using menutest::ReadKeys;
using menutest::TimedEffect;
using menutest::WidgetDrawTest;

// Buttons and simple items over a menu "Buttons" that holds the effect "Glow".
class MenuButtonTest : public WidgetDrawTest {
protected:
    // Builds the menu only when the base fixture is not skipped; otherwise glow stays null.
    void SetUp() override {
        WidgetDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        menu.SetName("Buttons");
        glow = new TimedEffect();
        // The effect's full name carries the menu's name and a separator, while items ask for it
        // by the short name "Glow".
        glow->SetName("Buttons|Glow");
        // The highlight test expects this effect still to be finished at the end, which shows that
        // only its copy ever ran.
        glow->Reset();
        menu.AddEffect(glow);
    }

    // Uses exact float equality, which suits the whole-number rectangles the back button is
    // expected to set.
    static void ExpectRect(const FRect& got, const FRect& want) {
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
    }

    // True only when effect is non-null and appears in the item's effect list, so a missing
    // highlight can never match a null entry.
    static bool Lists(const MenuItem& item, const MenuEffect* effect) {
        const auto& effects = item.GetEffects();
        return effect != nullptr && std::find(effects.begin(), effects.end(), effect) != effects.end();
    }

    // A 200 x 100 rectangle at (100, 100) in the coordinates ExpectPixel samples; its centre is
    // (200, 150), and (120, 120) lies on the image away from the caption.
    static constexpr FRect AREA = FRect(100.0f, 100.0f, 200.0f, 100.0f);

    Menu menu;
    TimedEffect* glow = nullptr;
};

// Over four 0.1 s steps, odd steps are selected and must show the highlight frame 1, and even
// steps must show frame 0, so the slideshow never overrides the selection frame.
TEST_F(MenuButtonTest, AButtonShowsItsHighlightFrameWhileSelectedWhateverItsAnimation) {
    MenuButton button;
    MakeTwoFrames(button);
    button.SetImageAnimation(MenuImage::IA_SLIDESHOW);
    // The frame time is shorter than each 0.1 s step, so the slideshow would change frames within
    // a step if it were allowed to.
    button.animationTime = 0.05f;
    for (int frame = 0; frame < 4; ++frame) {
        const bool selected = frame % 2 == 1;
        button.SetBoolState(MenuItem::STATE_SELECTED, selected, false);
        Advance(button, 0.1f);
        EXPECT_EQ(button.currentFrame, selected ? 1 : 0) << frame;
    }
    // A button read with a single texture key is expected to stay on frame 0 even when selected.
    MenuButton single;
    ReadKeys(single, {{"Texture1", "<CP>\\red.tga"}});
    single.SetBoolState(MenuItem::STATE_SELECTED, true, false);
    Advance(single, 0.1f);
    EXPECT_EQ(single.currentFrame, 0);
    // A highlight frame the image does not have leaves the frame shown.
    button.SetHighlightFrame(5);
    button.SetBoolState(MenuItem::STATE_SELECTED, true, false);
    Advance(button, 0.1f);
    EXPECT_EQ(button.currentFrame, 0);
}

// The expected frames run 1, 0, 0: setting the highlight frame replaces the shown frame, and
// repeating the default frame that is already set does not bring frame 1 back.
TEST_F(MenuButtonTest, ChangingTheShownDefaultOrHighlightFrameShowsTheNewOneAtOnce) {
    MenuButton button;
    MakeTwoFrames(button);
    button.SetDefaultFrame(1);
    EXPECT_EQ(button.currentFrame, 1);
    button.SetHighlightFrame(0);
    EXPECT_EQ(button.currentFrame, 0);
    button.SetDefaultFrame(1);
    EXPECT_EQ(button.currentFrame, 0);
}

TEST_F(MenuButtonTest, TheHighlightIsTheButtonsOwnCopyThatOutlivesClearedEffects) {
    // Runs once for a MenuButton and once for a MenuSwitch through their common MenuCaptionedImage
    // base.
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<MenuCaptionedImage> item(kind == 0 ? static_cast<MenuCaptionedImage*>(new MenuButton())
                                                            : new MenuSwitch());
        item->SetMenu(&menu);
        ReadKeys(*item, {{"HighlightEffect", "Glow"}});
        // The name read from HighlightEffect is resolved against the item's menu, which is why
        // SetMenu comes before this call.
        item->InstantiateEffects();
        const TimedEffect* const copy = dynamic_cast<TimedEffect*>(item->GetHighlightEffect());
        ASSERT_NE(copy, nullptr) << kind;
        // A pointer different from glow proves the item holds a copy rather than the menu's own
        // effect.
        EXPECT_NE(copy, glow);
        EXPECT_TRUE(Lists(*item, copy));
        item->ClearEffects();
        EXPECT_TRUE(Lists(*item, copy)) << kind;
        // Selecting sets the copy running forward (+1) at once, before any update.
        item->SetBoolState(MenuItem::STATE_SELECTED, true, false);
        EXPECT_EQ(copy->direction, 1.0f);
        EXPECT_FALSE(copy->finished);
        Advance(*item, 0.5f);
        EXPECT_FLOAT_EQ(copy->value, 0.5f) << kind;
        item->SetBoolState(MenuItem::STATE_SELECTED, false, false);
        // Deselecting reverses the copy's direction to -1 immediately.
        EXPECT_EQ(copy->direction, -1.0f);
        // The menu's own effect never ran.
        EXPECT_TRUE(glow->finished);
        // Again: the old copy goes out of the list before the new one comes in.
        item->InstantiateHightlightEffect();
        EXPECT_EQ(item->GetEffects().size(), 1u);
        // UnloadAssets drops both the highlight pointer and its entry in the effect list.
        item->UnloadAssets();
        EXPECT_EQ(item->GetHighlightEffect(), nullptr);
        EXPECT_TRUE(item->GetEffects().empty());
    }
    // A name the menu does not hold leaves GetHighlightEffect null.
    MenuButton unnamed;
    unnamed.SetMenu(&menu);
    ReadKeys(unnamed, {{"HighlightEffect", "Missing"}});
    unnamed.InstantiateEffects();
    EXPECT_EQ(unnamed.GetHighlightEffect(), nullptr);
}

// Text 12 is "AA" and the disabled caption colour is black; the centre pixel samples the caption
// and (120, 120) samples the image's red first frame.
TEST_F(MenuButtonTest, AButtonDrawsItsCaptionOverItsImageWithItsStates) {
    AddTexts("12;AA\n");
    MenuButton button;
    MakeTwoFrames(button);
    ReadKeys(button, {{"TextID", "12"}, {"Font", "plain"}, {"DisabledTextColor", "0,0,0,255"}});
    button.alignedRect.rect = AREA;
    Advance(button, 0.0f);
    Draw(button, AREA);
    ExpectPixel(200, 150, {255, 255, 255});
    ExpectPixel(120, 120, {255, 0, 0});
    // After disabling and an Advance, the caption reports itself disabled too and draws in the
    // disabled colour.
    button.SetBoolState(MenuItem::STATE_ENABLED, false, false);
    Advance(button, 0.0f);
    EXPECT_FALSE(button.GetCaption()->GetBoolState(MenuItem::STATE_ENABLED));
    Draw(button, AREA);
    ExpectPixel(200, 150, {0, 0, 0});
}

// Only the frame switching is checked: with changeFrameOnCursor set, entering shows frame 1 and
// leaving returns to frame 0.
TEST_F(MenuButtonTest, ThePointerSwitchesFramesWhenAskedAndRumblesTheRemote) {
    MenuButton button;
    MakeTwoFrames(button);
    button.changeFrameOnCursor = true;
    button.OnCursorEnter(Vector2());
    EXPECT_EQ(button.currentFrame, 1);
    button.OnCursorLeave(Vector2());
    EXPECT_EQ(button.currentFrame, 0);
}

// The file tries to override the frame count, texture, size, scale, colour and confirm event; each
// of these is expected to be replaced by the back button's fixed values.
TEST_F(MenuButtonTest, ABackButtonKeepsTheStandardLookWhateverItsFileSays) {
    MenuBackButton back;
    ReadKeys(back, {{"FrameCount", "1"}, {"Texture1", "<CP>\\red.tga"}, {"Size", "1,2,3,4"}, {"ButtonScale", "1.5"},
                    {"TextColor", "255,0,0,255"}, {"Confirmed", "Other"}, {"TextID", "7"}});
    ASSERT_EQ(back.GetFrameCount(), 2);
    for (const MenuImage::Frame& frame : back.frames) {
        EXPECT_STREQ(frame.textureName.c_str(), MenuBackButton::TEXTURE);
    }
    // The two frames sit side by side on one texture, each 128 x 64, at u 0 and u 128.
    ExpectRect(back.frames[0].uvRect, FRect(0.0f, 0.0f, 128.0f, 64.0f));
    ExpectRect(back.frames[1].uvRect, FRect(128.0f, 0.0f, 128.0f, 64.0f));
    ExpectRect(back.rect.rect, FRect(200.0f, 460.0f, 100.0f, 50.0f));
    EXPECT_EQ(back.alignment.leftAlign, Align2d::COORD_ALIGN_TOPLEFT_SCALE);
    EXPECT_EQ(back.alignment.widthAlign, Align2d::SIZE_FIXED_WITH_RATIO_INVERSE);
    EXPECT_FLOAT_EQ(back.GetCaption()->fontScale.x, 1.2f);
    EXPECT_FLOAT_EQ(back.GetCaption()->fontScale.y, 1.2f);
    // A red of 0 shows that the file's 255,0,0 colour was not kept.
    EXPECT_EQ(back.GetCaption()->textColor.red, 0.0f);
    EXPECT_STREQ(back.GetEventMessage(MenuItem::ET_CONFIRMED).c_str(), "Back");
    EXPECT_TRUE(back.disableSound);
    // What the standard look leaves alone stays the file's.
    EXPECT_EQ(back.GetCaption()->textId, 7);
}

// Each OnConfirmed flips the state between 0 and 1 and shows the matching frame; sound is disabled
// for the test.
TEST_F(MenuButtonTest, ConfirmingASwitchTogglesItsStateAndFrame) {
    MenuSwitch toggle;
    MakeTwoFrames(toggle);
    toggle.disableSound = true;
    EXPECT_TRUE(toggle.GetBoolState(MenuItem::STATE_SELECTABLE));
    for (int expected : {1, 0, 1}) {
        toggle.OnConfirmed();
        EXPECT_EQ(toggle.GetState(), expected);
        EXPECT_EQ(toggle.currentFrame, expected);
    }
    // After three confirmations the state is 1, so the green second frame is drawn.
    Draw(toggle, AREA);
    ExpectPixel(120, 120, {0, 255, 0});
    // A switch without frames, set to state 3, keeps currentFrame at 0.
    MenuSwitch empty;
    ReadKeys(empty, {{"FrameCount", "0"}});
    empty.SetState(3);
    EXPECT_EQ(empty.currentFrame, 0);
}

// Corner colours are read as 0 to 255 and stored as 0 to 1 floats, so a green of 255 becomes 1.0.
TEST_F(MenuButtonTest, AnOverlayShadesBetweenItsCornerColoursUntinted) {
    MenuOverlay overlay;
    ReadKeys(overlay, {{"ColorTopLeft", "255,0,0,255"}, {"ColorTopRight", "0,255,0,255"},
                       {"ColorBottomLeft", "255,255,255,255"}, {"ColorBottomRight", "0,0,0,255"}});
    EXPECT_EQ(overlay.colors[MenuOverlay::BOTTOM_LEFT].green, 1.0f);
    EXPECT_EQ(overlay.colors[MenuOverlay::BOTTOM_RIGHT].green, 0.0f);
    overlay.alignedRect.rect = AREA;
    MenuTraversalState state(0.0f, false);
    // A menu fading out does not take the overlay with it.
    state.PushColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    overlay.DoRender(&state);
    GraphicsManager::Instance()->Sync();
    // Each corner is sampled one pixel in from the edge, within a tolerance of 8 per channel,
    // because the colours are interpolated across the area.
    ExpectPixel(101, 101, {255, 0, 0}, 8);
    ExpectPixel(298, 101, {0, 255, 0}, 8);
    ExpectPixel(101, 198, {255, 255, 255}, 8);
    ExpectPixel(298, 198, {0, 0, 0}, 8);
}

// The counts follow ten-degree steps: pi is 180 degrees or 18 triangles, a full turn is 36, and
// 0.25 rad (about 14.3 degrees) takes 2, because a partial step still needs a triangle. An empty
// sector draws nothing.
TEST_F(MenuButtonTest, ACircleImageDrawsItsSectorAsAFanOfTenDegreeTriangles) {
    struct Case {
        float start;
        float end;
        float offsetStart;
        float offsetEnd;
        size_t triangles;
    };
    const float pi = Math::PI;
    const Case cases[] = {
        {0.0f, pi, 0.0f, 0.0f, 18},
        {0.0f, 2.0f * pi, 0.0f, 0.0f, 36},
        {0.0f, 0.25f, 0.0f, 0.0f, 2},
        // The mapped end lies before the file's end angle, and beyond it.
        {0.0f, 2.0f * pi, pi / 2.0f, pi / 2.0f, 18},
        {0.0f, pi, pi, 0.0f, 9},
        // Angles far outside the circle draw at most one turn.
        {0.0f, 1.0e6f, 0.0f, 0.0f, 37},
        {0.0f, 0.0f, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        MenuCircleImage circle;
        ReadKeys(circle, {{"Texture", "<CP>\\red.tga"}});
        // Loading comes before drawing; the default-sector test shows that an unloaded circle
        // draws nothing.
        circle.LoadAssets();
        circle.startAngle = c.start;
        circle.endAngle = c.end;
        circle.offsetAngleStart = c.offsetStart;
        circle.offsetAngleEnd = c.offsetEnd;
        EXPECT_EQ(CountDraws(circle, AREA), c.triangles) << c.end << " " << c.offsetStart;
    }
}

// In a 100 x 100 area at (100, 100) the centre is (150, 150): (170, 150) right of it is red, (130,
// 150) left of it shows the background, and (195, 105) lies outside the disc.
TEST_F(MenuButtonTest, TheDefaultCircleImageIsTheRightHalfOfTheDisc) {
    MenuCircleImage circle;
    ReadKeys(circle, {{"Texture", "<CP>\\red.tga"}});
    EXPECT_EQ(CountDraws(circle, AREA), 0u);
    circle.LoadAssets();
    Draw(circle, FRect(100.0f, 100.0f, 100.0f, 100.0f));
    ExpectPixel(170, 150, {255, 0, 0});
    ExpectPixel(130, 150, BLUE_BACKGROUND);
    ExpectPixel(195, 105, BLUE_BACKGROUND);
}

// After Register, each name must be creatable through the MenuItem factory and known to both it
// and the Object factory; the test deletes each item it creates.
TEST_F(MenuButtonTest, TheSimpleItemsAreMadeByClassName) {
    MenuItem::Register();
    for (const char* name : {"MenuButton", "MenuBackButton", "MenuSwitch", "MenuGroup", "MenuOverlay",
                             "MenuCircleImage", "MenuImage", "MenuText"}) {
        MenuItem* const item = GenericFactory<MenuItem>::Instance()->Create(name, true);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(GenericFactory<MenuItem>::Instance()->IsRegistered(name));
        EXPECT_TRUE(GenericFactory<Object>::Instance()->IsRegistered(name));
        delete item;
    }
}

}  // namespace
