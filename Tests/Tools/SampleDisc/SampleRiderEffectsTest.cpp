/*
 * Checks the sample rider effects. The fixture writes their files into a temporary folder before
 * each fixture test, and `Read` parses a written model with the game's Gr2 reader. Its buffer is
 * reused, so each read replaces the last one's bytes. The picture tests build the shadow and dash
 * images in memory, without the fixture.
 */
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleRiderEffects.h"

#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The rider effects' files written on their own, the models read by the game's own reader.
class SampleRiderEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(SampleRiderEffects::Write(disc.Path(), error)) << error;
    }

    // The path is relative to the disc folder, as the effects name it.
    std::unique_ptr<Gr2File> Read(const char* path) {
        std::string error;
        EXPECT_TRUE(HostFile::ReadAll(disc.Path() / path, bytes, error)) << error;
        Gr2MemoryReader reader(bytes.data(), bytes.size());
        return Gr2Reader::ReadEntireFileFromReader(reader);
    }

    TempFolder disc;
    std::vector<std::uint8_t> bytes;
};

TEST_F(SampleRiderEffectsTest, EachLineModelIsOneQuadAStreakWithItsDashTextureInAMap) {
    const struct {
        const char* path;
        int streaks;
    } cases[] = {{SampleRiderEffects::SPEED_LINES, SampleRiderEffects::STREAKS},
                 {SampleRiderEffects::BOOST_LINES, SampleRiderEffects::BOOST_STREAKS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::unique_ptr<Gr2File> file = Read(c.path);
        ASSERT_NE(file, nullptr);
        const Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
        ASSERT_NE(info, nullptr);
        // `Models.Items[0]` below depends on there being exactly one model; the `+` promotes the
        // count for the comparison.
        ASSERT_EQ(+info->Models.Count, 1);
        const Gr2Mesh* mesh = info->Models.Items[0]->MeshBindings.Items[0].Mesh;
        // Each streak is one quad: four corners, and two triangles of three indices each. Three
        // streaks, for example, give 12 vertices and 18 indices.
        EXPECT_EQ(+mesh->PrimaryVertexData->Vertices.Count, 4 * c.streaks);
        EXPECT_EQ(+mesh->PrimaryTopology->Indices16.Count, 6 * c.streaks);
        const Gr2Material* material = mesh->MaterialBindings.Items[0].Material;
        ASSERT_EQ(+material->Maps.Count, 1);
        EXPECT_EQ(+material->Maps.Items[0].Map->Texture->Width, 32);
    }
}

TEST_F(SampleRiderEffectsTest, TheTexturesAreWrittenWhereTheEffectsLoadThem) {
    for (const char* path : {SampleRiderEffects::BODY_SHADOW_TGA, SampleRiderEffects::ARM_SHADOW_TGA,
                             SampleRiderEffects::GLITTER_TGA, SampleRiderEffects::CRASH_STAR_TGA}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(disc.Path() / path)) << path;
    }
}

TEST(SampleRiderEffectsPictureTest, ShadowsAreDarkestInTheMiddleAndGoneAtTheRim) {
    for (const bool arm : {false, true}) {
        const SampleTextures::Picture shadow = SampleRiderEffects::Shadow(arm);
        // Alpha is the fourth byte of each RGBA pixel. At (16, 16) in a 32-wide picture it sits at
        // (16·32+16)·4+3 = 2115.
        const auto alpha = [&](std::uint32_t x, std::uint32_t y) { return shadow.rgba[(y * shadow.width + x) * 4 + 3]; };
        // The first pixel's red is 0, so the shadow's colour is black.
        EXPECT_EQ(shadow.rgba[0], 0);
        EXPECT_GT(alpha(16, 16), 100);
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(0, 16), 0);
    }
    // The arm's shadow, read at the same middle pixel, is fainter than the body's.
    EXPECT_GT(SampleRiderEffects::Shadow(false).rgba[(16 * 32 + 16) * 4 + 3],
              SampleRiderEffects::Shadow(true).rgba[(16 * 32 + 16) * 4 + 3]);
}

TEST(SampleRiderEffectsPictureTest, TheDashesFadeAlongTheStreakAndToItsEdges) {
    const SampleTextures::Picture dashes = SampleRiderEffects::Dashes(false);
    const auto alpha = [&](std::uint32_t x, std::uint32_t y) { return dashes.rgba[(y * dashes.width + x) * 4 + 3]; };
    // u runs along the streak: a dash in the second half, a gap in the first.
    EXPECT_GT(alpha(24, 4), 200);
    EXPECT_LT(alpha(8, 4), 10);
    // Row 0 is the dash's edge, so it is more transparent than row 4 in the same column.
    EXPECT_LT(alpha(24, 0), alpha(24, 4));
}

}  // namespace
