/*
 * Reads buttons from attribute lists through the XML serializer and checks what each button
 * derives from them: the size class and dialog look pick its texture, frame layout and size, and
 * its caption's font and colour are forced. Values the button replaces, such as FrameCount,
 * Texture1, HighlightEffect and TextColor, are passed in to show they are overwritten.
 */
#include "Game/GameStates/MenuStandardButton.h"

#include "Library/Menu/MenuText.h"
#include "Library/Serialization/XmlSerializer.h"
#include "Library/Xml/XmlAttribute.h"
#include "Library/Xml/XmlNode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a node holding the attributes; it is pushed before Serialize and popped after, so the
// button reads its keys from this node.
void Read(MenuStandardButton& button, const std::vector<std::pair<const char*, const char*>>& attributes) {
    XmlNode node("MenuStandardButton");
    for (const auto& attribute : attributes) {
        node.attributes.push_back(new XmlAttribute(String(attribute.first), String(attribute.second)));
    }
    XmlSerializer serializer(false);
    serializer.PushNode(&node);
    button.Serialize(&serializer, "");
    serializer.PopNode();
}

TEST(MenuStandardButton, TheSizeClassAndLookChooseTextureFramesAndSize) {
    struct Case {
        const char* size;
        const char* dialog;
        const char* scale;
        const char* texture;
        float frame1X;
        float width;
        float height;
    };
    // Sizes follow ButtonScale: the in-game small frame's 264 by 60 at 0.5 gives 132 by 30. A size
    // class of 7 reads as class 1, and class 0 keeps one texture with either look.
    const Case cases[] = {
        {"0", "false", "1", "<CP>\\Menu\\<TP>\\Buttons\\button_standard_smaller_<MC>.TGA", 259, 172, 60},
        {"0", "true", "1", "<CP>\\Menu\\<TP>\\Buttons\\button_standard_smaller_<MC>.TGA", 259, 172, 60},
        {"1", "false", "1", "<CP>\\Menu\\<TP>\\Buttons\\button_standard_small_<MC>.TGA", 515, 264, 60},
        {"1", "true", "0.5", "<CP>\\Menu\\<TP>\\Buttons\\button_ingame_small_<MC>.TGA", 515, 132, 30},
        {"2", "false", "1", "<CP>\\Menu\\<TP>\\Buttons\\button_standard_<MC>.TGA", 515, 363, 60},
        {"2", "true", "1", "<CP>\\Menu\\<TP>\\Buttons\\button_ingame_<MC>.TGA", 515, 363, 60},
        {"7", "false", "1", "<CP>\\Menu\\<TP>\\Buttons\\button_standard_small_<MC>.TGA", 515, 264, 60},
    };
    for (const Case& c : cases) {
        MenuStandardButton button;
        // FrameCount 5 and Texture1 are overwritten: every case ends with two frames of the chosen
        // texture.
        Read(button, {{"BigButton", c.size}, {"DialogButton", c.dialog}, {"ButtonScale", c.scale},
                      {"FrameCount", "5"}, {"Texture1", "other.tga"}, {"HighlightEffect", "Mine"}});
        ASSERT_EQ(button.GetFrameCount(), 2) << c.size;
        for (const MenuImage::Frame& frame : button.frames) {
            EXPECT_STREQ(frame.textureName.c_str(), c.texture) << c.size << c.dialog;
        }
        EXPECT_EQ(button.frames[1].uvRect.x, c.frame1X) << c.size;
        EXPECT_FLOAT_EQ(button.rect.rect.width, c.width) << c.size << c.scale;
        EXPECT_FLOAT_EQ(button.rect.rect.height, c.height) << c.size << c.scale;
        EXPECT_STREQ(button.highlightEffectName.c_str(), MenuStandardButton::HIGHLIGHT);
    }
}

TEST(MenuStandardButton, TheCaptionIsBlackInTheMenuFontScaledWithTheButton) {
    struct Case {
        const char* font;
        const char* modifier;
        float scale;
    };
    // Menu fonts take a 1.6 factor when the modifier is 1 and the modifier otherwise, times
    // ButtonScale: 1.6 × 0.5 = 0.8 and 1.2 × 0.5 = 0.6, while a plain font keeps only 0.5.
    const Case cases[] = {
        {"menu", "1", 1.6f * 0.5f},
        {"menu_small", "1", 1.6f * 0.5f},
        {"menu", "1.2", 1.2f * 0.5f},
        {"plain", "1", 0.5f},
    };
    for (const Case& c : cases) {
        MenuStandardButton button;
        Read(button, {{"Font", c.font}, {"FontScaleModifierX", c.modifier}, {"FontScaleModifierY", c.modifier},
                      {"ButtonScale", "0.5"}, {"TextColor", "255,255,255,255"}});
        // The white TextColor comes back black, and each font name comes back as "menu".
        const MenuText* const caption = button.GetCaption();
        EXPECT_FLOAT_EQ(caption->fontScale.x, c.scale) << c.font << " " << c.modifier;
        EXPECT_STREQ(caption->fontName.c_str(), "menu");
        EXPECT_TRUE(caption->resolutionScale);
        EXPECT_EQ(caption->textColor.red, 0.0f);
        EXPECT_EQ(caption->textOffset.y, 1.0f);
    }
}

}  // namespace
