#include "Tools/SampleDisc/SampleHudPictures.h"

#include "Game/Hud/HudMap.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/Math/Matrix4.h"
#include "Tools/SampleDisc/SampleBiathlonLevel.h"
#include "Tools/SampleDisc/SampleCourse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

namespace {

using HudPicturesPicture = SampleTextures::Picture;

constexpr float HUD_PICTURES_PI = 3.14159265f;

// A colour with coverage, channels 0 .. 1; alpha 0 outside a shape.
struct HudPicturesRgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

HudPicturesRgba HudPicturesColour(int r, int g, int b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

HudPicturesRgba HudPicturesMix(const HudPicturesRgba& from, const HudPicturesRgba& to, float t) {
    const float s = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * s, from.g + (to.g - from.g) * s, from.b + (to.b - from.b) * s,
            from.a + (to.a - from.a) * s};
}

HudPicturesRgba HudPicturesWithAlpha(HudPicturesRgba c, float a) {
    c.a = a;
    return c;
}

// top drawn over bottom.
HudPicturesRgba HudPicturesOver(const HudPicturesRgba& top, const HudPicturesRgba& bottom) {
    const float a = top.a + bottom.a * (1.0f - top.a);
    if (a <= 0.0f) {
        return {};
    }
    const auto channel = [&](float t, float b) { return (t * top.a + b * bottom.a * (1.0f - top.a)) / a; };
    return {channel(top.r, bottom.r), channel(top.g, bottom.g), channel(top.b, bottom.b), a};
}

// The signed distance from a point to a rectangle with rounded corners: negative inside.
float RoundedBox(float x, float y, const FRect& box, float radius) {
    const float hx = 0.5f * box.width - radius;
    const float hy = 0.5f * box.height - radius;
    const float dx = std::fabs(x - (box.x + 0.5f * box.width)) - hx;
    const float dy = std::fabs(y - (box.y + 0.5f * box.height)) - hy;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

// 1 well inside a shape of signed distance d, 0 outside, a pixel's ramp at its rim.
float HudPicturesInside(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// 1 on a line of the given half width about the rim of a shape of signed distance d.
float OnRim(float d, float halfWidth) {
    return HudPicturesInside(std::fabs(d) - halfWidth);
}

using Shader = std::function<HudPicturesRgba(float x, float y)>;

// Four by four samples a texel, so that rims stay smooth when the HUD scales the pictures.
HudPicturesPicture HudPicturesPaint(int width, int height, const Shader& shade) {
    constexpr int SAMPLES = 4;
    HudPicturesPicture picture;
    picture.width = static_cast<std::uint32_t>(width);
    picture.height = static_cast<std::uint32_t>(height);
    picture.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const HudPicturesRgba c = shade(x + (sx + 0.5f) / SAMPLES, y + (sy + 0.5f) / SAMPLES);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const float coverage = a / (SAMPLES * SAMPLES);
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            picture.rgba.push_back(a > 0.0f ? byte(r / a) : 0);
            picture.rgba.push_back(a > 0.0f ? byte(g / a) : 0);
            picture.rgba.push_back(a > 0.0f ? byte(b / a) : 0);
            picture.rgba.push_back(byte(coverage));
        }
    }
    return picture;
}

// ---- the course map ----

// A course's line through its nodes as the level keeps it.
EditableSpline SplineThrough(const std::vector<Vector3>& points) {
    EditableSpline spline(nullptr, false, Vector3(), Vector3(0.0f, 0.0f, 1.0f));
    spline.Clear();
    for (unsigned int i = 0; i < points.size(); ++i) {
        spline.InsertNode(static_cast<int>(i) - 1);
        spline.SetPoint(i, points[i]);
    }
    return spline;
}

// From the map picture's texels back to the ground: the inverse of the HUD map's projection
// (which drops the height) for the scale the disciplines start with.
class MapView {
public:
    explicit MapView(const EditableSpline& course) {
        Matrix4 mapSpace;
        Vector3 center;
        Vector3 dimension;
        Vector3 ratio;
        HudMap::BuildMapSpace(course, mapSpace, center, dimension, ratio);
        toMap = mapSpace * HudMap::MapToPicture(ratio, Vector2(1.0f, 1.0f));
        const float det = toMap[0][0] * toMap[2][2] - toMap[2][0] * toMap[0][2];
        inverseDet = det != 0.0f ? 1.0f / det : 0.0f;
        texelsPerUnit = std::sqrt(std::fabs(det));
    }

