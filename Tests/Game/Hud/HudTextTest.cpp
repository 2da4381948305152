/*
 * Checks that HudText drives a MenuText item. SetStyle turns a HudItem alignment into
 * TextDisplay's vertical and horizontal alignment and sets scale, layer colour and shadow.
 * SetValue and SetOpacity write the text and its alpha. On an item that is not a MenuText, or on
 * none, the calls change nothing drawn, yet the value is still kept.
 */
#include "Game/Hud/HudText.h"

#include "Library/Menu/MenuText.h"
#include "Library/Text/TextDisplay.h"

#include <gtest/gtest.h>

namespace {

struct StyleCase {
    HudItem::Align align;
    int vertical;
    int horizontal;
};

// The middle row and the centre column both map to TextDisplay::CENTER.
constexpr int TOP = TextDisplay::TOP;
constexpr int MIDDLE = TextDisplay::CENTER;
constexpr int BOTTOM = TextDisplay::BOTTOM;
constexpr int LEFT = TextDisplay::LEFT;
constexpr int CENTRE = TextDisplay::CENTER;
constexpr int RIGHT = TextDisplay::RIGHT;

const StyleCase STYLE_CASES[] = {
    {HudItem::ALIGN_TOP_LEFT, TOP, LEFT},          {HudItem::ALIGN_TOP_CENTER, TOP, CENTRE},
    {HudItem::ALIGN_TOP_RIGHT, TOP, RIGHT},        {HudItem::ALIGN_MIDDLE_LEFT, MIDDLE, LEFT},
    {HudItem::ALIGN_MIDDLE_CENTER, MIDDLE, CENTRE}, {HudItem::ALIGN_MIDDLE_RIGHT, MIDDLE, RIGHT},
    {HudItem::ALIGN_BOTTOM_LEFT, BOTTOM, LEFT},    {HudItem::ALIGN_BOTTOM_CENTER, BOTTOM, CENTRE},
    {HudItem::ALIGN_BOTTOM_RIGHT, BOTTOM, RIGHT},
};

TEST(HudText, TheStyleSetsScaleColourAlignmentAndShadow) {
    for (const StyleCase& c : STYLE_CASES) {
        SCOPED_TRACE(static_cast<int>(c.align));
        MenuText item;
        HudText text(&item, String("t"), false);
        text.SetStyle(1.5f, HudText::FOREGROUND, c.align, HudText::EFFECT_NONE);
        EXPECT_EQ(item.textVAlign, c.vertical);
        EXPECT_EQ(item.textHAlign, c.horizontal);
        EXPECT_FLOAT_EQ(item.fontScale.x, 1.5f);
        EXPECT_FLOAT_EQ(item.fontScale.y, 1.5f);
        // The FOREGROUND layer's colour has full blue.
        EXPECT_FLOAT_EQ(item.textColor.blue, 1.0f);
        EXPECT_EQ(item.shadowType, MenuText::ST_NONE);
    }
    MenuText item;
    item.shadowType = MenuText::ST_OUTLINE;
    HudText text(&item, String("t"), false);
    // ALIGN_COUNT lies past the nine alignments; the checks below pin that this call keeps an
    // outline set beforehand.
    text.SetStyle(1.0f, HudText::BACKGROUND, HudItem::ALIGN_COUNT, HudText::EFFECT_NONE);
    EXPECT_EQ(item.shadowType, MenuText::ST_OUTLINE);
    EXPECT_FLOAT_EQ(item.textColor.red, 0.0f);
    text.SetStyle(1.0f, HudText::FOREGROUND, HudItem::ALIGN_TOP_LEFT, HudText::EFFECT_SHADOW);
    EXPECT_EQ(item.shadowType, MenuText::ST_SHADOW);
}

TEST(HudText, TheValueAndTheOpacityGoToTheText) {
    MenuText item;
    HudText text(&item, String("t"), false);
    // Before any SetValue the value reads 0.
    EXPECT_STREQ(text.GetValue().c_str(), "0");
    text.SetValue(String("12:30"));
    EXPECT_STREQ(item.text.c_str(), "12:30");
    text.SetOpacity(0.25f);
    EXPECT_FLOAT_EQ(item.textColor.alpha, 0.25f);
}

TEST(HudText, WithoutATextItemEverythingIsInert) {
    MenuItem notAText;
    HudText text(&notAText, String("t"), false);
    text.SetValue(String("x"));
    text.SetOpacity(0.0f);
    text.SetStyle(2.0f, HudText::FOREGROUND, HudItem::ALIGN_TOP_LEFT, HudText::EFFECT_SHADOW);
    EXPECT_STREQ(text.GetValue().c_str(), "x");
    // This is a null item with the last argument true; the test only needs SetValue to return.
    HudText none(nullptr, String("n"), true);
    none.SetValue(String("y"));
}

}  // namespace
