#include "Library/ParticleSystem/LifeColorTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Every entry of a table whose four colours are all `color`.
unsigned int OnlyEntryOf(const Color& color) {
    const Color colors[4] = {color, color, color, color};
    std::unique_ptr<unsigned int[]> table;
    const unsigned int count = LifeColorTable::Build(1.0f, colors, 0.25f, 0.25f, table);
    for (unsigned int i = 1; i < count; ++i) {
        EXPECT_EQ(table[i], table[0]) << "entry " << i;
    }
    return table[0];
}

// A particle file's colours are not always in 0..1: each channel is held to its byte's range
// (a wrapped byte would turn a bright red dark, a negative one bright).
TEST(LifeColorTableChannels, ColoursOutsideTheRangeAreHeldToItsEnds) {
    struct Case {
        Color color;
        unsigned int packed;
    };
    const Case cases[] = {
        {Color(1.0f, 0.5f, 0.0f, 1.0f), 0xFF7F00FFu},
        {Color(1.5f, -0.5f, 300.0f, -8.5f), 0xFF00FF00u},
        {Color(NAN, 2.0f, -1e30f, 1e30f), 0x00FF00FFu},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(OnlyEntryOf(each.color), each.packed) << std::hex << each.packed;
    }
}

}  // namespace
