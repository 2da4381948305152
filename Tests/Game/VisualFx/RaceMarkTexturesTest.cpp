// The marks of a race on the sample disc: every trail type and the course marker find their
// textures, none falls back to the missing-texture stand-in (which shows as a glaring colour).

#include "Game/GameElements/CourseMarker.h"
#include "Game/VisualFx/TrailFx.h"
#include "Tests/Support/SampleDiscTextures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using RaceMarkTexturesTest = SampleDiscTextures;

TEST_F(RaceMarkTexturesTest, EveryTrailTypeFindsItsTextures) {
    for (int type = 0; type < TrailFx::TRAILTYPE_COUNT; ++type) {
        const std::unique_ptr<TrailFx> trail = std::make_unique<TrailFx>(static_cast<TrailFx::TrailType>(type), true);
        EXPECT_EQ(FallBacks(), 0) << "trail type " << type;
    }
}

TEST_F(RaceMarkTexturesTest, TheCourseMarkersStripeIsOnTheDisc) {
    const CourseMarker marker;
    Texture* const stripe = manager->Load(marker.textureFile.c_str(), 1, true, true);
    ASSERT_NE(stripe, nullptr);
    EXPECT_NE(stripe, missing);
    EXPECT_EQ(FallBacks(), 0);
    stripe->RemoveReference();
}

}  // namespace
