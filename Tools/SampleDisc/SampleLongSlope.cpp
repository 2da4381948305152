#include "Tools/SampleDisc/SampleLongSlope.h"

#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleRunStart.h"
#include "Tools/SampleDisc/SampleTrees.h"

#include <string>

namespace {

// Safety nets in two colours by turns, so that the rider reads the speed off them.
constexpr u32 FENCE_COLORS[] = {0xE8641CFFu, 0xC8281EFFu};
// The level's painted material (the third of the sample level's materials).
constexpr u32 FENCE_MATERIAL = 2;
// The nets stand this high, their foot sunk a little into the snow.
constexpr float FENCE_HEIGHT = 1.1f;
constexpr float FENCE_SINK = 0.2f;
// Rows of the run's grid, in metres down the fall line.
constexpr float ROW_STEP = 7.5f;
// Columns: the edges of the groomed snow stand a metre apart, so that the run's border is sharp.
const std::vector<float> COLUMNS = {-SampleLongSlope::HALF_WIDTH, -27.5f, -20.0f, -14.5f, -SampleLongSlope::RIDDEN_HALF_WIDTH,
                                    -6.75f, 0.0f, 6.75f, SampleLongSlope::RIDDEN_HALF_WIDTH, 14.5f, 20.0f, 27.5f,
                                    SampleLongSlope::HALF_WIDTH};
// The ground a rider can stand on is the drawn run's own, up to the column just inside the nets:
// a rider who runs off the run falls in front of the net and is set back on the course, rather
// than riding on through the nets and the trees beyond them to the ground's far edge.
const std::vector<float> RIDDEN_COLUMNS = {-SampleLongSlope::RIDDEN_HALF_WIDTH, -6.75f, 0.0f, 6.75f,
                                           SampleLongSlope::RIDDEN_HALF_WIDTH};

std::vector<float> Rows(float from, float to) {
    std::vector<float> rows;
    for (float z = from; z < to + ROW_STEP / 2.0f; z += ROW_STEP) {
        rows.push_back(z);
    }
    return rows;
}

// A net on both sides of the run along the rows, following its centre line, seen from both of
// its sides.
GimgWriter::Mesh Fences(const std::string& name, const std::vector<float>& rows, const SampleRunBend& bend) {
    GimgWriter::Mesh mesh;
    mesh.name = name;
    GimgWriter::Batch batch{FENCE_MATERIAL, {}};
    for (const float side : {-SampleLongSlope::FENCE_X, SampleLongSlope::FENCE_X}) {
        for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
            const u32 color = FENCE_COLORS[row % 2];
            const auto first = static_cast<u16>(mesh.positions.size());
            for (const float z : {rows[row], rows[row + 1]}) {
                const float x = bend.X(z) + side;
                const float ground = SampleLevelModel::Height(x, z);
                // Facing the run: across the line's direction down the slope.
                Vector3 normal(side < 0.0f ? 1.0f : -1.0f, 0.0f, side < 0.0f ? -bend.Slope(z) : bend.Slope(z));
                normal.Normalize();
                for (const float y : {ground - FENCE_SINK, ground + FENCE_HEIGHT}) {
                    mesh.positions.emplace_back(x, y, z);
                    mesh.normals.push_back(normal);
                    mesh.colors.push_back(color);
                    mesh.texCoords.emplace_back(0.0f, 0.0f);
                }
            }
            // Corners: 0 foot and 1 top at the upper row, 2 foot and 3 top at the lower one.
            const u16 a = first, b = u16(first + 1), c = u16(first + 2), d = u16(first + 3);
            batch.triangles.push_back({a, b, c});
            batch.triangles.push_back({b, d, c});
            batch.triangles.push_back({a, c, b});
            batch.triangles.push_back({b, c, d});
        }
    }
    mesh.batches.push_back(std::move(batch));
    return mesh;
}

// The fences along the sample slope, where every family's run still runs straight down.
constexpr const char* TOP_FENCES = "RunFences";

}  // namespace

