#include "Tools/SampleDisc/SampleBiathlonAnimations.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

// A gear mesh's extent in the model's space: lowest and highest corner, axis by axis.
struct Extent {
    float low[3] = {1e9f, 1e9f, 1e9f};
    float high[3] = {-1e9f, -1e9f, -1e9f};
};

std::map<std::string, Extent> GearExtents(const Gr2ObjectPtr& file) {
    std::map<std::string, Extent> extents;
    for (const Gr2ObjectPtr& mesh : file->members.at("Meshes").objects) {
        Extent& extent = extents[*mesh->members.at("Name").text];
        const Gr2ObjectPtr& data = mesh->members.at("PrimaryVertexData").object;
        for (const Gr2ObjectPtr& vertex : data->members.at("Vertices").objects) {
            const std::vector<double>& p = vertex->members.at("Position").numbers;
            for (int axis = 0; axis < 3; ++axis) {
                extent.low[axis] = std::min(extent.low[axis], static_cast<float>(p[axis]));
                extent.high[axis] = std::max(extent.high[axis], static_cast<float>(p[axis]));
            }
        }
    }
    return extents;
}

constexpr int X = 0;
constexpr int Y = 1;
constexpr int Z = 2;

// The biathlete carries his rifle on his back and a pole in each hand, and stands on two skis:
// none of them is a board stacked under his feet.
TEST(SampleCarriedGear, TheBiathleteCarriesHisRifleAndPolesAndStandsOnHisSkis) {
    const SampleCharacterSet::Set set = SampleBiathlonAnimations::CharacterSet();
    auto extents = GearExtents(SampleCharacterSet::Gear(set.gearMeshes, set.gearRaise));
    ASSERT_EQ(extents.size(), 3u);
    const Extent& rifle = extents[SampleCharacterSet::RIFLE_MESH];
    EXPECT_GT(rifle.low[Y], 1.0f);
    EXPECT_LT(rifle.high[Z], -0.15f);
    const Extent& poles = extents[SampleCharacterSet::POLES_MESH];
    EXPECT_LT(poles.low[Y], 0.1f);
    EXPECT_GT(poles.high[Y], 1.3f);
    EXPECT_LT(poles.low[X], -0.3f);
    EXPECT_GT(poles.high[X], 0.3f);
    const Extent& skis = extents[SampleCharacterSet::SKIS_MESH];
    EXPECT_LE(skis.high[Y], 0.0f);
    EXPECT_GT(skis.high[Z] - skis.low[Z], 1.5f);
}

// Boards still lie under the feet, each a little above the one before.
TEST(SampleCarriedGear, OtherGearLiesUnderTheFeet) {
    const SampleCharacterSet::Set set = SampleCharacterSet::Snowboarding();
    auto extents = GearExtents(SampleCharacterSet::Gear(set.gearMeshes, set.gearRaise));
    ASSERT_EQ(extents.size(), set.gearMeshes.size());
    for (const auto& [name, extent] : extents) {
        EXPECT_LT(extent.high[Y], 0.1f) << name;
    }
}

}  // namespace
