#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDraw.h"
#include "Console/os/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Shapes of primitives, each drawn several times in one display list and once more by
// immediate vertices: a strip or a fan counts its own triangles, never the vertices of the ones
// before it in the same list.
struct ShapeCase {
    const char* name;
    GXPrimitive primitive;
    u16 vertices;
    u32 primitives;
    u64 triangles;
};

const ShapeCase kShapes[] = {
    {"Triangles", GX_TRIANGLES, 6, 3, 6},
    {"Strips", GX_TRIANGLESTRIP, 5, 4, 12},
    {"Fans", GX_TRIANGLEFAN, 6, 2, 8},
    {"Quads", GX_QUADS, 8, 2, 8},
    {"Lines", GX_LINES, 4, 2, 0},
    {"Points", GX_POINTS, 3, 2, 0},
};

class GXTriangleCountTest : public PassThroughGXTest, public testing::WithParamInterface<ShapeCase> {
protected:
    // A corner of a small fan of points around the centre, at view depth 0.5, opaque white.
    static void Corner(u16 v, f32 position[3]) {
        const f32 x = f32(v % 3) * 0.2f - 0.2f;
        const f32 y = f32(v / 3 % 3) * 0.2f - 0.2f;
        position[0] = x;
        position[1] = y;
        position[2] = -0.5f;
    }

    // The primitive `primitives` times over in one list of direct positions and colours,
    // big-endian as the console reads lists.
    static std::vector<u8> List(const ShapeCase& shape) {
        std::vector<u8> list;
        for (u32 p = 0; p < shape.primitives; ++p) {
            list.push_back(u8(u32(shape.primitive) | u32(GX_VTXFMT1)));
            list.resize(list.size() + 2);
            WriteBig16(list.data() + list.size() - 2, shape.vertices);
            for (u16 v = 0; v < shape.vertices; ++v) {
                f32 position[3];
                Corner(v, position);
                for (f32 coordinate : position) {
                    u32 bits = 0;
                    std::memcpy(&bits, &coordinate, sizeof bits);
                    list.resize(list.size() + 4);
                    WriteBig32(list.data() + list.size() - 4, bits);
                }
                list.insert(list.end(), {255, 255, 255, 255});
            }
        }
        // Lists are handed over in whole 32-byte blocks, padded with zeros.
        list.resize((list.size() + 31) / 32 * 32, 0);
        return list;
    }

    static void Immediate(const ShapeCase& shape) {
        GXBegin(shape.primitive, GX_VTXFMT1, shape.vertices);
        for (u16 v = 0; v < shape.vertices; ++v) {
            f32 position[3];
            Corner(v, position);
            GXPosition3f32(position[0], position[1], position[2]);
            GXColor4u8(255, 255, 255, 255);
        }
        GXEnd();
    }

    // Static: the render thread reads the list when it reaches the draw.
    static inline std::vector<u8> list;
};

TEST_P(GXTriangleCountTest, EachPrimitiveOfAListCountsItsOwnTriangles) {
    const ShapeCase& shape = GetParam();
    list = List(shape);
    const u64 before = GXGetDrawnTriangleCount();
    GXCallDisplayList(list.data(), u32(list.size()));
    EXPECT_EQ(GXGetDrawnTriangleCount() - before, shape.triangles);
}

TEST_P(GXTriangleCountTest, AnImmediatePrimitiveCountsItsTriangles) {
    const ShapeCase& shape = GetParam();
    const u64 before = GXGetDrawnTriangleCount();
    Immediate(shape);
    EXPECT_EQ(GXGetDrawnTriangleCount() - before, shape.triangles / shape.primitives);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GXTriangleCountTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

}  // namespace