std::string SampleLongSlope::CollisionSetting(const SampleRunBend& bend) {
    return std::string("<CP>/Levels/Sample/long_slope_") + bend.Name() + ".dae";
}

std::string SampleLongSlope::CollisionFile(const SampleRunBend& bend) {
    return std::string("wii/Levels/Sample/long_slope_") + bend.Name() + ".colbin";
}

std::vector<Vector3> SampleLongSlope::TreePlaces(const SampleRunBend& bend) {
    std::vector<Vector3> places = SampleTrees::Places();
    // The inner row wanders between 18 and 23 m out, the outer one stands half a step lower
    // and at least a crown's width inside the ground's edge.
    int row = 0;
    for (float z = FIRST_Z; z < END_Z; z += TREE_ROW_STEP, ++row) {
        for (const float side : {-1.0f, 1.0f}) {
            const float inner = 18.0f + 2.5f * static_cast<float>(row % 3);
            const float outer = HALF_WIDTH - 2.0f * SampleTrees::CROWN_RADIUS - 3.0f * static_cast<float>(row % 2);
            const float outerZ = z + TREE_ROW_STEP / 2.0f;
            places.push_back(bend.OnRun(side * inner, z));
            places.push_back(bend.OnRun(side * outer, outerZ));
        }
    }
    return places;
}

std::vector<SampleLevel::Part> SampleLongSlope::Parts(const SampleRunBend& bend) {
    std::vector<SampleLevel::Part> parts;
    parts.push_back({TOP_FENCES, {TOP_FENCES, {Fences(TOP_FENCES, Rows(FENCE_START_Z, FIRST_Z), bend)}}});
    const auto centre = [&bend](float z) { return bend.X(z); };
    for (int piece = 0; piece < PIECES; ++piece) {
        const float top = FIRST_Z + PIECE_LENGTH * static_cast<float>(piece);
        const std::vector<float> rows = Rows(top, top + PIECE_LENGTH);
        const std::string name = std::string(bend.Name()) + "Run" + std::to_string(piece);
        GimgWriter::Model model{name,
                                {SampleLevelModel::Ground(name, {COLUMNS, rows, GROOMED_HALF_WIDTH, centre}, piece % 2 == 0),
                                 Fences(name + "Fences", rows, bend)}};
        GimgWriter::Model ridden{name, {SampleLevelModel::Ground(name, {RIDDEN_COLUMNS, rows, GROOMED_HALF_WIDTH, centre}, false)}};
        parts.push_back({name, std::move(model), true, std::move(ridden)});
    }
    parts.push_back(SampleRunStart::Part(bend));
    return parts;
}

std::string SampleLongSlope::Settings(const SampleRunBend& bend) {
    std::vector<SampleLevel::Part> parts = SampleLevel::Parts(SampleLevelModel::Shape{});
    for (SampleLevel::Part& part : Parts(bend)) {
        parts.push_back(std::move(part));
    }
    return SampleLevel::Settings(parts, SampleLevel::Course::CHECKPOINTS, CollisionSetting(bend).c_str(),
                                 {TreePlaces(bend), CROWD_DOWN, true});
}

bool SampleLongSlope::Write(const std::filesystem::path& root, std::string& error) {
    const std::vector<SampleLevel::Part> slope = SampleLevel::Parts(SampleLevelModel::Shape{});
    for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
        const SampleRunBend& bend = SampleRunBend::Of(family);
        std::vector<SampleLevel::Part> run = Parts(bend);
        std::vector<SampleLevel::Part> all = slope;
        all.insert(all.end(), run.begin(), run.end());
        // The top fences are every family's: written once.
        if (family != SampleRunBend::FAMILIES[0]) {
            run.erase(run.begin());
        }
        if (!SampleLevel::WriteGeometry(root, run, error) ||
            !SampleLevel::WriteCollision(root, all, CollisionFile(bend).c_str(), error)) {
            return false;
        }
    }
    return true;
}
