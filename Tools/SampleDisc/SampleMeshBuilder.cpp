/*
 * Builds one level mesh face by face, each shape helper reducing its geometry to four-corner faces
 * that end in Add, which appends the corners' positions, normals, colours and texture coordinates
 * and one or two triangles to the current batch. UseMaterial only switches which batch Add fills;
 * the vertex arrays are shared by all batches. Once a face would pass the vertex limit, Add drops
 * that face and clears the fits flag. Finish hands back the mesh as built so far.
 */
#include "Tools/SampleDisc/SampleMeshBuilder.h"

#include "Tools/SampleDisc/SampleLevelModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MESH_BUILDER_PI = 3.14159265f;
// Indices are 16-bit, so at most 65536 vertices, numbered 0 to 65535.
constexpr std::size_t MESH_VERTEX_LIMIT = 65536;
// How much darker a box's sides are than its top.
constexpr float SIDE_SHADE = 0.78f;
// Below this a face's area or a corner's distance counts as none.
constexpr float MESH_BUILDER_TINY = 1e-8f;

// Scales the top three bytes by shade, truncating, and passes the lowest byte through; for example
// 0xC8 at 0.78 gives 200 * 0.78 = 156, or 0x9C.
u32 Shaded(u32 colour, float shade) {
    const auto channel = [colour, shade](int shift) {
        return static_cast<u32>(static_cast<float>((colour >> shift) & 0xFFu) * shade) << shift;
    };
    return channel(24) | channel(16) | channel(8) | (colour & 0xFFu);
}

}  // namespace

SampleMeshBuilder::SampleMeshBuilder(const char* name, u32 material) {
    mesh.name = name;
    mesh.batches.push_back({material, {}});
}

// When the material is new, the index found equals the batch count before the push, which is
// exactly the new batch's index.
void SampleMeshBuilder::UseMaterial(u32 material) {
    const auto found = std::find_if(mesh.batches.begin(), mesh.batches.end(),
                                    [material](const GimgWriter::Batch& each) { return each.materialIndex == material; });
    batch = static_cast<std::size_t>(found - mesh.batches.begin());
    if (found == mesh.batches.end()) {
        mesh.batches.push_back({material, {}});
    }
}

void SampleMeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, u32 colour,
                             const Vector3& normal) {
    const auto ground = [](const Vector3& at) { return Vector2(at.x, at.z); };
    Add({a, b, c, d}, {ground(a), ground(b), ground(c), ground(d)}, normal, colour);
}

void SampleMeshBuilder::Panel(const Vector3& corner, const Vector3& across, const Vector3& up, u32 colour,
                              float cell) {
    Vector3 normal = across.CrossProduct(up);
    normal.Normalize();
    // Cells per edge are rounded up and never fewer than one: an edge 5 long with cell 2 gives
    // ceil(2.5) = 3 cells of 5/3 each, and a zero-length edge still gives one.
    const int columns = std::max(1, static_cast<int>(std::ceil(across.Length() / cell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(up.Length() / cell)));
    const Vector3 stepAcross = across * (1.0f / static_cast<float>(columns));
    const Vector3 stepUp = up * (1.0f / static_cast<float>(rows));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const Vector3 a = corner + stepAcross * static_cast<float>(i) + stepUp * static_cast<float>(j);
            Quad(a, a + stepAcross, a + stepAcross + stepUp, a + stepUp, colour, normal);
        }
    }
}

void SampleMeshBuilder::Picture(const Vector3& corner, const Vector3& across, const Vector3& up,
                                const Vector2& topLeft, const Vector2& bottomRight, const Vector3& normal) {
    // White: a technique that draws the texture alone leaves the picture's own colours.
    constexpr u32 white = 0xFFFFFFFFu;
    // The texture's corners follow the face's corner order: corner takes (topLeft.x,
    // bottomRight.y), corner + across takes bottomRight, and corner + across + up takes
    // (bottomRight.x, topLeft.y).
    Add({corner, corner + across, corner + across + up, corner + up},
        {Vector2(topLeft.x, bottomRight.y), bottomRight, Vector2(bottomRight.x, topLeft.y), topLeft}, normal, white);
}

void SampleMeshBuilder::Flat(float x0, float z0, float x1, float z1, float y, u32 colour) {
    Quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, colour);
}

void SampleMeshBuilder::Ring(const Vector3& centre, float inner, float outer, u32 colour) {
    for (int i = 0; i < RING_SEGMENTS; ++i) {
        // Segment i spans angles i and i + 1 out of RING_SEGMENTS, so the last segment ends at a
        // full turn and closes the ring.
        const float a0 = 2.0f * MESH_BUILDER_PI * static_cast<float>(i) / RING_SEGMENTS;
        const float a1 = 2.0f * MESH_BUILDER_PI * static_cast<float>(i + 1) / RING_SEGMENTS;
        const auto at = [&centre](float radius, float angle) {
            return centre + Vector3(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
        };
        Quad(at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1), colour);
    }
}

