#include "Tools/SampleDisc/SampleSled.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Math/Math.h"
#include "Library/Math/Vector3.h"
#include "Tools/Gr2Writer/CurveEncoder.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t LIVERY_SIDE = 32;
// The share of the texture's rows the shell runs over; the runners take the last rows.
constexpr float SHELL_ROWS = 0.9f;
constexpr float STEEL_ROW = 0.97f;
// A column of the keel's darker paint.
constexpr float KEEL_U = 0.02f;
// Stations of the shell: round the nose (a quarter ellipse in plan) and along the rest.
constexpr int NOSE_STATIONS = 8;
constexpr int BODY_STATIONS = 10;
// The nose takes this share of the length.
constexpr float NOSE = 0.35f;
// Corners round each station, and how square the section is (1: an ellipse; smaller: a box
// with rounded corners).
constexpr int RING = 20;
constexpr float SQUARENESS = 0.6f;
// The keel's height over the ice, and how much higher the nose's tip rides and lower it tops.
constexpr float KEEL = 0.16f;
constexpr float NOSE_LIFT = 0.35f;
constexpr float NOSE_DROP = 0.4f;
// The runners: their centre off the middle, their half width and half height, and the curl of
// their front ends up towards the nose.
constexpr float RUNNER_X = 0.55f;
constexpr float RUNNER_HALF_WIDTH = 0.04f;
constexpr float RUNNER_HALF_HEIGHT = 0.1f;
// The runners' ends stand out behind the tail, so that they show from the chase camera.
constexpr float RUNNER_TAIL = -2.15f;
constexpr float RUNNER_CURL_START = 1.3f;
constexpr float RUNNER_CURL_RADIUS = 0.35f;
constexpr int RUNNER_CURL_STEPS = 6;
constexpr float RUNNER_CURL_TURN = 0.8f * Math::PI;

// The corners of the mesh and its triangles, wound so that the front faces look outwards.
struct Surface {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::array<float, 2>> uvs;
    std::vector<int> indices;

    int Add(const Vector3& position, const Vector3& normal, float u, float v) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back({u, v});
        return static_cast<int>(positions.size()) - 1;
    }
    // The triangle a b c turned to face away from inside; a sliver without area is left out.
    void Triangle(int a, int b, int c, const Vector3& inside) {
        const Vector3 cross = (positions[b] - positions[a]).CrossProduct(positions[c] - positions[a]);
        if (cross.SquaredLength() < 1e-10f) {
            return;
        }
        const Vector3 middle = (positions[a] + positions[b] + positions[c]) * (1.0f / 3.0f);
        if (cross.DotProduct(middle - inside) < 0.0f) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    }
};

// One station of the shell: where along the length (0 the nose's tip, 1 the tail), its half
// width and its bottom and top.
struct Station {
    float along;
    float halfWidth;
    float bottom;
    float top;
};

Station StationAt(float along) {
    const float halfWidth = SampleSled::WIDTH / 2.0f;
    if (along < NOSE) {
        const float f = along / NOSE;
        const float back = (1.0f - f) * (1.0f - f);
        return {along, halfWidth * std::sqrt(std::max(0.0f, 1.0f - back)), KEEL + NOSE_LIFT * back,
                SampleSled::HEIGHT * (1.0f - NOSE_DROP * back)};
    }
    // Narrowing a little and lower towards the tail.
    const float g = (along - NOSE) / (1.0f - NOSE);
    return {along, halfWidth * (1.0f - 0.12f * g * g), KEEL, SampleSled::HEIGHT * (1.0f - 0.25f * g * g)};
}

std::vector<Station> Stations() {
    std::vector<Station> stations;
    for (int i = 0; i <= NOSE_STATIONS; ++i) {
        // Closer together at the tip, where the nose turns fastest.
        const float angle = 0.5f * Math::PI * static_cast<float>(i) / NOSE_STATIONS;
        stations.push_back(StationAt(NOSE * (1.0f - std::cos(angle))));
    }
    for (int i = 1; i <= BODY_STATIONS; ++i) {
        stations.push_back(StationAt(NOSE + (1.0f - NOSE) * static_cast<float>(i) / BODY_STATIONS));
    }
    return stations;
}

// The nose leads along +z, the way the demo points the sled down the track.
float Z(float along) { return SampleSled::LENGTH * (0.5f - along); }

float Signed(float value) { return std::copysign(std::pow(std::fabs(value), SQUARENESS), value); }

// The corner k of a station's section: from the keel (k = 0) over the +x side to the top and
// down the other side.
Vector3 Corner(const Station& station, int k) {
    const float angle = 2.0f * Math::PI * static_cast<float>(k) / RING;
    const float middle = 0.5f * (station.bottom + station.top);
    const float half = 0.5f * (station.top - station.bottom);
    return {station.halfWidth * Signed(std::sin(angle)), middle - half * Signed(std::cos(angle)), Z(station.along)};
}

