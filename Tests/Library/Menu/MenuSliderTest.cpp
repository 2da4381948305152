#include "Library/Menu/MenuSlider.h"

#include "Library/Message/MessageServer.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using menutest::MenuTest;
using menutest::ReadKeys;
using menutest::RecordingLogic;
using menutest::WidgetDrawTest;

// The screen drawn 1:1, so that aligned rectangles are the design ones.
using MenuSliderLayoutTest = MenuTest;

void ExpectRect(const MenuRect& got, const FRect& want, const char* what) {
    EXPECT_NEAR(got.rect.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.rect.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.rect.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.rect.height, want.height, 1e-3f) << what;
}

// A slider of 200 x 20 at (100, 100), 0..100, buttons and handle 16 wide.
void Place(MenuSlider& slider, float value) {
    slider.rect.rect = FRect(100.0f, 100.0f, 200.0f, 20.0f);
    slider.alignedRect.rect = slider.rect.rect;
    slider.currentValue = value;
    slider.displayValue = value;
    slider.LayoutItems();
}

TEST_F(MenuSliderLayoutTest, ThePartsLineUpAlongTheTrackWithTheHandleAtTheShownValue) {
    MenuSlider slider;
    Place(slider, 30.0f);
    // Track 200 - 32; the handle travels 152 of it: 116 + 0.3 × 152.
    ExpectRect(slider.itemRects[MenuSlider::ITEM_BTN_LEFT], {100, 100, 16, 20}, "left");
    ExpectRect(slider.itemRects[MenuSlider::ITEM_BTN_RIGHT], {284, 100, 16, 20}, "right");
    ExpectRect(slider.itemRects[MenuSlider::ITEM_HANDLE], {161.6f, 100, 16, 20}, "handle");
    ExpectRect(slider.itemRects[MenuSlider::ITEM_BACK_FULL], {116, 100, 45.6f, 20}, "full");
    ExpectRect(slider.itemRects[MenuSlider::ITEM_BACK_EMPTY], {177.6f, 100, 106.4f, 20}, "empty");

    struct Case {
        bool left, right;
        FRect handle, full, empty;
    };
    // A hidden button gives its width to the track.
    const Case cases[] = {
        {false, true, {150.4f, 100, 16, 20}, {100, 100, 34.4f, 20}, {150.4f, 100, 133.6f, 20}},
        {true, false, {166.4f, 100, 16, 20}, {116, 100, 66.4f, 20}, {182.4f, 100, 117.6f, 20}},
    };
    for (const Case& c : cases) {
        slider.showLeftButton = c.left;
        slider.showRightButton = c.right;
        slider.LayoutItems();
        ExpectRect(slider.itemRects[MenuSlider::ITEM_HANDLE], c.handle, "handle without a button");
        ExpectRect(slider.itemRects[MenuSlider::ITEM_BACK_FULL], c.full, "full without a button");
        ExpectRect(slider.itemRects[MenuSlider::ITEM_BACK_EMPTY], c.empty, "empty without a button");
    }
}

TEST_F(MenuSliderLayoutTest, ARangeOfNothingIsAStepAndNeverPutsNaNIntoThePositions) {
    MenuSlider slider;
    slider.minValue = 50.0f;
    slider.maxValue = 50.0f;
    Place(slider, 50.0f);
    // At the bound the step is taken: the handle stands at the end of the track.
    ExpectRect(slider.itemRects[MenuSlider::ITEM_HANDLE], {268, 100, 16, 20}, "handle");
    slider.SetValue(70.0f, true);
    EXPECT_FLOAT_EQ(slider.currentValue, 50.0f);
    EXPECT_FLOAT_EQ(slider.displayValue, 50.0f);
    for (const MenuRect& part : slider.itemRects) {
        EXPECT_TRUE(std::isfinite(part.rect.x) && std::isfinite(part.rect.width));
    }
}

