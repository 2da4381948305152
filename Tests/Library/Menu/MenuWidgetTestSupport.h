#pragma once
#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextManager.h"
#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Text/TextTestDisplay.h"
#include "Tests/Library/Text/TextTestFonts.h"
#include "Tools/Text/FntWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace menutest {

// Menu widgets drawn on the headless device over a blue frame and read back. The screen is
// drawn 1:1 (reference, current and window sizes 640 x 480, no ratio correction), textures
// come from a fresh disc, and the font "plain" has a white page, so that every glyph is a
// solid box of 10 x 20 pixels at scale 1. The disc holds a red and a green picture.
class WidgetDrawTest : public TextureTestSetupOn<HeadlessGXTest> {
protected:
    static constexpr std::uint32_t RED = 0xFF0000FF;
    static constexpr std::uint32_t GREEN = 0x00FF00FF;
    static constexpr std::uint32_t WHITE = 0xFFFFFFFF;

    void SetUp() override {
        TextureTestSetupOn<HeadlessGXTest>::SetUp();
        if (IsSkipped()) {
            return;
        }
        savedScreen.Save();
        Align2d::SetReferenceScreen(640.0f, 480.0f, 640.0f, 480.0f, Vector2(640.0f, 480.0f), Vector2(640.0f, 480.0f));
        Align2d::correctionRatio = Vector2(1.0f, 1.0f);
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        Render2d::Instance()->Init();
        TextTestDisplay::Fresh(*TextDisplay::Instance());
        TextDisplay::Instance()->Reset();
        TextDisplay::Instance()->ratioCorrection = false;
        AddFont("plain");
        PutPicture("red.tga", Solid(8, 8, RED), 8, 8);
        PutPicture("green.tga", Solid(8, 8, GREEN), 8, 8);
        TextManager::Instance()->Exit();
        GXRecorder::Clear();
        ClearEfb({0, 0, 255, 255});
        GraphicsManager::Instance()->ForceStates();
    }

    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        TextManager::Instance()->Exit();
        TextTestDisplay::Fresh(*TextDisplay::Instance());
        if (!IsSkipped()) {
            Render2d::Instance()->Exit();
            GraphicsManager::Instance()->Sync();
            savedScreen.Restore();
        }
        fonts.clear();
        TextureTestSetupOn<HeadlessGXTest>::TearDown();
    }

    // Its glyphs are solid boxes of the page's colour.
    void AddFont(const char* name, std::uint32_t page = WHITE) {
        const std::string folder = "common/misc/fonts/";
        Put(folder + name + ".fnt", FntWriter::Write(TextTestFonts::Description(
                                        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 10, 20)));
        Put(folder + name + ".tga", Tga(Solid(256, 64, page), 256, 64));
        fonts.push_back(std::make_unique<Font>());
        ASSERT_TRUE(fonts.back()->Create((std::string("<CP>\\misc\\fonts\\<TP>\\") + name + ".tga").c_str(), ""));
        TextDisplay::Instance()->AddFont(name, fonts.back().get());
    }

    // A picture file on the disc, by its name under <CP>.
    void PutPicture(const char* name, const Bytes& picture, std::uint32_t width, std::uint32_t height) {
        Put(std::string("common/") + name, Tga(picture, width, height));
    }

    // A red frame and a green one (red.tga, green.tga), loaded.
    static void MakeTwoFrames(MenuImage& image) {
        ReadKeys(image, {{"FrameCount", "2"}, {"Texture1", "<CP>\\red.tga"}, {"Texture2", "<CP>\\green.tga"}});
        image.LoadAssets();
    }

    static void AddTexts(const std::string& lines) { TextManager::Instance()->AddText(lines.data(), lines.size()); }

    // The item at the rectangle, drawn alone in a render pass.
    static void Draw(MenuItem& item, const FRect& rect) {
        item.alignedRect.rect = rect;
        MenuTraversalState state(0.0f, false);
        item.DoRender(&state);
        GraphicsManager::Instance()->Sync();
    }

    static void Advance(MenuItem& item, float deltaTime) {
        MenuTraversalState state(deltaTime, true);
        item.DoUpdate(&state);
    }

    // The draws (GX begins) of one item's render.
    static size_t CountDraws(MenuItem& item, const FRect& rect) {
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        Draw(item, rect);
        GXRecorder::SetOn(false);
        return RecordedCalls::Of(GXCall::Begin).size();
    }

    struct Rgb {
        int r, g, b;
    };
    static Rgb Pixel(int x, int y) {
        const u32 argb = PeekArgb(u16(x), u16(y));
        return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
    }
    static void ExpectPixel(int x, int y, Rgb want, int tolerance = 3) {
        const Rgb got = Pixel(x, y);
        EXPECT_NEAR(got.r, want.r, tolerance) << "red at " << x << ", " << y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "green at " << x << ", " << y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "blue at " << x << ", " << y;
    }

    static constexpr Rgb BLUE_BACKGROUND = {0, 0, 255};

    std::vector<std::unique_ptr<Font>> fonts;

private:
    const TextTestDisplay::SavedScreen savedTextScreen;
    SavedReferenceScreen savedScreen;
};

}  // namespace menutest
