/*
 * Builds the spectators' figures as lists of rounded parts for each figure and detail level, then
 * turns each part into mesh corners and triangles. Parts picks the coat's or the parka's list;
 * AddPart builds the part's corners with SampleCharacter::AddTapered, keeps only the triangles
 * wound outward, then overwrites each new corner's texture coordinates with the cell chosen by
 * ColumnOf and RowOf. Colour gives the colour a set of clothes paints into a cell, dimmed by
 * ROW_LIGHT for the row, so a texture painted from it matches the cells the corners point at.
 */
#include "Tools/SampleDisc/SampleCrowdFigures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

using Figures = SampleCrowdFigures;

// How bright each way of facing is, lit from above and in front.
constexpr float ROW_LIGHT[Figures::ROWS] = {1.0f, 0.9f, 0.72f, 0.58f};

// The colours of one set of clothes, by column.
using Clothes = std::array<std::array<std::uint8_t, 3>, Figures::COLUMNS>;
// Coats, hats and trims bright enough to read in the snow; skins and hair vary too.
const Clothes CLOTHES[Figures::CLOTHES_COUNT] = {
    {{{200, 40, 40}, {50, 50, 70}, {90, 60, 30}, {235, 190, 160}, {240, 240, 240}, {240, 240, 240}, {60, 40, 30}, {30, 30, 30}}},
    {{{40, 80, 190}, {40, 40, 45}, {30, 25, 20}, {200, 150, 110}, {230, 200, 40}, {230, 200, 40}, {30, 30, 30}, {200, 40, 40}}},
    {{{40, 140, 70}, {70, 60, 50}, {200, 160, 80}, {240, 200, 170}, {200, 40, 40}, {240, 240, 240}, {80, 50, 30}, {240, 240, 240}}},
    {{{230, 180, 40}, {40, 50, 90}, {20, 20, 20}, {150, 100, 70}, {40, 80, 190}, {40, 80, 190}, {30, 30, 30}, {40, 80, 190}}},
    {{{130, 50, 150}, {45, 45, 50}, {120, 70, 40}, {235, 190, 160}, {130, 50, 150}, {240, 240, 240}, {60, 40, 30}, {240, 240, 240}}},
    {{{235, 110, 30}, {60, 60, 60}, {60, 40, 25}, {220, 170, 130}, {235, 110, 30}, {60, 60, 60}, {30, 30, 30}, {60, 60, 60}}},
};

// The crowd texture's cell of a column and a row.
ModelBuilder::Floats CellUv(Figures::Column column, Figures::Row row) {
    // The centre of the cell, away from its edges: column 3 (SKIN), row 1 (FRONT) gives u = 3.5 /
    // 8 = 0.4375 and v = 1.5 / 4 = 0.375.
    return {(static_cast<float>(column) + 0.5f) / static_cast<float>(Figures::COLUMNS),
            (static_cast<float>(row) + 0.5f) / static_cast<float>(Figures::ROWS)};
}