    // The ground point (x, z) under the texel point (u, v) of the picture, whose right edge
    // is the map's.
    void Ground(float u, float v, float& x, float& z) const {
        const float mx = u - HudMap::MAP_SIZE - toMap[3][0];
        const float mz = v - toMap[3][2];
        x = (toMap[2][2] * mx - toMap[2][0] * mz) * inverseDet;
        z = (-toMap[0][2] * mx + toMap[0][0] * mz) * inverseDet;
    }

    float texelsPerUnit = 1.0f;

private:
    Matrix4 toMap;
    float inverseDet = 0.0f;
};

// The polyline's segments sorted into square cells of the ground, each cell holding those that
// pass within reach of it, so that a texel measures only the few segments near it rather than
// the whole line: the maps draw nothing of the line beyond a few texels from it, so there the
// exact distance does not matter.
class LineNearby {
public:
    LineNearby(const std::vector<Vector3>& points, float reachOnGround) : line(points), reach(reachOnGround) {
        if (line.size() < 2) {
            return;
        }
        float maxX = line.front().x, maxZ = line.front().z;
        minX = maxX;
        minZ = maxZ;
        for (const Vector3& point : line) {
            minX = std::min(minX, point.x);
            minZ = std::min(minZ, point.z);
            maxX = std::max(maxX, point.x);
            maxZ = std::max(maxZ, point.z);
        }
        const float across = (maxX - minX) / reach + 5.0f;
        const float down = (maxZ - minZ) / reach + 5.0f;
        if (!(reach > 0.0f) || !std::isfinite(reach) || !(across * down < MAX_CELLS)) {
            // A map without a scale, or a line far larger than it: every texel measures every
            // segment.
            reach = std::numeric_limits<float>::infinity();
            columns = 1;
            rows = 1;
            cells.emplace_back();
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                cells.back().push_back(i);
            }
            return;
        }
        minX -= 2.0f * reach;
        minZ -= 2.0f * reach;
        columns = static_cast<int>(across);
        rows = static_cast<int>(down);
        cells.resize(static_cast<std::size_t>(columns) * rows);
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            // The segment's box grown by the reach, and a hair more so that rounding at the
            // cells' edges cannot drop a segment a texel needs; the grid holds it whole.
            const float margin = reach * 1.01f;
            const int left = Spanned(std::min(line[i].x, line[i + 1].x) - margin - minX, columns);
            const int right = Spanned(std::max(line[i].x, line[i + 1].x) + margin - minX, columns);
            const int top = Spanned(std::min(line[i].z, line[i + 1].z) - margin - minZ, rows);
            const int bottom = Spanned(std::max(line[i].z, line[i + 1].z) + margin - minZ, rows);
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column) {
                    cells[static_cast<std::size_t>(row) * columns + column].push_back(i);
                }
            }
        }
    }

    // The distance on the ground from (x, z) to the polyline where it is within reach; beyond
    // the reach some greater value.
    float Distance(float x, float z) const {
        const int column = std::isinf(reach) ? 0 : Column(x);
        const int row = std::isinf(reach) ? 0 : Row(z);
        if (column < 0 || row < 0 || column >= columns || row >= rows) {
            return FAR_AWAY;
        }
        // The nearest segment by its squared distance (exact in double for float offsets);
        // its hypot is then the least of all the segments' hypots.
        double best = -1.0;
        float bestX = 0.0f, bestZ = 0.0f;
        for (const std::size_t i : cells[static_cast<std::size_t>(row) * columns + column]) {
            const float ax = line[i].x, az = line[i].z;
            const float dx = line[i + 1].x - ax, dz = line[i + 1].z - az;
            const float length = dx * dx + dz * dz;
            const float t = length > 0.0f ? std::clamp(((x - ax) * dx + (z - az) * dz) / length, 0.0f, 1.0f) : 0.0f;
            const float ex = x - ax - t * dx;
            const float ez = z - az - t * dz;
            const double squared = static_cast<double>(ex) * ex + static_cast<double>(ez) * ez;
            if (best < 0.0 || squared < best) {
                best = squared;
                bestX = ex;
                bestZ = ez;
            }
        }
        return best < 0.0 ? FAR_AWAY : std::hypot(bestX, bestZ);
    }

