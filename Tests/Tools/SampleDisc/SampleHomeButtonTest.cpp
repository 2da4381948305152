#include "Tools/SampleDisc/SampleHomeButton.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include "Console/gx/GXDevice.h"
#include "Console/hbm/HBM.h"
#include "Console/hbm/HbmLayout.h"
#include "Console/hbm/HbmMenu.h"
#include "Console/os/OSFont.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Main/HomeButton.h"

#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using hbm::HbmLayout;
using hbm::HbmMenu;

// The menu's texts of a language of the sample text database.
HBMLabels HomeMenuLabels(const std::vector<std::pair<int, std::string>>& texts) {
    HBMLabels labels;
    for (const auto& [id, text] : texts) {
        const char* const kept = text.c_str();
        switch (id) {
            case HomeButton::TEXT_TITLE: labels.title = kept; break;
            case HomeButton::TEXT_BACK: labels.back = kept; break;
            case HomeButton::TEXT_MENU: labels.menu = kept; break;
            case HomeButton::TEXT_RESET: labels.reset = kept; break;
            default: break;
        }
    }
    return labels;
}

// Relative luminance of a screen colour, as legibility guides weigh it.
double HomeMenuLuminance(const std::uint8_t* rgb) {
    double sum = 0.0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The sample layout written to a test disc, the menu opened over it on the headless graphics.
class SampleHomeButtonPicture : public testing::Test {
protected:
    void SetUp() override {
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        std::vector<std::uint8_t> archive;
        std::string error;
        ASSERT_TRUE(SampleHomeButton::Layout(archive, error)) << error;
        layoutBytes.assign(archive.begin(), archive.end());
        disc.Write("wii/Sound/SoundArchive.rsid", "probe file of the test disc, 32 bytes or more");
        for (int language = 0; language < 8; ++language) {
            disc.Write(std::string(HomeButton::DATA_FOLDER) + HomeButton::LayoutFileName(language), layoutBytes);
        }
        FileSystem::Instance()->Init();
        home->Init();
        home->Show();
        started = true;
    }
    void TearDown() override {
        if (!started) {
            return;
        }
        home->Exit();
        FileSystem::Instance()->Exit();
        GraphicsManager::Instance()->Exit();
    }

    // The open menu as the program draws it, over black.
    GXHostImage Picture() {
        GraphicsManager* const graphics = GraphicsManager::Instance();
        EXPECT_TRUE(graphics->BeginRender());
        graphics->ColorRegion(IRect(0, 0, 1024, 768), Color::BLACK);
        graphics->Sync();
        home->Render();
        graphics->Sync();
        graphics->EndRender();
        graphics->Present();
        GXHostImage image;
        EXPECT_TRUE(GXDevice::Get().ReadPresentedFrame(image));
        return image;
    }

    // The pixels of the inner part of a box of the menu (units), where its text stands.
    std::vector<const std::uint8_t*> Inside(const GXHostImage& image, const HbmMenu::Box& box) const {
        const GXRenderModeObj& mode = GraphicsManager::Instance()->GetRenderDevice()->GetRenderMode();
        const Vec2 units = HomeButton::MenuUnits(f32(mode.viWidth), f32(mode.viHeight), VIGetTvFormat() == VI_PAL,
                                                 SCGetAspectRatio() == SC_ASPECT_RATIO_16x9);
        const auto column = [&](float x) { return int((x / units.x + 1.0f) * 0.5f * float(image.width)); };
        const auto row = [&](float y) { return int((1.0f - y / units.y) * 0.5f * float(image.height)); };
        std::vector<const std::uint8_t*> pixels;
        for (int y = row(box.centerY + 0.7f * box.halfHeight); y < row(box.centerY - 0.7f * box.halfHeight); ++y) {
            for (int x = column(box.centerX - 0.9f * box.halfWidth); x < column(box.centerX + 0.9f * box.halfWidth);
                 ++x) {
                if (x >= 0 && y >= 0 && x < int(image.width) && y < int(image.height)) {
                    pixels.push_back(&image.rgba[(std::size_t(y) * image.width + std::size_t(x)) * 4]);
                }
            }
        }
        return pixels;
    }

    FileTestDisc disc;
    std::string layoutBytes;
    HomeButton* const home = HomeButton::Instance();
    bool started = false;
};

// Every caption reads against its own button, the chosen one and the others: its darkest ink
// stands out from the face around it as clearly as legibility guides ask of body text.
TEST_F(SampleHomeButtonPicture, CaptionsStandOutFromTheirButtons) {
    const std::vector<std::pair<int, std::string>> texts = SampleTexts::Texts(0);
    const HBMLabels labels = HomeMenuLabels(texts);
    HBMSetLabels(&labels);
    const GXHostImage image = Picture();
    for (int button = 0; button < HBM_SELECT_MAX; ++button) {
        std::vector<double> luminances;
        for (const std::uint8_t* pixel : Inside(image, HbmMenu::ButtonBox(button))) {
            luminances.push_back(HomeMenuLuminance(pixel));
        }
        ASSERT_FALSE(luminances.empty());
        std::sort(luminances.begin(), luminances.end());
        // Most of the box is its face; the ink is the darkest.
        const double face = luminances[luminances.size() * 3 / 4];
        const double ink = luminances.front();
        const double contrast = (std::max(face, ink) + 0.05) / (std::min(face, ink) + 0.05);
        EXPECT_GE(contrast, 7.0) << "button " << button;
        EXPECT_GT(face, 0.3) << "button " << button << ": the game's buttons are light, their captions dark";
    }
}

// The title is written in the layout's font, not in the built-in one that stands in without a
// layout: the same text drawn both ways gives different pictures.
TEST_F(SampleHomeButtonPicture, TheTitleIsWrittenInTheLayoutsFont) {
    std::vector<std::uint32_t> romFont(OS_FONT_SIZE_ANSI / sizeof(std::uint32_t));
    OSFontHeader* const builtIn = reinterpret_cast<OSFontHeader*>(romFont.data());
    ASSERT_TRUE(OSInitFont(builtIn, OS_FONT_SIZE_ANSI));
    HBMSetFont(builtIn);
    const std::vector<std::pair<int, std::string>> texts = SampleTexts::Texts(0);
    const HBMLabels labels = HomeMenuLabels(texts);
    HBMSetLabels(&labels);
    const GXHostImage withLayout = Picture();
    HBMDataInfo withoutLayout = home->GetInfo();
    withoutLayout.layoutBufSize = 0;
    HBMDelete();
    HBMCreate(&withoutLayout);
    HBMInit();
    const GXHostImage withBuiltIn = Picture();
    HBMSetFont(nullptr);

    const std::vector<const std::uint8_t*> layoutTitle = Inside(withLayout, HbmMenu::TitleBox());
    const std::vector<const std::uint8_t*> builtInTitle = Inside(withBuiltIn, HbmMenu::TitleBox());
    ASSERT_EQ(layoutTitle.size(), builtInTitle.size());
    int written = 0;
    int differing = 0;
    for (std::size_t i = 0; i < layoutTitle.size(); ++i) {
        const bool layoutInk = layoutTitle[i][0] > 0x80;
        const bool builtInInk = builtInTitle[i][0] > 0x80;
        written += layoutInk ? 1 : 0;
        differing += layoutInk != builtInInk ? 1 : 0;
    }
    EXPECT_GT(written, 200) << "the title is written";
    EXPECT_GT(differing, written / 3);
}

// In each of the five languages every text fits its box at the layout's own size: none is
// squeezed to fit.
TEST(SampleHomeButton, EveryLanguagesTextsFitTheirBoxesUnsqueezed) {
    std::vector<std::uint8_t> archive;
    std::string error;
    ASSERT_TRUE(SampleHomeButton::Layout(archive, error)) << error;
    HbmLayout layout;
    ASSERT_TRUE(layout.Read(archive.data(), std::uint32_t(archive.size())));
    for (int language = 0; language < 5; ++language) {
        const std::vector<std::pair<int, std::string>> texts = SampleTexts::Texts(language);
        const HBMLabels labels = HomeMenuLabels(texts);
        const char* const captions[] = {labels.back, labels.menu, labels.reset};
        ASSERT_NE(labels.title, nullptr) << language;
        EXPECT_LE(float(layout.TextWidth(labels.title)) * HbmMenu::TITLE_SCALE,
                  2.0f * (HbmMenu::TitleBox().halfWidth - HbmMenu::TEXT_MARGIN))
            << labels.title;
        for (int button = 0; button < HBM_SELECT_MAX; ++button) {
            ASSERT_NE(captions[button], nullptr) << language;
            // Every letter has its glyph: none is left out of the caption.
            for (const char* c = captions[button]; *c != '\0'; ++c) {
                EXPECT_NE(layout.Find(static_cast<std::uint8_t>(*c)), nullptr) << captions[button];
            }
            EXPECT_LE(float(layout.TextWidth(captions[button])),
                      2.0f * (HbmMenu::ButtonBox(button).halfWidth - HbmMenu::TEXT_MARGIN))
                << captions[button];
        }
        // A line of the layout stands well inside a button's height.
        EXPECT_LE(float(layout.LineHeight()), 2.0f * HbmMenu::ButtonBox(0).halfHeight - 12.0f);
        EXPECT_GE(layout.LineHeight(), 24) << "legible over the whole picture";
    }
}

}  // namespace