// The shell's corners station by station, each ring closed by a copy of its first corner (the
// texture's seam under the keel); the normals are the mean of the faces round each corner.
void AddShell(Surface& surface) {
    const std::vector<Station> stations = Stations();
    const int first = static_cast<int>(surface.positions.size());
    const int row = RING + 1;
    for (const Station& station : stations) {
        for (int k = 0; k <= RING; ++k) {
            surface.Add(Corner(station, k), Vector3(), static_cast<float>(k) / RING, SHELL_ROWS * station.along);
        }
    }
    std::vector<Vector3> sums(stations.size() * RING);
    for (std::size_t s = 0; s + 1 < stations.size(); ++s) {
        const Station& here = stations[s];
        const Vector3 inside(0.0f, 0.5f * (here.bottom + here.top), Z(here.along));
        for (int k = 0; k < RING; ++k) {
            const int a = first + static_cast<int>(s) * row + k;
            const int before = static_cast<int>(surface.indices.size());
            surface.Triangle(a, a + row, a + row + 1, inside);
            surface.Triangle(a, a + row + 1, a + 1, inside);
            for (std::size_t i = static_cast<std::size_t>(before); i < surface.indices.size(); i += 3) {
                const int* t = &surface.indices[i];
                const Vector3 face = (surface.positions[t[1]] - surface.positions[t[0]])
                                         .CrossProduct(surface.positions[t[2]] - surface.positions[t[0]]);
                for (int c = 0; c < 3; ++c) {
                    const int local = t[c] - first;
                    sums[static_cast<std::size_t>(local / row) * RING + static_cast<std::size_t>(local % row % RING)] += face;
                }
            }
        }
    }
    for (std::size_t s = 0; s < stations.size(); ++s) {
        for (int k = 0; k <= RING; ++k) {
            Vector3 normal = sums[s * RING + static_cast<std::size_t>(k % RING)];
            normal.Normalize();
            surface.normals[static_cast<std::size_t>(first) + s * row + static_cast<std::size_t>(k)] = normal;
        }
    }
    // The tail: a flat cap facing back, in the keel's darker red, so that it reads apart from
    // the rounded flanks behind the sled.
    const Station& tail = stations.back();
    const Vector3 back(0.0f, 0.0f, -1.0f);
    const Vector3 centre(0.0f, 0.5f * (tail.bottom + tail.top), Z(tail.along));
    const int hub = surface.Add(centre, back, KEEL_U, 0.5f * SHELL_ROWS);
    const int rim = static_cast<int>(surface.positions.size());
    for (int k = 0; k < RING; ++k) {
        surface.Add(Corner(tail, k), back, KEEL_U, 0.5f * SHELL_ROWS);
    }
    for (int k = 0; k < RING; ++k) {
        surface.Triangle(hub, rim + k, rim + (k + 1) % RING, centre - back);
    }
}

// The runner's centre line from the tail forward, then curling up in front of the nose.
std::vector<Vector3> RunnerPath(float x) {
    std::vector<Vector3> path{{x, RUNNER_HALF_HEIGHT, RUNNER_TAIL}, {x, RUNNER_HALF_HEIGHT, RUNNER_CURL_START}};
    for (int i = 1; i <= RUNNER_CURL_STEPS; ++i) {
        const float turn = RUNNER_CURL_TURN * static_cast<float>(i) / RUNNER_CURL_STEPS;
        path.push_back({x, RUNNER_HALF_HEIGHT + RUNNER_CURL_RADIUS * (1.0f - std::cos(turn)),
                        RUNNER_CURL_START + RUNNER_CURL_RADIUS * std::sin(turn)});
    }
    return path;
}

// A runner: a bar of steel along the path, each of its four sides flat.
void AddRunner(Surface& surface, float x) {
    const std::vector<Vector3> path = RunnerPath(x);
    const Vector3 side(1.0f, 0.0f, 0.0f);
    std::vector<Vector3> ups;
    for (std::size_t i = 0; i < path.size(); ++i) {
        Vector3 along = path[std::min(i + 1, path.size() - 1)] - path[i == 0 ? 0 : i - 1];
        along.Normalize();
        Vector3 up = along.CrossProduct(side);
        up.Normalize();
        // The tail end's up is +y.
        ups.push_back(up.y < 0.0f ? -up : up);
    }
    const float offsets[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int face = 0; face < 4; ++face) {
        const float* p = offsets[face];
        const float* q = offsets[(face + 1) % 4];
        const int first = static_cast<int>(surface.positions.size());
        for (std::size_t i = 0; i < path.size(); ++i) {
            Vector3 normal = side * (p[0] + q[0]) + ups[i] * (p[1] + q[1]);
            normal.Normalize();
            for (const float* corner : {p, q}) {
                surface.Add(path[i] + side * (corner[0] * RUNNER_HALF_WIDTH) + ups[i] * (corner[1] * RUNNER_HALF_HEIGHT),
                            normal, 0.5f, STEEL_ROW);
            }
        }
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const int a = first + 2 * static_cast<int>(i);
            surface.Triangle(a, a + 2, a + 3, path[i]);
            surface.Triangle(a, a + 3, a + 1, path[i]);
        }
    }
}