private:
    static constexpr float FAR_AWAY = 1e9f;
    static constexpr float MAX_CELLS = 1e6f;

    // The cell index along one axis, -1 off the grid (a point far off, or not a number).
    static int Cell(float offset, float size, int count) {
        const float cell = std::floor(offset / size);
        return cell >= 0.0f && cell < static_cast<float>(count) ? static_cast<int>(cell) : -1;
    }
    // The cell along one axis at an offset from the grid's corner, held on the grid.
    int Spanned(float offset, int count) const {
        return static_cast<int>(std::clamp(std::floor(offset / reach), 0.0f, static_cast<float>(count - 1)));
    }
    int Column(float x) const { return Cell(x - minX, reach, columns); }
    int Row(float z) const { return Cell(z - minZ, reach, rows); }

    const std::vector<Vector3>& line;
    float reach = 1.0f;
    float minX = 0.0f, minZ = 0.0f;
    int columns = 0, rows = 0;
    std::vector<std::vector<std::size_t>> cells;
};

// Both maps draw the line, its band and their shadows within this many texels of the line.
constexpr float LINE_REACH_TEXELS = 12.0f;

std::vector<Vector3> SampledCourse(const EditableSpline& course) {
    constexpr int STEPS = 160;
    std::vector<Vector3> line;
    for (int i = 0; i <= STEPS; ++i) {
        line.push_back(course.GetPosition(static_cast<float>(i) / STEPS));
    }
    return line;
}

// The course's lane on the ground: snow between the walls, with a dark rim and a soft shadow
// round it so that it reads over any scenery; the race line, the start line (green) and the
// chequered finish on it.
HudPicturesRgba MapTexel(const MapView& view, const LineNearby& line, float u, float v) {
    float x = 0.0f;
    float z = 0.0f;
    view.Ground(u, v, x, z);
    const float perTexel = 1.0f / view.texelsPerUnit;
    const float halfLength = 0.5f * (SampleCourse::COURSE_END_Z - SampleCourse::COURSE_START_Z);
    const FRect lane(-SampleCourse::COURSE_HALF_WIDTH, SampleCourse::COURSE_START_Z, 2.0f * SampleCourse::COURSE_HALF_WIDTH,
                     2.0f * halfLength);
    // In texels from the lane's edge.
    const float edge = RoundedBox(x, z, lane, 2.0f) * view.texelsPerUnit;
    HudPicturesRgba texel = HudPicturesWithAlpha(HudPicturesColour(10, 20, 45, 0.0f), 0.45f * std::clamp(1.0f - edge / 5.0f, 0.0f, 1.0f));
    if (edge > 5.0f) {
        return texel;
    }
    const HudPicturesRgba snow = HudPicturesMix(HudPicturesColour(246, 250, 255, 0.92f), HudPicturesColour(205, 222, 245, 0.92f), (z - lane.y) / lane.height);
    texel = HudPicturesOver(HudPicturesWithAlpha(snow, snow.a * HudPicturesInside(edge)), texel);
    texel = HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(25, 45, 90, 1.0f), OnRim(edge, 1.0f)), texel);

    const float toLine = line.Distance(x, z) * view.texelsPerUnit;
    texel = HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(30, 105, 215, 1.0f), HudPicturesInside(toLine - 1.3f)), texel);

    const float across = HudPicturesInside(std::fabs(x) * view.texelsPerUnit - SampleCourse::COURSE_HALF_WIDTH * view.texelsPerUnit);
    const float startBand = HudPicturesInside(std::fabs(z - SampleCourse::COURSE_START_Z) * view.texelsPerUnit - 2.0f) * across;
    texel = HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(40, 190, 80, 1.0f), startBand), texel);
    const float finishBand = HudPicturesInside(std::fabs(z - SampleCourse::COURSE_END_Z) * view.texelsPerUnit - 3.0f) * across;
    // Squares of three texels.
    const int cell = static_cast<int>(std::floor(x / (3.0f * perTexel))) + static_cast<int>(std::floor(z / (3.0f * perTexel)));
    const HudPicturesRgba chequer = (cell % 2 == 0) ? HudPicturesColour(250, 250, 250, 1.0f) : HudPicturesColour(20, 20, 30, 1.0f);
    return HudPicturesOver(HudPicturesWithAlpha(chequer, finishBand), texel);
}

