#pragma once
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleMenus.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "Tools/Text/TextDatabaseWriter.h"

#include <gtest/gtest.h>

#include <string>

// The sample disc's menus and theme on a disc of their own, with the texture manager and the
// menu helper started.
class SampleMenusTestSetup : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        MenuHelper::Instance()->Init();
        std::string error;
        ASSERT_TRUE(SampleMenuTheme::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleMenus::Write(disc.Root(), error)) << error;
    }
    void TearDown() override {
        MenuHelper::Instance()->Exit();
        TextureTestSetup::TearDown();
    }

    // The 2D drawing and the menu manager started, the menus silent, for tests that draw menus;
    // StopMenus unloads them and ends both and the texts.
    static void StartMenus() {
        Render2d::Instance()->Init();
        MenuManager::Instance()->Init();
        MenuManager::Instance()->enableSound = false;
    }
    static void StopMenus() {
        MenuManager* const menus = MenuManager::Instance();
        menus->UnloadAllMenus();
        menus->enableSound = true;
        menus->Exit();
        Render2d::Instance()->Exit();
        TextManager::Instance()->Exit();
    }

    // The sample texts of that language in place of those loaded.
    static void UseTexts(int language) {
        TextManager::Instance()->Exit();
        const std::string texts = TextDatabaseWriter::Write(SampleTexts::Texts(language));
        TextManager::Instance()->AddText(texts.data(), texts.size());
    }
};