Gr2ObjectPtr SledTrack(float roll, float judder, float period) {
    ModelBuilder::Floats knots;
    ModelBuilder::Floats turns;
    constexpr int STEPS = 4;
    for (int i = 0; i <= STEPS; ++i) {
        // Out to one side, back, out to the other and back: a loop that ends where it starts.
        const float angle = roll + judder * std::sin(2.0f * Math::PI * static_cast<float>(i) / STEPS);
        knots.push_back(period * static_cast<float>(i) / STEPS);
        turns.insert(turns.end(), {0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f)});
    }
    return ModelBuilder::TransformTrack(SampleSled::BONE, CurveEncoder::DaK32fC32f(1, knots, turns),
                                        CurveEncoder::D3Constant32f({0, 0, 0}), CurveEncoder::DaIdentity(9));
}

}  // namespace

SampleTextures::Picture SampleSled::Livery() {
    SampleTextures::Picture picture{LIVERY_SIDE, LIVERY_SIDE, {}};
    for (std::uint32_t y = 0; y < LIVERY_SIDE; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / LIVERY_SIDE;
        for (std::uint32_t x = 0; x < LIVERY_SIDE; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / LIVERY_SIDE;
            const float fromTop = std::fabs(u - 0.5f);
            // Red paint, darker under the keel; a white stripe over the top from the nose to
            // the cockpit, whose opening is black, and one along either flank; the runners'
            // steel in the last rows.
            const float fromFlank = std::fabs(fromTop - 0.25f);
            std::array<std::uint8_t, 3> rgb{200, 30, 34};
            if (v > SHELL_ROWS) {
                rgb = {150, 155, 165};
            } else if (fromTop < 0.13f && v > 0.45f * SHELL_ROWS && v < 0.92f * SHELL_ROWS) {
                rgb = {22, 22, 28};
            } else if (fromTop < 0.04f || fromFlank < 0.025f) {
                rgb = {245, 245, 245};
            } else if (fromTop > 0.38f) {
                rgb = {110, 16, 20};
            }
            picture.rgba.insert(picture.rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
        }
    }
    return picture;
}

Gr2ObjectPtr SampleSled::Model() {
    Surface surface;
    AddShell(surface);
    AddRunner(surface, RUNNER_X);
    AddRunner(surface, -RUNNER_X);
    std::vector<Gr2ObjectPtr> vertices;
    for (std::size_t i = 0; i < surface.positions.size(); ++i) {
        const Vector3& p = surface.positions[i];
        const Vector3& n = surface.normals[i];
        vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                {{"Position", {p.x, p.y, p.z}},
                                                 {"Normal", {n.x, n.y, n.z}},
                                                 {"TextureCoordinates0", {surface.uvs[i][0], surface.uvs[i][1]}}}));
    }
    const SampleTextures::Picture livery = Livery();
    Gr2ObjectPtr texture = ModelBuilder::Texture("sled.tga", static_cast<int>(livery.width),
                                                 static_cast<int>(livery.height), livery.rgba);
    Gr2ObjectPtr material =
        ModelBuilder::Material("sled", texture, {{"Diffuse Color", ModelBuilder::Material("sled.tga", texture, {})}});
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    Gr2ObjectPtr topology =
        ModelBuilder::Topology(surface.indices, {{{0, 0, static_cast<int>(surface.indices.size() / 3)}}});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("sled", vertexData, topology, {material}, {BONE});
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(BONE, {ModelBuilder::Bone{BONE, -1, {0, 0, 0}}});
    return ModelBuilder::OneMeshFile("SampleSled", BONE, texture, material, skeleton, vertexData, topology, mesh);
}

Gr2ObjectPtr SampleSled::Sway(const std::string& name, float roll, float judder, float period) {
    Gr2ObjectPtr group = ModelBuilder::TrackGroup(BONE, {SledTrack(roll, judder, period)});
    Gr2ObjectPtr info = ModelBuilder::FileInfo(name);
    info->Array("TrackGroups", {group}).Array("Animations", {ModelBuilder::Animation(name, period, 1.0f / 30.0f, {group})});
    return info;
}

bool SampleSled::Write(const std::filesystem::path& root, std::string& error) {
    return SampleModels::Save(root, MODEL_FILE, Model(), error);
}
