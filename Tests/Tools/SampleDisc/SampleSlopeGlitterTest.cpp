#include "Tools/SampleDisc/SampleSlopeGlitter.h"

#include "Game/VisualFx/GlitterFx.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleSkiingSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The race's cast reads both glitter effects from the discipline's settings: small sparkles
// with their picture on the disc, not the defaults' large quads without one.
TEST(SampleSlopeGlitter, TheRaceReadsSmallSparklesWithTheirPicture) {
    FileTestDisc disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(disc.Root() / SampleSlopeGlitter::TEXTURE_TGA));

    GlitterFx slow;
    GlitterFx fast;
    Cast cast("Skiing", "", Cast::GROUP_GAMESTATE);
    cast.AddMember(&slow, SampleSlopeGlitter::SLOW_MEMBER, false, false);
    cast.AddMember(&fast, SampleSlopeGlitter::FAST_MEMBER, false, false);
    AsciiSerializer::ParseFile(SampleSkiingSettings::FILE, &cast, nullptr);
    cast.Clear(false);
    for (const GlitterFx* glitter : {&slow, &fast}) {
        EXPECT_LE(glitter->particleSize, 0.25f);
    }
    EXPECT_GT(fast.frontDistance, slow.frontDistance);
}

}  // namespace