// A course with no lane of its own (a cross-country loop): its track drawn as a snow band
// along the line with a dark rim and a soft shadow round it, so that its shape reads over any
// scenery; the line itself in blue and the start (the first node) green across the band.
HudPicturesRgba TrackTexel(const MapView& view, const LineNearby& line, const Vector3& start, float u, float v) {
    constexpr float BAND = 4.0f;
    constexpr float SHADOW = 4.0f;
    float x = 0.0f;
    float z = 0.0f;
    view.Ground(u, v, x, z);
    // In texels from the line.
    const float toLine = line.Distance(x, z) * view.texelsPerUnit;
    const float edge = toLine - BAND;
    HudPicturesRgba texel = HudPicturesWithAlpha(HudPicturesColour(10, 20, 45, 0.0f), 0.5f * std::clamp(1.0f - edge / SHADOW, 0.0f, 1.0f));
    if (edge > SHADOW) {
        return texel;
    }
    texel = HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(240, 246, 255, 1.0f), 0.95f * HudPicturesInside(edge)), texel);
    texel = HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(25, 45, 90, 1.0f), OnRim(edge, 0.8f)), texel);
    texel = HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(30, 105, 215, 1.0f), HudPicturesInside(toLine - 1.5f)), texel);
    const float toStart = std::hypot(x - start.x, z - start.z) * view.texelsPerUnit;
    return HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(40, 190, 80, 1.0f), HudPicturesInside(toStart - 2.5f) * HudPicturesInside(edge)), texel);
}

// ---- the player panel ----

const FRect PANEL_BOX(2.0f, 2.0f, 252.0f, 60.0f);
const FRect PORTRAIT_WELL(4.0f, 4.0f, 56.0f, 56.0f);
const FRect GAUGE_SLOT(68.0f, 40.0f, 182.0f, 18.0f);
const FRect GAUGE_FILL(70.0f, 42.0f, 178.0f, 14.0f);

// Cold blue when nearly empty, through yellow to a hot orange when full.
HudPicturesRgba GaugeColour(float t) {
    return t < 0.5f ? HudPicturesMix(HudPicturesColour(70, 200, 255, 1.0f), HudPicturesColour(255, 225, 70, 1.0f), 2.0f * t)
                    : HudPicturesMix(HudPicturesColour(255, 225, 70, 1.0f), HudPicturesColour(255, 95, 30, 1.0f), 2.0f * t - 1.0f);
}

// ---- flames and sparkles ----

// The height of the flames at x, a share of the picture's height: tongues of several widths
// that move on with the picture's index.
float FlameHeight(float x, float width, int index) {
    const float phase = 2.0f * HUD_PICTURES_PI * static_cast<float>(index) / SampleHudPictures::FLAME_COUNT;
    const float s = x / width;
    const float tongues = 0.5f + 0.3f * std::sin(2.0f * HUD_PICTURES_PI * 7.0f * s + phase) +
                          0.2f * std::sin(2.0f * HUD_PICTURES_PI * 13.0f * s - 2.0f * phase) +
                          0.12f * std::sin(2.0f * HUD_PICTURES_PI * 3.0f * s + 3.0f * phase);
    // The ends die down so that the flames hug the panel.
    const float ends = std::clamp(std::min(s, 1.0f - s) * 8.0f, 0.0f, 1.0f);
    return (0.45f + 0.5f * std::clamp(tongues, 0.0f, 1.0f)) * ends;
}

