// The round shapes of the mesh generator: sphere, cone, cylinder and the tube along a spline.
#include "Library/Graphics/3d/MeshGenerator.h"

#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/RoundedNonuniformSpline.h"

#include <cmath>

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;
constexpr float PI = 3.14159265358979323846f;

}  // namespace

Mesh* MeshGenerator::CreateSphere(float radius, int pointRows, int pointsPerRow, const Color& color) {
    const u32 packed = PackColor(color);
    const int vertexCount = pointRows * pointsPerRow;
    std::vector<ColoredVertex> vertices;
    for (int i = 0; i < pointRows; ++i) {
        // phi turns each row around the y axis over pointRows meridians, with no repeat at 2π;
        // theta runs over pointsPerRow points from 0 to π inclusive, from the +y pole to the -y
        // pole.
        const float phi = static_cast<float>(i) * TWO_PI / static_cast<float>(pointRows);
        for (int j = 0; j < pointsPerRow; ++j) {
            const float theta = static_cast<float>(j) * PI / static_cast<float>(pointsPerRow - 1);
            vertices.push_back(Colored(Vector3(radius * std::sin(theta) * std::sin(phi), radius * std::cos(theta),
                                               radius * std::sin(theta) * std::cos(phi)),
                                       packed));
        }
    }
    std::vector<u16> indices;
    // Each meridian point below the last joins the next meridian as a quad of two triangles. All
    // pole points share one position, so the triangles at the poles have two coincident corners.
    for (int i = 0; i < pointRows; ++i) {
        for (int j = 0; j < pointsPerRow - 1; ++j) {
            const int v = i * pointsPerRow + j;
            // The same point of the next meridian; the last meridian closes onto the first.
            const int w = i == pointRows - 1 ? v + pointsPerRow - vertexCount : v + pointsPerRow;
            indices.insert(indices.end(), {Index(w), Index(v), Index(w + 1), Index(w + 1), Index(v), Index(v + 1)});
        }
    }
    // The count is the number of index triples: pointRows × (pointsPerRow - 1) × 2, so 16
    // triangles in the example above.
    return BuildColored(vertices, indices, PRIMITIVETYPE_TRIANGLELIST, static_cast<int>(indices.size() / 3));
}

Mesh* MeshGenerator::CreateCone(float radius, float height, int segments, const Color& color) {
    const u32 packed = PackColor(color);
    // Vertex 0 is the apex and vertex 1 is the centre of the base, so the ring starts at vertex 2.
    std::vector<ColoredVertex> vertices = {Colored(Vector3(0.0f, height, 0.0f), packed),
                                           Colored(Vector3(0.0f, 0.0f, 0.0f), packed)};
    for (int k = 0; k < segments; ++k) {
        const float a = static_cast<float>(k) * TWO_PI / static_cast<float>(segments);
        vertices.push_back(Colored(Vector3(radius * std::sin(a), 0.0f, radius * std::cos(a)), packed));
    }
    std::vector<u16> indices;
    for (int k = 0; k < segments; ++k) {
        const int v = 2 + k;
        // The last ring vertex wraps back to vertex 2; with 4 segments, k = 3 joins vertex 5 to
        // vertex 2.
        const int n = k == segments - 1 ? 2 : v + 1;
        // Each segment adds a base triangle to the centre and a side triangle to the apex, wound
        // in opposite orders.
        indices.insert(indices.end(), {Index(n), Index(v), 1, Index(v), Index(n), 0});
    }
    return BuildColored(vertices, indices, PRIMITIVETYPE_TRIANGLELIST, segments * 2);
}

Mesh* MeshGenerator::CreateCylinder(float radius, float height, int segments, const Color& color, bool borderOnly) {
    const u32 packed = PackColor(color);
    const float half = height * 0.5f;
    std::vector<ColoredVertex> vertices;
    if (!borderOnly) {
        vertices.push_back(Colored(Vector3(0.0f, half, 0.0f), packed));
        vertices.push_back(Colored(Vector3(0.0f, -half, 0.0f), packed));
    }
    // start is 2 with the caps and 0 without, so the ring indices below work in both cases.
    const int start = static_cast<int>(vertices.size());
    for (const float y : {-half, half}) {
        for (int k = 0; k < segments; ++k) {
            const float a = static_cast<float>(k) * TWO_PI / static_cast<float>(segments);
            vertices.push_back(Colored(Vector3(radius * std::sin(a), y, radius * std::cos(a)), packed));
        }
    }
    std::vector<u16> indices;
    for (int k = 0; k < segments; ++k) {
        const int v = start + k;
        // u is the vertex of the upper ring above v, and m is the one above n.
        const int u = v + segments;
        const int n = k == segments - 1 ? start : v + 1;
        const int m = n + segments;
        if (!borderOnly) {
            // The bottom cap uses vertex 1, the lower centre, with the lower ring; the top cap
            // uses vertex 0 with the upper ring.
            indices.insert(indices.end(), {Index(n), Index(v), 1});
        }
        indices.insert(indices.end(), {Index(v), Index(n), Index(u), Index(n), Index(m), Index(u)});
        if (!borderOnly) {
            indices.insert(indices.end(), {Index(u), Index(m), 0});
        }
    }
    // Four triangles per segment with caps, two per segment without.
    return BuildColored(vertices, indices, PRIMITIVETYPE_TRIANGLELIST, static_cast<int>(indices.size() / 3));
}

Mesh* MeshGenerator::CreateSplineMesh(const RoundedNonuniformSpline* spline, float radius, int segments,
                                      int angularSegments) {
    const u32 white = PackColor(Color::WHITE);
    // Each ring repeats its first point at angle 2π, with texture v = 1, so the texture does not
    // wrap back within one triangle.
    const int ringSize = angularSegments + 1;
    std::vector<ColoredTexturedVertex> vertices;
    for (int i = 0; i <= segments; ++i) {
        // segments + 1 rings run from t = 0 to t = 1 inclusive, and t also becomes the u texture
        // coordinate.
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        Vector3 direction(1.0f, 0.0f, 0.0f);
        const Vector3 position = spline->GetPosition(t, &direction, false);
        for (int j = 0; j <= angularSegments; ++j) {
            const float angle = static_cast<float>(j) * TWO_PI / static_cast<float>(angularSegments);
            // A point at distance radius is turned by angle about the spline direction returned
            // for this t and is offset from the curve point.
            const Vector3 point = position + Quaternion(direction, angle).Rotate(Vector3(radius, 0.0f, 0.0f));
            vertices.push_back({{point.x, point.y, point.z},
                                white,
                                {t, static_cast<float>(j) / static_cast<float>(angularSegments)}});
        }
    }
    // Points j and j + 1 of a ring join the same points of the next ring; the cell after the
    // last point (which repeats the first) stays degenerate, so the count per ring is even.
    std::vector<u16> indices;
    // For example, 2 segments with 4 angular segments give 15 vertices, 60 indices and 20
    // triangles, including the degenerate ones.
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j <= angularSegments; ++j) {
            const int a = i * ringSize + j;
            if (j == angularSegments) {
                indices.insert(indices.end(), 6, Index(a));
                continue;
            }
            const int c = a + ringSize;
            indices.insert(indices.end(), {Index(a), Index(c), Index(a + 1), Index(a + 1), Index(c), Index(c + 1)});
        }
    }
    return Build(ColoredTexturedLayout(), ColoredTexturedLayout(), vertices.data(), static_cast<int>(vertices.size()),
                 indices, PRIMITIVETYPE_TRIANGLELIST, static_cast<int>(indices.size() / 3));
}