Vector3 FigureMember(const Gr2ObjectPtr& vertex, const char* member) {
    // The first three numbers of the named member; at throws if the vertex has no such member.
    const std::vector<double>& n = vertex->members.at(member).numbers;
    return Vector3(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
}

// Whether the triangle's winding faces the way its corners' normals do: the side the renderer
// draws.
bool FacesOut(const std::vector<Gr2ObjectPtr>& vertices, int a, int b, int c) {
    const auto at = [&vertices](int i, const char* member) { return FigureMember(vertices[static_cast<std::size_t>(i)], member); };
    // The edges' cross product points the way the winding faces; it is compared with the sum of
    // all three corner normals rather than one, so a single corner's normal does not decide the
    // result.
    const Vector3 wound = (at(b, "Position") - at(a, "Position")).CrossProduct(at(c, "Position") - at(a, "Position"));
    return wound.DotProduct(at(a, "Normal") + at(b, "Normal") + at(c, "Normal")) > 0.0f;
}

// The part's corners and its triangles wound to face out.
void AddFacingOut(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const Figures::Part& part, int sides) {
    // AddTapered's triangles come back in this separate list so that only the outward ones reach
    // indices; a trailing incomplete triple is skipped by the loop's bound.
    std::vector<int> both;
    SampleCharacter::AddTapered(vertices, both, part.x, part.rings, part.bone, SampleCharacter::UvArea{}, part.dome, sides);
    for (std::size_t i = 0; i + 2 < both.size(); i += 3) {
        if (FacesOut(vertices, both[i], both[i + 1], both[i + 2])) {
            indices.insert(indices.end(), {both[i], both[i + 1], both[i + 2]});
        }
    }
}

// The column a corner of the part wears: its front's where it faces forward.
Figures::Column ColumnOf(const Figures::Part& part, const std::vector<double>& normal) {
    // A normal with z over 0.5 points within about 60 degrees of forward (+z), where a face or
    // other front shows.
    return normal[2] > 0.5 ? part.front : part.column;
}

// The part and its twin on the other side (x mirrored, the other arm's or leg's bone).
void AddPair(std::vector<Figures::Part>& parts, const Figures::Part& left) {
    parts.push_back(left);
    Figures::Part right = left;
    right.x = -left.x;
    // Any bone but ARM_L becomes LEG_R, so this is called only with ARM_L or LEG_L parts.
    right.bone = left.bone == Figures::ARM_L ? Figures::ARM_R : Figures::LEG_R;
    parts.push_back(right);
}

// A round head on the neck, the face on its front.
Figures::Part Head(float top, Figures::Column back) {
    // Three rings descend from just under the top. The back column (hair) covers most corners;
    // forward-facing ones take skin for the face.
    return {0.0f, {{top - 0.04f, 0.085f, 0.085f}, {top - 0.12f, 0.1f, 0.1f}, {top - 0.2f, 0.07f, 0.075f}}, Figures::HEAD, back,
            Figures::SKIN, 0.04f};
}

// Padded trousers, boots, a short coat with a scarf, a bobble hat, gloves.
std::vector<Figures::Part> CoatParts(bool detailed) {
    using enum SampleCrowdFigures::Bone;
    using enum SampleCrowdFigures::Column;
    std::vector<Figures::Part> parts;
    if (detailed) {
        AddPair(parts, {0.1f, {{0.95f, 0.085f, 0.09f}, {0.5f, 0.07f, 0.075f}, {0.13f, 0.065f, 0.07f}}, LEG_L, TROUSERS, TROUSERS, 0.0f});
        AddPair(parts, {0.1f, {{0.15f, 0.07f, 0.08f}, {0.0f, 0.075f, 0.12f, 0.04f}}, LEG_L, BOOTS, BOOTS, 0.0f});
        parts.push_back({0.0f, {{1.5f, 0.1f, 0.1f}, {1.42f, 0.2f, 0.13f}, {1.1f, 0.2f, 0.14f}, {0.82f, 0.19f, 0.13f}}, SPINE, COAT,
                         COAT, 0.0f});
        parts.push_back({0.0f, {{1.54f, 0.085f, 0.085f}, {1.46f, 0.125f, 0.12f}}, SPINE, TRIM, TRIM, 0.0f});
        parts.push_back(Head(1.76f, HAIR));
        parts.push_back({0.0f, {{1.76f, 0.095f, 0.095f}, {1.68f, 0.108f, 0.108f}}, HEAD, HAT, HAT, 0.07f});
        parts.push_back({0.0f, {{1.9f, 0.035f, 0.035f}, {1.83f, 0.035f, 0.035f}}, HEAD, TRIM, TRIM, 0.02f});
        AddPair(parts, {0.28f, {{1.45f, 0.065f, 0.065f}, {1.15f, 0.058f, 0.06f}, {0.9f, 0.05f, 0.055f}}, ARM_L, COAT, COAT, 0.03f});
        AddPair(parts, {0.28f, {{0.92f, 0.045f, 0.05f}, {0.83f, 0.045f, 0.05f}}, ARM_L, GLOVES, GLOVES, 0.03f});
    } else {
        AddPair(parts, {0.1f, {{0.95f, 0.085f, 0.09f}, {0.0f, 0.07f, 0.1f}}, LEG_L, TROUSERS, TROUSERS, 0.0f});
        parts.push_back({0.0f, {{1.5f, 0.1f, 0.1f}, {1.42f, 0.2f, 0.13f}, {0.82f, 0.19f, 0.13f}}, SPINE, COAT, COAT, 0.0f});
        // The plain coat merges hat and head into one part: hat colour all round, skin where it
        // faces forward.
        parts.push_back({0.0f, {{1.72f, 0.095f, 0.095f}, {1.62f, 0.1f, 0.1f}, {1.52f, 0.07f, 0.075f}}, HEAD, HAT, SKIN, 0.07f});
        AddPair(parts, {0.28f, {{1.45f, 0.065f, 0.065f}, {0.83f, 0.05f, 0.055f}}, ARM_L, COAT, COAT, 0.03f});
    }
    return parts;
}

// A long parka to the knees with its hood up round the face.
std::vector<Figures::Part> ParkaParts(bool detailed) {
    using enum SampleCrowdFigures::Bone;
    using enum SampleCrowdFigures::Column;
    std::vector<Figures::Part> parts;
    // Shared by both detail levels; the HAT column with a SKIN front leaves the face showing
    // inside the hood.
    const Figures::Part hood{0.0f, {{1.84f, 0.06f, 0.07f}, {1.78f, 0.11f, 0.11f}, {1.64f, 0.125f, 0.125f}, {1.5f, 0.12f, 0.12f}},
                             HEAD, HAT, SKIN, 0.02f};
    if (detailed) {
        AddPair(parts, {0.1f, {{0.7f, 0.08f, 0.085f}, {0.13f, 0.065f, 0.07f}}, LEG_L, TROUSERS, TROUSERS, 0.0f});
        AddPair(parts, {0.1f, {{0.16f, 0.072f, 0.082f}, {0.0f, 0.077f, 0.12f, 0.04f}}, LEG_L, BOOTS, BOOTS, 0.0f});
        // The detailed parka splits at 1.05 m: the upper coat follows SPINE, and the skirt below
        // follows PELVIS.
        parts.push_back({0.0f, {{1.48f, 0.12f, 0.11f}, {1.4f, 0.22f, 0.15f}, {1.05f, 0.22f, 0.15f}}, SPINE, COAT, COAT, 0.0f});
        parts.push_back({0.0f, {{1.05f, 0.22f, 0.15f}, {0.55f, 0.24f, 0.16f}}, PELVIS, COAT, COAT, 0.0f});
        parts.push_back(hood);
        AddPair(parts, {0.3f, {{1.44f, 0.075f, 0.075f}, {1.15f, 0.068f, 0.07f}, {0.88f, 0.06f, 0.065f}}, ARM_L, COAT, COAT, 0.03f});
        AddPair(parts, {0.3f, {{0.9f, 0.048f, 0.052f}, {0.81f, 0.048f, 0.052f}}, ARM_L, GLOVES, GLOVES, 0.03f});
    } else {
        AddPair(parts, {0.1f, {{0.7f, 0.08f, 0.085f}, {0.0f, 0.07f, 0.1f}}, LEG_L, TROUSERS, TROUSERS, 0.0f});
        // The plain parka has no pelvis part, so its whole coat down to 0.55 m moves with SPINE.
        parts.push_back({0.0f, {{1.48f, 0.12f, 0.11f}, {1.4f, 0.22f, 0.15f}, {0.55f, 0.24f, 0.16f}}, SPINE, COAT, COAT, 0.0f});
        parts.push_back(hood);
        AddPair(parts, {0.3f, {{1.44f, 0.075f, 0.075f}, {0.81f, 0.055f, 0.06f}}, ARM_L, COAT, COAT, 0.03f});
    }
    return parts;
}

}  // namespace