HudPicturesRgba FlameTexel(float x, float y, int width, int height, int index) {
    const float top = FlameHeight(x, static_cast<float>(width), index);
    if (top <= 0.0f) {
        return {};
    }
    // 0 at the bottom, 1 at the tongue's tip.
    const float up = (static_cast<float>(height) - y) / (top * static_cast<float>(height));
    if (up >= 1.0f) {
        return {};
    }
    const HudPicturesRgba core = HudPicturesMix(HudPicturesColour(255, 250, 200, 1.0f), HudPicturesColour(255, 170, 40, 1.0f), up * 1.6f);
    const HudPicturesRgba colour = HudPicturesMix(core, HudPicturesColour(230, 60, 20, 1.0f), (up - 0.55f) * 2.2f);
    return HudPicturesWithAlpha(colour, std::clamp((1.0f - up) * 2.5f, 0.0f, 1.0f) * 0.95f);
}

HudPicturesRgba SparkleTexel(float x, float y, float side, const HudPicturesRgba& tint) {
    const float dx = x - 0.5f * side;
    const float dy = y - 0.5f * side;
    const float reach = 0.5f * side;
    const float glow = std::exp(-(dx * dx + dy * dy) / (0.02f * side * side));
    const auto ray = [&](float along, float across) {
        return std::max(0.0f, 1.0f - std::fabs(along) / reach) * std::exp(-(across * across) / (0.002f * side * side));
    };
    const float light = std::clamp(glow + ray(dx, dy) + ray(dy, dx), 0.0f, 1.0f);
    return HudPicturesWithAlpha(HudPicturesMix(tint, HudPicturesColour(255, 255, 255, 1.0f), glow), light);
}

// ---- dots ----

// A ball: the colour lit from the top left, with a dark rim.
HudPicturesRgba BallTexel(float x, float y, float side, const HudPicturesRgba& colour) {
    const float c = 0.5f * side;
    const float radius = 0.42f * side;
    const float d = std::hypot(x - c, y - c) - radius;
    const float light = std::clamp(1.0f - std::hypot(x - c + 0.3f * radius, y - c + 0.3f * radius) / (1.4f * radius), 0.0f, 1.0f);
    HudPicturesRgba texel = HudPicturesWithAlpha(HudPicturesMix(colour, HudPicturesColour(255, 255, 255, 1.0f), light * light), HudPicturesInside(d));
    return HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(15, 25, 50, 1.0f), 0.9f * OnRim(d, 1.0f)), texel);
}

// A ring of the colour about the picture's middle, filled to the given strength.
HudPicturesRgba RingTexel(float x, float y, float side, const HudPicturesRgba& colour, float fill) {
    const float c = 0.5f * side;
    const float d = std::hypot(x - c, y - c) - 0.4f * side;
    HudPicturesRgba texel = HudPicturesWithAlpha(colour, fill * HudPicturesInside(d));
    texel = HudPicturesOver(HudPicturesWithAlpha(colour, OnRim(d, 0.06f * side)), texel);
    return HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(15, 25, 50, 1.0f), 0.8f * OnRim(d - 0.06f * side - 1.0f, 0.7f)), texel);
}

bool WriteSetting(const std::filesystem::path& root, const std::string& setting, const HudPicturesPicture& picture,
                  std::string& error) {
    // Run-length packed: most of these pictures are clear.
    return SampleTextures::WriteTga(root, SampleHudPictures::DiscFile(setting), picture, 10, error);
}

}  // namespace

std::string SampleHudPictures::DiscFile(const std::string& setting) {
    const std::string prefix = "<CP>";
    return setting.compare(0, prefix.size(), prefix) == 0 ? "common" + setting.substr(prefix.size()) : setting;
}

std::string SampleHudPictures::Numbered(const char* format, int number) {
    char path[128];
    std::snprintf(path, sizeof(path), format, number);
    return path;
}

