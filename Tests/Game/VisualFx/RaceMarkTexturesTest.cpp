// The marks of a race on the sample disc: every trail type and the course marker find their
// textures, none falls back to the missing-texture stand-in (which shows as a glaring colour).

#include "Game/GameElements/CourseMarker.h"
#include "Game/VisualFx/TrailFx.h"
#include "Library/Util/String.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RaceMarkTexturesTest : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        if (IsSkipped()) {
            return;
        }
        // As the program names the texture folder.
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
        missing = manager->LoadMissingTexture();
        ASSERT_NE(missing, nullptr);
        standIns = missing->GetReferenceCount();
    }
    void TearDown() override {
        if (missing != nullptr) {
            missing->RemoveReference();
        }
        TextureTestSetup::TearDown();
    }

    // Each load that finds no file takes one more reference to the stand-in.
    int FallBacks() const { return missing->GetReferenceCount() - standIns; }

    Texture* missing = nullptr;
    int standIns = 0;
};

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

// The gear textures the sled riders' models ask for, by gender and outfit colour, under the
// names the character model builds.
TEST_F(RaceMarkTexturesTest, TheSledsGearTexturesAreOnTheDisc) {
    for (const char* pattern : {"<CP>\\Characters\\<TP>\\%c_BobSledd_%d.tga", "<CP>\\Characters\\<TP>\\%c_Sledd_%d.tga",
                                "<CP>\\Characters\\<TP>\\%c_Tire_%d.tga"}) {
        for (const char gender : {'M', 'F'}) {
            for (int colour = 1; colour <= 3; ++colour) {
                const std::string name = String::Create(pattern, gender, colour).c_str();
                Texture* const gear = manager->Load(name.c_str(), 1, true, true);
                ASSERT_NE(gear, nullptr) << name;
                EXPECT_NE(gear, missing) << name;
                gear->RemoveReference();
            }
        }
    }
    EXPECT_EQ(FallBacks(), 0);
}

}  // namespace
