#pragma once
#include "Library/File/FileSystem.h"
#include "Library/Menu/MenuHelper.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleMenus.h"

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
};