TEST_F(MenuSliderLayoutTest, EveryChangeIsClampedAndBroughtToTheNearestStep) {
    struct Case {
        float set, kept;
    };
    const Case cases[] = {{33.0f, 30.0f}, {36.0f, 40.0f}, {35.0f, 40.0f}, {-5.0f, 0.0f}, {130.0f, 100.0f}};
    for (const Case& c : cases) {
        MenuSlider slider;
        slider.SetValue(c.set, false);
        EXPECT_FLOAT_EQ(slider.currentValue, c.kept) << c.set;
    }
    // A top that is no multiple of the step is still the top; a step of nothing keeps values.
    MenuSlider odd;
    odd.maxValue = 95.0f;
    odd.SetValue(95.0f, false);
    EXPECT_FLOAT_EQ(odd.currentValue, 95.0f);
    odd.slideInterval = 0.0f;
    odd.SetValue(42.5f, false);
    EXPECT_FLOAT_EQ(odd.currentValue, 42.5f);
}

TEST_F(MenuSliderLayoutTest, TheHandleGlidesAcrossTheRangeInOneOverTheSpeedSeconds) {
    MenuSlider slider;
    Place(slider, 0.0f);
    slider.displayChangeSpeed = 2.0f;
    slider.SetValue(100.0f, false);
    MenuTraversalState state(0.25f, true);
    slider.DoUpdate(&state);
    EXPECT_FLOAT_EQ(slider.displayValue, 50.0f);
    // The layout follows the shown value: halfway along the handle's 152 units.
    EXPECT_NEAR(slider.itemRects[MenuSlider::ITEM_HANDLE].rect.x, 116.0f + 76.0f, 1e-3f);
    slider.DoUpdate(&state);
    EXPECT_FLOAT_EQ(slider.displayValue, 100.0f);
    slider.DoUpdate(&state);
    EXPECT_FLOAT_EQ(slider.displayValue, 100.0f);
    // Back down, never past the value.
    slider.SetValue(90.0f, false);
    slider.DoUpdate(&state);
    EXPECT_FLOAT_EQ(slider.displayValue, 90.0f);
    // A speed of nothing would never arrive: the handle jumps.
    slider.displayChangeSpeed = 0.0f;
    slider.SetValue(20.0f, false);
    slider.DoUpdate(&state);
    EXPECT_FLOAT_EQ(slider.displayValue, 20.0f);
}

TEST_F(MenuSliderLayoutTest, FilesSetThePartsTheirTextureColumnsAndColours) {
    MenuSlider slider;
    EXPECT_TRUE(slider.GetBoolState(MenuItem::STATE_SELECTABLE));
    EXPECT_TRUE(slider.GetBoolState(MenuItem::STATE_INTERACTIVE));
    EXPECT_STREQ(slider.textureName.c_str(), "<CP>\\Menu\\<TP>\\slider.tga");
    ReadKeys(slider, {{"ShowLeftButton", "false"},
                      {"RenderFullBarSegment", "true"},
                      {"ButtonWidth", "24"},
                      {"HandleWidth", "12"},
                      {"MinValue", "10"},
                      {"MaxValue", "20"},
                      {"OnValueChanged", "Hello volume"},
                      {"ItemsTexture", "<CP>\\strip.tga"},
                      {"HandleStart", "32"},
                      {"BackgroundFullWidth", "8"},
                      {"Handle", "255,0,0,255"}});
    EXPECT_FALSE(slider.showLeftButton);
    EXPECT_TRUE(slider.renderFullBarSegmented);
    EXPECT_EQ(slider.buttonWidth, 24);
    // The texture section's "HandleWidth" is the handle's texel width.
    EXPECT_EQ(slider.handleWidth, 12);
    EXPECT_EQ(slider.textureWidth[MenuSlider::ITEM_HANDLE], 12);
    EXPECT_EQ(slider.textureStart[MenuSlider::ITEM_HANDLE], 32);
    EXPECT_EQ(slider.textureWidth[MenuSlider::ITEM_BACK_FULL], 8);
    EXPECT_STREQ(slider.valueChangedEvent.c_str(), "Hello volume");
    EXPECT_STREQ(slider.textureName.c_str(), "<CP>\\strip.tga");
    EXPECT_FLOAT_EQ(slider.colors[MenuSlider::ITEM_HANDLE].green, 0.0f);
    // The value is held within the new bounds.
    EXPECT_FLOAT_EQ(slider.currentValue, 20.0f);
    ReadKeys(slider, {{"ButtonWidth", "-3"}, {"HandleStart", "-1"}});
    EXPECT_EQ(slider.buttonWidth, 24);
    EXPECT_EQ(slider.textureStart[MenuSlider::ITEM_HANDLE], 32);
}

