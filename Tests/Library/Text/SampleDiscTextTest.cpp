/*
 * Copies the written sample disc into the test's disc root and reads it back through the game's
 * Font and TextManager. One test checks that both sample fonts load every glyph of the European
 * set with no errors. The other checks that every language holds the texts the game and the
 * showcase ask for. SetUp sets the texture shortcut before any font is created, and TearDown exits
 * the shared text manager before the base teardown.
 */
#include "Game/Main.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextManager.h"

#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/FontMaker/SampleFonts.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The sample disc's fonts and texts read back through the game's own readers.
class SampleDiscTextTest : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        std::string error;
        // If the copy fails, SetUp stops with the copier's message.
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    }
    void TearDown() override {
        TextManager::Instance()->Exit();
        TextureTestSetup::TearDown();
    }
};

TEST_F(SampleDiscTextTest, BothFontsLoadEveryGlyphOfTheirSet) {
    for (const char* name : {"debug", "normal"}) {
        Font font;
        const int errors = Errors();
        ASSERT_TRUE(font.Create((std::string("<CP>\\misc\\fonts\\<TP>\\") + name + ".tga").c_str(),
                                Font::CHARSET_EUROPE))
            << name;
        // The count must be unchanged: loading a sample font may report no error at all.
        EXPECT_EQ(errors, Errors()) << name;
        EXPECT_EQ(static_cast<int>(SampleFonts::EuropeanSet().size()), font.GetGlyphCount()) << name;
        EXPECT_NE(nullptr, font.GetTexture()) << name;
        // Letters of different widths keep them: the strip's glyphs did not merge.
        EXPECT_GT(font.GetCharWidth('W', false), font.GetCharWidth('i', false)) << name;
        // Each code checked must return a definition with that same code, not the code of a
        // fallback glyph.
        EXPECT_EQ(0xF1, font.FindCharDefinition(0xF1)->characterCode) << name;
        // The letters beyond the game's own set have glyphs of their own, not the "?".
        EXPECT_EQ(0xE1, font.FindCharDefinition(0xE1)->characterCode) << name;
        EXPECT_EQ(0xBF, font.FindCharDefinition(0xBF)->characterCode) << name;
    }
}

TEST_F(SampleDiscTextTest, EveryLanguageHasEveryText) {
    TextManager* texts = TextManager::Instance();
    // Covers every enum value from English to Dutch inclusive.
    for (int language = CommonSettings::LANGUAGE_ENGLISH; language <= CommonSettings::LANGUAGE_DUTCH; ++language) {
        // Exits before each Init so that every language is loaded fresh.
        texts->Exit();
        ASSERT_TRUE(texts->Init(CommonSettings::Language(language))) << language;
        for (int id : {SampleTexts::SHOWCASE_TITLE, SampleTexts::SHOWCASE_LANGUAGE}) {
            EXPECT_TRUE(texts->HasText(id, 0)) << language << " " << id;
        }
        // The greeting is checked at index 1, not 0.
        EXPECT_TRUE(texts->HasText(SampleTexts::SHOWCASE_GREETING, 1)) << language;
        for (int id : {Main::TEXT_EXTENSION_CONNECTED, Main::TEXT_REMOTE_DISCONNECTED, Main::TEXT_BOARD_BATTERY,
                       Main::TEXT_NOT_ON_BOARD, Main::TEXT_BOARD_DISCONNECTED}) {
            EXPECT_TRUE(texts->HasText(id, 0)) << language << " " << id;
        }
        // The stored text keeps its %number% placeholder unreplaced.
        EXPECT_NE(std::string(texts->GetText(Main::TEXT_REMOTE_DISCONNECTED, 0)).find("%number%"), std::string::npos)
            << language;
    }
    texts->Exit();
    // The German greeting is compared byte for byte, and this Init's result goes unchecked.
    texts->Init(CommonSettings::LANGUAGE_GERMAN);
    EXPECT_STREQ("Gl\xFC" "ckliche Fahrt; bis bald.", texts->GetText(SampleTexts::SHOWCASE_GREETING, 1));
}

}  // namespace
