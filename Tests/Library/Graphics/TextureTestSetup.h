#pragma once
#include "Console/gx/GXDevice.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/Texture/TgaWriter.h"
#include "Tools/Texture/TimgWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The renderer brought up on the headless graphics library, a fresh disc with the common and
// platform folders as shortcuts, and the texture manager started over it. Fixture files are
// made by the tools' writers. Base is the test class to build on (the headless drawing set-up
// for tests that read pixels back).
template <class Base>
class TextureTestSetupOn : public Base {
protected:
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override {
        Base::SetUp();
        if (Base::IsSkipped()) {
            return;
        }
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        FileSystem::Instance()->SetShortcut("<PP>", "wii", false);
        ASSERT_TRUE(GraphicsManager::Instance()->Init());
        manager->Init();
        baseCount = manager->Count();
    }

    void TearDown() override {
        Base::TearDown();
        GraphicsManager::Instance()->Exit();
        FileSystem* files = FileSystem::Instance();
        while (!files->GetShortcuts().empty()) {
            files->RemoveShortcut(files->GetShortcuts().front().key.c_str());
        }
    }

    void Put(const std::string& path, const Bytes& bytes) const {
        disc.Write(path, std::string(bytes.begin(), bytes.end()));
    }

    // An RGBA8 picture (red first) of one colour, or of four quadrant colours.
    static Bytes Solid(std::uint32_t width, std::uint32_t height, std::uint32_t rgba) {
        return Quadrants(width, height, {rgba, rgba, rgba, rgba});
    }
    // Top-left, top-right, bottom-left, bottom-right.
    static Bytes Quadrants(std::uint32_t width, std::uint32_t height, std::vector<std::uint32_t> colours) {
        Bytes picture;
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                const std::uint32_t c = colours[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
                for (int shift = 24; shift >= 0; shift -= 8) {
                    picture.push_back(static_cast<std::uint8_t>(c >> shift));
                }
            }
        }
        return picture;
    }

    static Bytes Tga(const Bytes& picture, std::uint32_t width, std::uint32_t height, std::uint8_t type = 2) {
        TgaWriter::Options options;
        options.imageType = type;
        Bytes file;
        std::string error;
        EXPECT_TRUE(TgaWriter::Write(picture, width, height, options, file, error)) << error;
        return file;
    }

    // One group of packed RGBA8 levels, level 0 of the given size.
    static Bytes Timg(std::uint32_t width, std::uint32_t height, int levels, std::uint32_t rgba) {
        TimgWriter::Group group;
        for (int level = 0; level < levels; ++level) {
            const std::uint32_t w = std::max(width >> level, 1u);
            const std::uint32_t h = std::max(height >> level, 1u);
            TimgWriter::Image image;
            std::string error;
            EXPECT_TRUE(TimgWriter::Packed(Solid(w, h, rgba), w, h, TexelFormat::RGBA8, TlutFormat::RGB565, image,
                                           error))
                << error;
            group.push_back(image);
        }
        Bytes file;
        std::string error;
        EXPECT_TRUE(TimgWriter::Write({group}, 2, file, error)) << error;
        return file;
    }

    static TextureHandle* HandleOf(const Texture* texture) {
        return static_cast<TextureHandle*>(texture->GetHandle());
    }

    static int Warnings() { return Debug::Instance()->GetWarningCount(); }
    static int Errors() { return Debug::Instance()->GetErrorCount(); }

    FileTestDisc disc;
    TextureManager* const manager = TextureManager::Instance();
    int baseCount = 0;
};

using TextureTestSetup = TextureTestSetupOn<testing::Test>;
