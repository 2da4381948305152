#pragma once
#include "Tools/Colbin/ColbinWriter.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Small collision meshes that show one thing each, written as the game reads them.
namespace ColbinSamples {

// A square from (-s, y, -s) to (s, y, s) facing up (+y), as two triangles.
inline void AddQuad(ColbinWriter& writer, float y, float s) {
    const auto first = static_cast<std::uint32_t>(writer.vertices.size() / 3);
    writer.AddVertex(-s, y, -s);
    writer.AddVertex(-s, y, s);
    writer.AddVertex(s, y, s);
    writer.AddVertex(s, y, -s);
    writer.AddTriangle(first, first + 1, first + 2);
    writer.AddTriangle(first, first + 2, first + 3);
}

inline ColbinWriter FlatQuad() {
    ColbinWriter writer;
    AddQuad(writer, 0.0f, 10.0f);
    writer.models.push_back({"ground", 0, 1});
    return writer;
}

// Three squares above each other at heights 0, 5 and 10: triangles 0-1, 2-3 and 4-5.
inline ColbinWriter StackedPlanes() {
    ColbinWriter writer;
    for (int level = 0; level < 3; ++level) {
        AddQuad(writer, 5.0f * static_cast<float>(level), 10.0f);
    }
    writer.models.push_back({"low", 0, 1});
    writer.models.push_back({"high", 2, 5});
    return writer;
}

// Two triangles sharing vertex 0, one facing up and one down: their normals cancel there.
inline ColbinWriter OppositeFaces() {
    ColbinWriter writer;
    writer.AddVertex(0, 0, 0);
    writer.AddVertex(0, 0, 1);
    writer.AddVertex(1, 0, 0);
    writer.AddVertex(-1, 0, 0);
    writer.AddVertex(0, 0, -1);
    writer.AddTriangle(0, 1, 2);
    writer.AddTriangle(0, 3, 4);
    return writer;
}

// A bumpy square of cells x cells squares, 2 units each, centred on the origin, in one model.
inline ColbinWriter Grid(int cells) {
    ColbinWriter writer;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            writer.AddVertex(static_cast<float>(x - cells / 2) * 2.0f, std::sin(static_cast<float>(x * z)),
                             static_cast<float>(z - cells / 2) * 2.0f);
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            writer.AddTriangle(z * row + x, (z + 1) * row + x, (z + 1) * row + x + 1);
            writer.AddTriangle(z * row + x, (z + 1) * row + x + 1, z * row + x + 1);
        }
    }
    writer.models.push_back({"slope", 0, static_cast<std::uint32_t>(2 * cells * cells - 1)});
    return writer;
}

}  // namespace ColbinSamples