HudPicturesPicture SampleHudPictures::Map() {
    const EditableSpline course = SplineThrough(SampleCourse::RaceLine());
    const MapView view(course);
    const std::vector<Vector3> line = SampledCourse(course);
    const LineNearby nearby(line, LINE_REACH_TEXELS / view.texelsPerUnit);
    const int side = static_cast<int>(HudMap::MAP_SIZE);
    return HudPicturesPaint(side, side, [&](float u, float v) { return MapTexel(view, nearby, u, v); });
}

HudPicturesPicture SampleHudPictures::CourseMap(const std::vector<Vector3>& nodes) {
    const EditableSpline course = SplineThrough(nodes);
    const MapView view(course);
    const std::vector<Vector3> line = SampledCourse(course);
    const LineNearby nearby(line, LINE_REACH_TEXELS / view.texelsPerUnit);
    const int side = static_cast<int>(HudMap::MAP_SIZE);
    return HudPicturesPaint(side, side, [&](float u, float v) { return TrackTexel(view, nearby, line.front(), u, v); });
}

HudPicturesPicture SampleHudPictures::BiathlonMap() { return CourseMap(SampleBiathlonLevel::CourseNodes()); }

HudPicturesPicture SampleHudPictures::Marker() {
    return HudPicturesPaint(32, 32, [](float x, float y) {
        const float d = std::hypot(x - 16.0f, y - 16.0f);
        HudPicturesRgba texel = HudPicturesWithAlpha(HudPicturesColour(15, 20, 40, 1.0f), 0.85f * HudPicturesInside(d - 15.0f));
        texel = HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(255, 255, 255, 1.0f), HudPicturesInside(d - 13.0f)), texel);
        return HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(255, 80, 35, 1.0f), HudPicturesInside(d - 9.5f)), texel);
    });
}

HudPicturesPicture SampleHudPictures::PanelBackground() {
    return HudPicturesPaint(static_cast<int>(PANEL_WIDTH), static_cast<int>(PANEL_HEIGHT), [](float x, float y) {
        const HudPicturesRgba body = HudPicturesMix(HudPicturesColour(45, 80, 145, 0.8f), HudPicturesColour(14, 28, 66, 0.8f), y / PANEL_HEIGHT);
        HudPicturesRgba texel = HudPicturesWithAlpha(body, body.a * HudPicturesInside(RoundedBox(x, y, PANEL_BOX, 12.0f)));
        texel = HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(8, 16, 40, 0.85f), 0.85f * HudPicturesInside(RoundedBox(x, y, PORTRAIT_WELL, 8.0f))), texel);
        return HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(4, 8, 22, 0.9f), 0.9f * HudPicturesInside(RoundedBox(x, y, GAUGE_SLOT, 9.0f))), texel);
    });
}

HudPicturesPicture SampleHudPictures::PanelFrame() {
    return HudPicturesPaint(static_cast<int>(PANEL_WIDTH), static_cast<int>(PANEL_HEIGHT), [](float x, float y) {
        HudPicturesRgba texel = HudPicturesWithAlpha(HudPicturesColour(225, 236, 255, 1.0f), 0.95f * OnRim(RoundedBox(x, y, PANEL_BOX, 12.0f), 1.0f));
        const HudPicturesRgba inner = HudPicturesColour(170, 195, 235, 1.0f);
        texel = HudPicturesOver(HudPicturesWithAlpha(inner, 0.8f * OnRim(RoundedBox(x, y, PORTRAIT_WELL, 8.0f), 0.8f)), texel);
        return HudPicturesOver(HudPicturesWithAlpha(inner, 0.8f * OnRim(RoundedBox(x, y, GAUGE_SLOT, 9.0f), 0.8f)), texel);
    });
}

HudPicturesPicture SampleHudPictures::PanelGauge() {
    return HudPicturesPaint(static_cast<int>(PANEL_WIDTH), static_cast<int>(PANEL_HEIGHT), [](float x, float y) {
        const float d = RoundedBox(x, y, GAUGE_FILL, 7.0f);
        const HudPicturesRgba fill = GaugeColour((x - GAUGE_FILL.x) / GAUGE_FILL.width);
        // A glossy upper half.
        const float gloss = y < GAUGE_FILL.y + 0.45f * GAUGE_FILL.height ? 0.35f : 0.0f;
        return HudPicturesWithAlpha(HudPicturesMix(fill, HudPicturesColour(255, 255, 255, 1.0f), gloss), HudPicturesInside(d));
    });
}

