/*
 * Fixture that copies the written sample disc to the test disc and loads fonts from the common
 * settings' font texture path. It registers them with the text display: one body font under every
 * menu font name, and a font of its own for each HUD entry. The fixture owns the fonts for the
 * test's lifetime. Tests can switch the text language with UseLanguage and find the disc's screen
 * files through Screens().
 */
#pragma once
#include "Game/Main.h"
#include "Library/CommonSettings.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Library/Text/TextTestDisplay.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleMenuXml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The written sample disc with the game's fonts under the names the menus and the HUD ask for,
// on the headless device (the fonts' pages are textures), and its texts in a language.
class SampleDiscFontsTest : public TextureTestSetupOn<HeadlessGXTest> {
protected:
    void SetUp() override {
        TextureTestSetupOn<HeadlessGXTest>::SetUp();
        // If the base setup skipped the test, no disc or fonts are prepared; TearDown still runs
        // afterwards.
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        TextTestDisplay::Fresh(*TextDisplay::Instance());
        // One body font, loaded once, serves every menu font name; only the HUD entries load
        // separate files.
        Font* const body = AddFont("normal.tga");
        ASSERT_NE(body, nullptr);
        for (const char* name : Main::MENU_FONT_NAMES) {
            TextDisplay::Instance()->AddFont(name, body);
        }
        for (const Main::HudFont& hud : Main::HUD_FONTS) {
            Font* const font = AddFont(hud.file);
            // Streaming the file name shows which HUD font failed to load.
            ASSERT_NE(font, nullptr) << hud.file;
            TextDisplay::Instance()->AddFont(hud.name, font);
        }
    }

    void TearDown() override {
        // The text manager is exited and the display refreshed before the fonts are destroyed, so
        // the display is cleared of the fonts it was given while they still exist.
        TextManager::Instance()->Exit();
        TextTestDisplay::Fresh(*TextDisplay::Instance());
        fonts.clear();
        TextureTestSetupOn<HeadlessGXTest>::TearDown();
    }

    // Returns null and keeps nothing when Create fails. Otherwise the vector owns the font, and
    // the raw pointer stays valid until TearDown clears the vector; moving unique_ptrs on growth
    // leaves the Font's address unchanged.
    Font* AddFont(const char* file) {
        auto font = std::make_unique<Font>();
        const String path = CommonSettings::Instance()->fontTexturePath + file;
        if (!font->Create(path.c_str(), Font::CHARSET_EUROPE)) {
            return nullptr;
        }
        fonts.push_back(std::move(font));
        return fonts.back().get();
    }

    static void UseLanguage(int language) {
        // Exit comes first so that a second call replaces the loaded language. An ASSERT failure
        // here returns only from this helper.
        TextManager::Instance()->Exit();
        ASSERT_TRUE(TextManager::Instance()->Init(static_cast<CommonSettings::Language>(language)));
    }

    std::filesystem::path Screens() const { return disc.Root() / SampleMenuXml::SCREENS_FOLDER; }

    std::vector<std::unique_ptr<Font>> fonts;
    const TextTestDisplay::SavedScreen savedText;
};