// A slider in a shown menu, driven by the scripted remote.
class MenuSliderInputTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        menu = MakeMenu("Sliders");
        slider = new MenuSlider();
        slider->SetName("Sliders|Volume");
        slider->SetMenu(menu);
        slider->rect.rect = FRect(100.0f, 100.0f, 200.0f, 20.0f);
        slider->valueChangedEvent = "Hello changed";
        menu->GetRootItem()->AddChild(slider);
        manager->ShowMenu("Sliders", MenuManager::OPEN_IMMEDIATELY, false);
        menu->SetInputsEnabled(true);
    }

    // One update of the menu with the pointer there and the A button as given: pressed this
    // frame (both press actions report it) and held.
    void At(float x, bool pressed, bool held) {
        input.Point(x, 110.0f);
        input.Set(MenuSlider::ACTION_PRESS, pressed ? 1.0f : 0.0f);
        input.Set(MenuSlider::ACTION_PRESS + 1, pressed ? 1.0f : 0.0f);
        input.Set(MenuItem::ACTION_HELD, held ? 1.0f : 0.0f);
        menu->Update(0.0f);
    }

    std::size_t Changes() const {
        std::size_t count = 0;
        for (const std::string& entry : RecordingLogic::log) {
            count += entry == "Hello changed" ? 1 : 0;
        }
        return count;
    }

    Menu* menu = nullptr;
    MenuSlider* slider = nullptr;
};

TEST_F(MenuSliderInputTest, ButtonClicksStepTheValueAndReportEachChange) {
    At(108.0f, true, true);
    EXPECT_FLOAT_EQ(slider->currentValue, 10.0f);
    EXPECT_TRUE(slider->buttonLeftHigh);
    At(108.0f, true, true);
    EXPECT_FLOAT_EQ(slider->currentValue, 0.0f);
    At(292.0f, true, true);
    EXPECT_FLOAT_EQ(slider->currentValue, 20.0f);
    EXPECT_TRUE(slider->buttonRightHigh);
    EXPECT_FALSE(slider->buttonLeftHigh);
    EXPECT_EQ(Changes(), 3u);
    // Resting on a button clicks nothing; leaving the slider clears the highlights.
    At(292.0f, false, false);
    EXPECT_FLOAT_EQ(slider->currentValue, 20.0f);
    At(600.0f, false, false);
    EXPECT_FALSE(slider->buttonRightHigh);
}

TEST_F(MenuSliderInputTest, DirectionMessagesStepTheValueAndAreHandled) {
    slider->SetValue(90.0f, true);
    MessageServer* const server = MessageServer::Instance();
    EXPECT_TRUE(server->SendMessage(slider, server->GetMessageId("menu right"), nullptr));
    EXPECT_FLOAT_EQ(slider->currentValue, 100.0f);
    EXPECT_TRUE(server->SendMessage(slider, server->GetMessageId("menu left"), nullptr));
    EXPECT_FLOAT_EQ(slider->currentValue, 80.0f);
    EXPECT_FALSE(server->SendMessage(slider, server->GetMessageId("menu up"), nullptr));
}

