#include "Game/GameElements/SpectatorSettings.h"
#include "Library/Graphics/RenderTarget.h"
#include "Tests/Game/GameElements/CrowdTestSetup.h"
#include "Tests/Game/GameElements/RenderTargetTexels.h"
#include "Tools/SampleDisc/SampleCrowd.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The sample crowd's files on a fresh disc and its settings read by the crowd singleton, as
// the "Global" cast reads them.
class SampleCrowdPicturesTest : public CrowdTestSetup {
protected:
    void SetUp() override {
        CrowdTestSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleCrowd::Write(disc.Root(), error)) << error;
        TextSettingsWriter writer;
        SampleCrowd::AddSettingsTo(writer);
        const std::string& text = writer.GetText();
        const size_t block = text.find("[SpectatorSettings]");
        ASSERT_NE(block, std::string::npos);
        const std::string settingsBlock = text.substr(block);
        TextBufferFile file;
        file.Write(settingsBlock.data(), static_cast<unsigned>(settingsBlock.size()));
        file.Seek(0, 0);
        AsciiSerializer reader(&file, false);
        settings->Serialize(&reader, SpectatorSettings::MEMBER_NAME);
    }

    // Which texels of a square picture are opaque (alpha 255, what the crowd's alpha test
    // lets through).
    struct Opacity {
        Opacity(const std::vector<u8>& rgba, int side) : rgba(rgba), side(side) {}
        bool Opaque(int x, int y) const { return rgba[(static_cast<size_t>(y) * side + x) * 4 + 3] == 255; }
        // The share of opaque texels in the rectangle from (x, y), w × h texels.
        float Share(int x, int y, int w, int h) const {
            int opaque = 0;
            for (int row = y; row < y + h; ++row) {
                for (int column = x; column < x + w; ++column) {
                    opaque += Opaque(column, row) ? 1 : 0;
                }
            }
            return static_cast<float>(opaque) / static_cast<float>(w * h);
        }
        int RowWidth(int y) const {
            int opaque = 0;
            for (int column = 0; column < side; ++column) {
                opaque += Opaque(column, y) ? 1 : 0;
            }
            return opaque;
        }
        // The first row from the top with an opaque texel; side when there is none.
        int TopRow() const {
            int row = 0;
            while (row < side && RowWidth(row) == 0) {
                ++row;
            }
            return row;
        }
        std::vector<u8> rgba;
        int side;
    };
};

// Every picture that stands in for a far spectator shows the figure cut out: opaque texels
// inside it, transparent ones all round it, none of it cut off by the picture's sides or top.
// Cheering raises the hands above the head; standing and clapping leave the room beside the
// head empty, however many pictures were captured before them; the head's top is rounded.
TEST_F(SampleCrowdPicturesTest, EveryPictureShowsItsFigureCutOutOnATransparentGround) {
    settings->CreateBillboardTextures();
    const unsigned samples = settings->billboardNumAniSamples;
    ASSERT_EQ(settings->animations.size(), static_cast<size_t>(SampleCrowd::ANIMATION_COUNT));
    unsigned pictures = 0;
    for (unsigned k = 0; k < settings->textures.size(); ++k) {
        const unsigned m = settings->textures[k].meshIdx;
        for (unsigned a = 0; a < SampleCrowd::ANIMATION_COUNT; ++a) {
            for (unsigned s = 0; s < samples; ++s) {
                SCOPED_TRACE(testing::Message() << "texture " << k << ", animation " << a << ", phase " << s);
                const float t = (static_cast<float>(s) + 0.5f) / static_cast<float>(samples);
                const RenderTarget* const picture = settings->GetBillboard(settings->CalcBillboardHash(m, a, k, t));
                ASSERT_NE(picture, nullptr);
                const Opacity opacity(RenderTargetTexels(*picture), picture->GetWidth());
                ++pictures;
                // The figure: about a quarter of the picture, its trunk opaque in the middle.
                EXPECT_GT(opacity.Share(0, 0, opacity.side, opacity.side), 0.1f);
                EXPECT_LT(opacity.Share(0, 0, opacity.side, opacity.side), 0.5f);
                EXPECT_TRUE(opacity.Opaque(opacity.side / 2, opacity.side * 2 / 5));
                // Its ground: the picture's sides and top row see-through.
                EXPECT_EQ(opacity.Share(0, 0, 1, opacity.side), 0.0f);
                EXPECT_EQ(opacity.Share(opacity.side - 1, 0, 1, opacity.side), 0.0f);
                EXPECT_EQ(opacity.Share(0, 0, opacity.side, 1), 0.0f);
                // Beside the head, above the shoulders: the raised hands, or nothing.
                const int quarter = opacity.side / 4;
                const float besideHead = opacity.Share(0, 0, quarter, quarter) + opacity.Share(3 * quarter, 0, quarter, quarter);
                if (a == SampleCrowd::CHEER) {
                    EXPECT_GT(besideHead, 0.0f);
                } else {
                    EXPECT_EQ(besideHead, 0.0f);
                    // The top of the head (a hat, a hood) is rounded: its first row is less
                    // than half as wide as the head a little below, where a box's top row is
                    // its whole width.
                    const int top = opacity.TopRow();
                    ASSERT_LT(top + opacity.side / 8, opacity.side);
                    int widest = 0;
                    for (int row = top; row < top + opacity.side / 8; ++row) {
                        widest = std::max(widest, opacity.RowWidth(row));
                    }
                    EXPECT_LT(2 * opacity.RowWidth(top), widest);
                }
            }
        }
    }
    EXPECT_EQ(pictures, settings->billboardTextures.GetSize());
    settings->DestroyBillboardTextures();
}

}  // namespace