HudPicturesPicture SampleHudPictures::Flame(int index) {
    constexpr int WIDTH = 256;
    constexpr int HEIGHT = 128;
    return HudPicturesPaint(WIDTH, HEIGHT, [index](float x, float y) { return FlameTexel(x, y, WIDTH, HEIGHT, index); });
}

HudPicturesPicture SampleHudPictures::Sparkle(int index) {
    const HudPicturesRgba tints[SPARKLE_COUNT] = {HudPicturesColour(255, 255, 255, 1.0f), HudPicturesColour(255, 215, 80, 1.0f),
                                       HudPicturesColour(140, 215, 255, 1.0f), HudPicturesColour(255, 150, 60, 1.0f)};
    const HudPicturesRgba tint = tints[std::clamp(index, 0, SPARKLE_COUNT - 1)];
    return HudPicturesPaint(32, 32, [tint](float x, float y) { return SparkleTexel(x, y, 32.0f, tint); });
}

HudPicturesPicture SampleHudPictures::PrewindArea() {
    return HudPicturesPaint(128, 128, [](float x, float y) {
        const float d = RoundedBox(x, y, FRect(2.0f, 2.0f, 124.0f, 124.0f), 14.0f);
        const HudPicturesRgba texel = HudPicturesWithAlpha(HudPicturesColour(20, 40, 85, 1.0f), 0.6f * HudPicturesInside(d));
        return HudPicturesOver(HudPicturesWithAlpha(HudPicturesColour(200, 220, 255, 1.0f), 0.9f * OnRim(d, 1.0f)), texel);
    });
}

HudPicturesPicture SampleHudPictures::PrewindDot() {
    return HudPicturesPaint(32, 32, [](float x, float y) { return BallTexel(x, y, 32.0f, HudPicturesColour(255, 210, 40, 1.0f)); });
}

HudPicturesPicture SampleHudPictures::PrewindSpot(int look) {
    const HudPicturesRgba colours[3] = {HudPicturesColour(215, 225, 240, 1.0f), HudPicturesColour(255, 130, 40, 1.0f), HudPicturesColour(60, 210, 90, 1.0f)};
    const float fills[3] = {0.15f, 0.6f, 0.45f};
    const int i = std::clamp(look, 0, 2);
    return HudPicturesPaint(32, 32, [&colours, &fills, i](float x, float y) { return RingTexel(x, y, 32.0f, colours[i], fills[i]); });
}

bool SampleHudPictures::Write(const std::filesystem::path& root, std::string& error) {
    const struct {
        const char* setting;
        HudPicturesPicture (*make)();
    } singles[] = {
        {MAP_TEXTURE, &Map},           {BIATHLON_MAP_TEXTURE, &BiathlonMap},
        {MARKER_TEXTURE, &Marker},     {PANEL_BACKGROUND, &PanelBackground},
        {PANEL_FRAME, &PanelFrame},    {PANEL_GAUGE, &PanelGauge},  {PREWIND_AREA, &PrewindArea},
        {PREWIND_DOT, &PrewindDot},
    };
    for (const auto& single : singles) {
        if (!WriteSetting(root, single.setting, single.make(), error)) {
            return false;
        }
    }
    const char* const spots[] = {PREWIND_SPOT, PREWIND_HIGHLIGHT, PREWIND_TARGET};
    for (int look = 0; look < 3; ++look) {
        if (!WriteSetting(root, spots[look], PrewindSpot(look), error)) {
            return false;
        }
    }
    for (int i = 0; i < FLAME_COUNT; ++i) {
        if (!WriteSetting(root, Numbered(PANEL_FLAME, i + 1), Flame(i), error)) {
            return false;
        }
    }
    for (int i = 0; i < SPARKLE_COUNT; ++i) {
        if (!WriteSetting(root, Numbered(PANEL_SPARKLE, i + 1), Sparkle(i), error)) {
            return false;
        }
    }
    return true;
}
