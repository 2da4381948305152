#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Graphics/3d/PrimitiveType.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Library/Util/Singleton.h"

#include <vector>

class Mesh;
class RoundedNonuniformSpline;
class VertexDescriptor;

// Ready-to-draw meshes of simple shapes for markers, indicators and debug views. Each mesh
// owns a fresh vertex unit and 16-bit index stream and has one batch without material; the
// caller owns it. Vertex and index order are fixed per shape (callers and tests rely on them).
// Null, reported, when the device cannot hold the mesh.
class MeshGenerator : public Singleton<MeshGenerator> {
public:
    // 8 corners (coloured, textured) around the centre, 12 triangles; the flag has no effect.
    Mesh* CreateBox(Vector3 halfExtents, const Color& color, bool unused, const Vector3& center);
    // The same 8 corners around the origin, 12 lines.
    Mesh* CreateBoxOutlines(Vector3 halfExtents, const Color& color);
    Mesh* CreateLine(const Vector3& a, const Vector3& b, const Color& color);
    Mesh* CreateTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color);
    // A grid between four corners p[0..3] with their texture coordinates: positions, one normal,
    // the interpolated coordinates and a second set of (column / resX, row / resY). The colour
    // is not used. Resolutions are at least 2.
    Mesh* CreateTexturedGrid(const Vector3* p, const Vector2* uvs, int resolutionX, int resolutionY,
                             const Color& color, bool flipCulling);
    // Meridians of points from pole to pole.
    Mesh* CreateSphere(float radius, int pointRows, int pointsPerRow, const Color& color);
    // Apex, base centre, then the ring.
    Mesh* CreateCone(float radius, float height, int segments, const Color& color);
    // Top and bottom centres (unless borderOnly), the lower ring, then the upper ring.
    Mesh* CreateCylinder(float radius, float height, int segments, const Color& color, bool borderOnly);
    // A white tube around the spline: segments + 1 rings of angularSegments + 1 points.
    Mesh* CreateSplineMesh(const RoundedNonuniformSpline* spline, float radius, int segments, int angularSegments);

    // Red x 255 in the highest byte, then green, blue and alpha, each truncated.
    static u32 PackColor(const Color& color);

private:
    friend class Singleton<MeshGenerator>;
    MeshGenerator() = default;

    struct ColoredVertex {
        float position[3];
        u32 color;
    };
    struct ColoredTexturedVertex {
        float position[3];
        u32 color;
        float uv[2];
    };

    static const VertexDescriptor& ColoredLayout();
    static const VertexDescriptor& ColoredTexturedLayout();
    static ColoredVertex Colored(const Vector3& p, u32 color);
    // A vertex's number as the 16-bit index the index streams hold.
    static u16 Index(int i) { return static_cast<u16>(i); }
    // The eight box corners in their fixed order.
    static void BoxCorners(const Vector3& halfExtents, const Vector3& center, Vector3* corners);
    // The common end of every shape: unit, index stream and one batch over all indices.
    static Mesh* Build(const VertexDescriptor& unitLayout, const VertexDescriptor& dataLayout, const void* vertices,
                       int vertexCount, const std::vector<u16>& indices, PrimitiveType type, int primitiveCount);
    static Mesh* BuildColored(const std::vector<ColoredVertex>& vertices, const std::vector<u16>& indices,
                              PrimitiveType type, int primitiveCount);
};