TEST_F(MenuSliderInputTest, TheHandleIsDraggedWhileTheButtonIsHeld) {
    // The handle stands at 161.6 .. 177.6; the press that grabs it reports both press actions.
    At(170.0f, true, true);
    EXPECT_TRUE(slider->isSlidingHandle);
    EXPECT_TRUE(slider->handleHigh);
    // Half the handle's travel of 152 is half the range.
    At(170.0f + 76.0f, false, true);
    EXPECT_TRUE(slider->isSlidingHandle);
    EXPECT_FLOAT_EQ(slider->currentValue, 80.0f);
    EXPECT_EQ(Changes(), 1u);
    // Between two steps the value stays and nothing more is reported.
    At(170.0f + 78.0f, false, true);
    At(170.0f + 78.0f, false, true);
    EXPECT_FLOAT_EQ(slider->currentValue, 80.0f);
    EXPECT_EQ(Changes(), 1u);
    // Off the slider the drag goes on.
    At(600.0f, false, true);
    EXPECT_FLOAT_EQ(slider->currentValue, 100.0f);
    // Let go, the pointer moves the handle no more.
    At(120.0f, false, false);
    EXPECT_FALSE(slider->isSlidingHandle);
    At(130.0f, false, true);
    EXPECT_FLOAT_EQ(slider->currentValue, 100.0f);
}

TEST_F(MenuSliderInputTest, AHandleWithoutATrackCannotBeDraggedAnywhere) {
    // The buttons and the handle fill the slider: the handle has no way to travel.
    slider->rect.rect = FRect(100.0f, 100.0f, 48.0f, 20.0f);
    At(124.0f, true, true);
    ASSERT_TRUE(slider->isSlidingHandle);
    At(300.0f, false, true);
    EXPECT_FLOAT_EQ(slider->currentValue, 30.0f);
    EXPECT_TRUE(std::isfinite(slider->itemRects[MenuSlider::ITEM_HANDLE].rect.x));
    EXPECT_EQ(Changes(), 0u);
}

// Sliders drawn on the headless device from a strip of five 8-texel columns: red empty bar,
// green full bar, white left button, black right button, yellow handle.
class MenuSliderDrawTest : public WidgetDrawTest {
protected:
    void SetUp() override {
        WidgetDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const std::uint32_t columns[] = {RED, GREEN, WHITE, 0x000000FF, 0xFFFF00FF};
        Bytes strip;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 40; ++x) {
                for (int shift = 24; shift >= 0; shift -= 8) {
                    strip.push_back(static_cast<std::uint8_t>(columns[x / 8] >> shift));
                }
            }
        }
        PutPicture("strip.tga", strip, 40, 8);
    }

    static void MakeSlider(MenuSlider& slider) {
        ReadKeys(slider, {{"ItemsTexture", "<CP>\\strip.tga"},
                          {"ItemsHighlightTexture", ""},
                          {"BilinearFiltering", "false"},
                          {"BackgroundEmptyStart", "0"},
                          {"BackgroundEmptyWidth", "8"},
                          {"BackgroundFullStart", "8"},
                          {"BackgroundFullWidth", "8"},
                          {"ButtonLeftStart", "16"},
                          {"ButtonLeftWidth", "8"},
                          {"ButtonRightStart", "24"},
                          {"ButtonRightWidth", "8"},
                          {"HandleStart", "32"},
                          {"HandleWidth", "8"}});
        slider.LoadAssets();
        Place(slider, 30.0f);
    }
};

TEST_F(MenuSliderDrawTest, EachPartShowsItsColumnOfTheStrip) {
    MenuSlider slider;
    MakeSlider(slider);
    Draw(slider, slider.rect.rect);
    ExpectPixel(108, 110, {255, 255, 255});
    ExpectPixel(140, 110, {0, 255, 0});
    ExpectPixel(170, 110, {255, 255, 0});
    ExpectPixel(230, 110, {255, 0, 0});
    ExpectPixel(292, 110, {0, 0, 0});
    ExpectPixel(305, 110, BLUE_BACKGROUND);
    // Hidden parts are not drawn.
    slider.showHandle = false;
    slider.showLeftButton = false;
    EXPECT_EQ(CountDraws(slider, slider.rect.rect), 3u);
}

}  // namespace