std::vector<SampleCrowdFigures::Part> SampleCrowdFigures::Parts(SampleCrowd::Figure figure, bool detailed) {
    return figure == SampleCrowd::COAT ? CoatParts(detailed) : ParkaParts(detailed);
}

void SampleCrowdFigures::AddPart(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const Part& part, int sides) {
    // Corners are only appended, so those from first on are exactly this part's; earlier parts'
    // coordinates stay untouched.
    const std::size_t first = vertices.size();
    AddFacingOut(vertices, indices, part, sides);
    for (std::size_t i = first; i < vertices.size(); ++i) {
        const std::vector<double>& normal = vertices[i]->members.at("Normal").numbers;
        const ModelBuilder::Floats uv = CellUv(ColumnOf(part, normal), RowOf(normal));
        // Every new corner is coloured by its own normal, so a rounded part's corners fall in
        // different rows and the colour shades between them.
        vertices[i]->members.at("TextureCoordinates0").numbers = {uv[0], uv[1]};
    }
}

SampleCrowdFigures::Row SampleCrowdFigures::RowOf(const std::vector<double>& normal) {
    // Top is tested first, so a normal of (0, 0.8, 0.6) is TOP even though its z is over 0.5;
    // downward normals fall through to FRONT, SIDE or BACK.
    if (normal[1] > 0.7) {
        return TOP;
    }
    if (normal[2] > 0.5) {
        return FRONT;
    }
    return normal[2] < -0.5 ? BACK : SIDE;
}

std::array<std::uint8_t, 3> SampleCrowdFigures::Colour(int clothes, Column column, Row row) {
    // Both indices are clamped, so an out-of-range set or column reads the nearest end's entry
    // rather than past the tables.
    const auto& colour = CLOTHES[std::clamp(clothes, 0, CLOTHES_COUNT - 1)][static_cast<std::size_t>(std::clamp(column, COAT, GLOVES))];
    const float light = ROW_LIGHT[std::clamp(row, TOP, BACK)];
    std::array<std::uint8_t, 3> lit{};
    for (std::size_t channel = 0; channel < lit.size(); ++channel) {
        // The cast truncates: red 235 on the BACK row's 0.58 gives 136.3, stored as 136.
        lit[channel] = static_cast<std::uint8_t>(static_cast<float>(colour[channel]) * light);
    }
    return lit;
}