void SampleMeshBuilder::Box(const Vector3& low, const Vector3& high, u32 colour) {
    const float x0 = low.x, y0 = low.y, z0 = low.z;
    const float x1 = high.x, y1 = high.y, z1 = high.z;
    const u32 side = Shaded(colour, SIDE_SHADE);
    // Passing z1 as the first z and z0 as the second makes the top face up when high.z > low.z;
    // the box has no bottom face.
    Flat(x0, z1, x1, z0, y1, colour);
    Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, side, {0.0f, 0.0f, 1.0f});
    Quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, side, {0.0f, 0.0f, -1.0f});
    Quad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, side, {1.0f, 0.0f, 0.0f});
    Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, side, {-1.0f, 0.0f, 0.0f});
}

void SampleMeshBuilder::LitBox(const Vector3& centre, const Vector3& half, u32 colour) {
    // Six faces of four corners each, so that every face has its own normal: along each axis
    // the face looking back first, its corners round the face's own two axes.
    const Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = -1; side <= 1; side += 2) {
            // With u and v the next two axes in cyclic order, u cross v is the positive axis, so
            // the corners wind towards +axis; faces on the negative side go to Add reversed to
            // face -axis.
            const Vector3 n = axes[axis] * float(side);
            const Vector3 u = axes[(axis + 1) % 3];
            const Vector3 v = axes[(axis + 2) % 3];
            Face face;
            FaceMap map;
            for (std::size_t i = 0; i < 4; ++i) {
                const Vector3 offset = n + u * corners[i][0] + v * corners[i][1];
                face[i] = centre + Vector3(offset.x * half.x, offset.y * half.y, offset.z * half.z);
                map[i] = Vector2((corners[i][0] + 1) / 2, (corners[i][1] + 1) / 2);
            }
            Add(face, map, n, SampleLevelModel::Shade(colour, n), side < 0);
        }
    }
}

void SampleMeshBuilder::Solid(const Corners& c, u32 colour) {
    Vector3 middle(0.0f, 0.0f, 0.0f);
    for (const Vector3& corner : c) {
        // The mean of all eight corners is a point inside a convex solid, used to tell each face's
        // outside.
        middle += corner * 0.125f;
    }
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& face : faces) {
        SolidFace({c[face[0]], c[face[1]], c[face[2]], c[face[3]]}, middle, colour);
    }
}

void SampleMeshBuilder::SolidFace(const Face& face, const Vector3& middle, u32 colour) {
    // The cross product of the two diagonals still gives a normal when the last two corners meet,
    // and a tiny one marks a face collapsed to a line, which is skipped.
    Vector3 normal = (face[2] - face[0]).CrossProduct(face[3] - face[1]);
    if (normal.SquaredLength() < MESH_BUILDER_TINY) {
        return;
    }
    normal.Normalize();
    const Vector3 centre = (face[0] + face[1] + face[2] + face[3]) * 0.25f;
    // A normal pointing back towards the middle is flipped, and the same flag reverses the winding
    // so that the front faces outwards.
    const bool inwards = normal.DotProduct(centre - middle) < 0.0f;
    if (inwards) {
        normal = -normal;
    }
    // The texture runs level along an upright face and over the ground's (x, z) on the others.
    Vector3 along(normal.z, 0.0f, -normal.x);
    const bool upright = std::fabs(normal.y) < 0.7f && along.SquaredLength() > 1e-6f;
    if (upright) {
        along.Normalize();
    }
    FaceMap map;
    for (std::size_t i = 0; i < 4; ++i) {
        map[i] = upright ? Vector2(face[i].DotProduct(along), face[i].y) : Vector2(face[i].x, face[i].z);
    }
    Add(face, map, normal, SampleLevelModel::Shade(colour, normal), inwards);
}

void SampleMeshBuilder::Add(const Face& face, const FaceMap& map, const Vector3& normal, u32 colour, bool reversed) {
    // Checked before anything is appended, so a face that does not fit leaves no partial vertices
    // behind.
    if (mesh.positions.size() + face.size() > MESH_VERTEX_LIMIT) {
        fits = false;
        return;
    }
    // The earlier check keeps the size at most 65532 here, so the cast cannot wrap.
    const auto first = static_cast<u16>(mesh.positions.size());
    for (std::size_t i = 0; i < face.size(); ++i) {
        mesh.positions.push_back(face[i]);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(colour);
        mesh.texCoords.push_back(map[i]);
    }
    auto& triangles = mesh.batches[batch].triangles;
    // When the last two corners meet, only the first triangle is emitted; the fourth vertex is
    // still stored but is never indexed.
    const bool triangle = (face[2] - face[3]).SquaredLength() < MESH_BUILDER_TINY;
    const u16 a = first, b = u16(first + 1), c = u16(first + 2), d = u16(first + 3);
    triangles.push_back(reversed ? GimgWriter::Triangle{a, c, b} : GimgWriter::Triangle{a, b, c});
    if (!triangle) {
        triangles.push_back(reversed ? GimgWriter::Triangle{a, d, c} : GimgWriter::Triangle{a, c, d});
    }
}

// Returns the mesh even when Fits is false, holding only the faces that fitted.
GimgWriter::Mesh SampleMeshBuilder::Finish() const { return mesh; }
