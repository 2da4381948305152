#include "Tools/SampleDisc/SampleMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MESH_BUILDER_PI = 3.14159265f;
constexpr std::size_t MESH_VERTEX_LIMIT = 65536;
// How much darker a box's sides are than its top.
constexpr float SIDE_SHADE = 0.78f;

u32 Shaded(u32 colour, float shade) {
    const auto channel = [colour, shade](int shift) {
        return static_cast<u32>(static_cast<float>((colour >> shift) & 0xFFu) * shade) << shift;
    };
    return channel(24) | channel(16) | channel(8) | (colour & 0xFFu);
}

}  // namespace

SampleMeshBuilder::SampleMeshBuilder(const char* name) { mesh.name = name; }

void SampleMeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, u32 colour,
                             const Vector3& normal) {
    if (mesh.positions.size() + 4 > MESH_VERTEX_LIMIT) {
        fits = false;
        return;
    }
    const u16 first = Add(a, colour, normal);
    Add(b, colour, normal);
    Add(c, colour, normal);
    Add(d, colour, normal);
    batch.triangles.push_back({first, static_cast<u16>(first + 1), static_cast<u16>(first + 2)});
    batch.triangles.push_back({first, static_cast<u16>(first + 2), static_cast<u16>(first + 3)});
}

void SampleMeshBuilder::Panel(const Vector3& corner, const Vector3& across, const Vector3& up, u32 colour,
                              float cell) {
    Vector3 normal = across.CrossProduct(up);
    normal.Normalize();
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

void SampleMeshBuilder::Flat(float x0, float z0, float x1, float z1, float y, u32 colour) {
    Quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, colour);
}

void SampleMeshBuilder::Ring(const Vector3& centre, float inner, float outer, u32 colour) {
    for (int i = 0; i < RING_SEGMENTS; ++i) {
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
    Flat(x0, z1, x1, z0, y1, colour);
    Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, side, {0.0f, 0.0f, 1.0f});
    Quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, side, {0.0f, 0.0f, -1.0f});
    Quad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, side, {1.0f, 0.0f, 0.0f});
    Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, side, {-1.0f, 0.0f, 0.0f});
}

GimgWriter::Mesh SampleMeshBuilder::Finish() const {
    GimgWriter::Mesh finished = mesh;
    finished.batches = {batch};
    return finished;
}

u16 SampleMeshBuilder::Add(const Vector3& position, u32 colour, const Vector3& normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(colour);
    mesh.texCoords.emplace_back(position.x, position.z);
    return static_cast<u16>(mesh.positions.size() - 1);
}
