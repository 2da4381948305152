#include "Tools/SampleDisc/SampleHallSpectators.h"

#include "Tools/SampleDisc/SampleMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Rgb = std::array<float, 3>;

// The hall's coats, as the stands' old box figures wore them.
constexpr Rgb COAT_COLOURS[SampleHallSpectators::COATS] = {{0.75f, 0.15f, 0.15f}, {0.2f, 0.5f, 0.25f},
                                                           {0.9f, 0.75f, 0.2f},   {0.25f, 0.25f, 0.3f},
                                                           {0.85f, 0.85f, 0.88f}, {0.5f, 0.3f, 0.6f}};
constexpr Rgb TROUSERS[] = {{0.15f, 0.17f, 0.28f}, {0.1f, 0.1f, 0.11f}, {0.42f, 0.4f, 0.38f}};
constexpr Rgb SKINS[] = {{0.93f, 0.76f, 0.64f}, {0.8f, 0.6f, 0.45f}, {0.55f, 0.38f, 0.27f}};
constexpr Rgb HAIRS[] = {{0.25f, 0.16f, 0.1f}, {0.85f, 0.7f, 0.4f}, {0.08f, 0.07f, 0.07f}, {0.6f, 0.6f, 0.6f}};
constexpr Rgb HATS[] = {{0.95f, 0.95f, 0.95f}, {0.8f, 0.1f, 0.12f}, {0.15f, 0.3f, 0.75f}, {0.95f, 0.8f, 0.15f},
                        {0.1f, 0.55f, 0.3f}};
constexpr Rgb SHOES = {0.12f, 0.1f, 0.1f};
constexpr Rgb GLOVES = {0.2f, 0.2f, 0.22f};
constexpr Rgb EYES = {0.1f, 0.08f, 0.08f};

enum class Pose { SITTING, CLAPPING, ARMS_UP };
enum class Headwear { BOBBLE_HAT, HAIR, HOOD };

// The variants' poses: more sit or clap than cheer.
constexpr Pose POSES[SampleHallSpectators::VARIANTS] = {Pose::SITTING, Pose::CLAPPING, Pose::SITTING, Pose::ARMS_UP,
                                                        Pose::CLAPPING};

struct Look {
    Rgb coat, trousers, skin, hair, hat;
    Headwear head;
    Pose pose;
};

// Picture coat + COATS × variant: every coat in every pose, the rest stepping through their
// lists at different strides so that no two pictures look alike.
Look LookOf(int picture) {
    const int k = picture % SampleHallSpectators::COATS;
    const int v = picture / SampleHallSpectators::COATS;
    return {COAT_COLOURS[k],
            TROUSERS[(k + v) % std::size(TROUSERS)],
            SKINS[(2 * k + v) % std::size(SKINS)],
            HAIRS[(k + 3 * v) % std::size(HAIRS)],
            HATS[(3 * k + v) % std::size(HATS)],
            static_cast<Headwear>((k + 2 * v) % 3),
            POSES[v]};
}

// Lighter for a surface the views see from above, darker for one in the shade.
Rgb Shaded(const Rgb& colour, float shade) {
    const auto channel = [shade](float c) { return std::min(1.0f, c * shade + (shade > 1.0f ? 0.04f : 0.0f)); };
    return {channel(colour[0]), channel(colour[1]), channel(colour[2])};
}

Rgb Lit(const Rgb& colour) {
    return Shaded(colour, 1.25f);
}

// A stroke of the picture, in metres across (0 the middle) and up from the feet: the points
// within (rx, ry) of the segment from a to b, above the cut; painted over the strokes before,
// darker towards its rim so that it reads rounded.
struct Stroke {
    float ax, ay, bx, by, rx, ry;
    Rgb colour;
    float cut = -1.0f;
};

Stroke Blob(float x, float y, float rx, float ry, const Rgb& colour, float cut = -1.0f) {
    return {x, y, x, y, rx, ry, colour, cut};
}

Stroke Limb(float ax, float ay, float bx, float by, float r, const Rgb& colour) {
    return {ax, ay, bx, by, r, r, colour};
}

// The stroke's distance at (x, y), 1 on its rim.
float Reach(const Stroke& s, float x, float y) {
    const float dx = s.bx - s.ax;
    const float dy = s.by - s.ay;
    const float length = dx * dx + dy * dy;
    const float t = length > 0.0f ? std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot((x - s.ax - t * dx) / s.rx, (y - s.ay - t * dy) / s.ry);
}

// Both arms of the pose, the left one (negative x) and its mirror: shoulder, elbow, hand.
void AddArms(std::vector<Stroke>& strokes, const Look& look) {
    struct Arm {
        float sx, sy, ex, ey, hx, hy;
    };
    const Arm arm = look.pose == Pose::SITTING    ? Arm{0.2f, 0.88f, 0.22f, 0.66f, 0.13f, 0.52f}
                    : look.pose == Pose::CLAPPING ? Arm{0.2f, 0.88f, 0.19f, 0.67f, 0.045f, 0.8f}
                                                  : Arm{0.2f, 0.9f, 0.27f, 1.1f, 0.28f, 1.27f};
    const Rgb& hands = look.head == Headwear::HAIR ? look.skin : GLOVES;
    for (const float side : {-1.0f, 1.0f}) {
        strokes.push_back(Limb(side * arm.sx, arm.sy, side * arm.ex, arm.ey, 0.055f, look.coat));
        strokes.push_back(Limb(side * arm.ex, arm.ey, side * arm.hx, arm.hy, 0.05f, look.coat));
        strokes.push_back(Blob(side * arm.hx, arm.hy + (arm.hy > arm.ey ? 0.03f : -0.01f), 0.04f, 0.04f, hands));
    }
}

// The head turned a little towards the picture's left: the face to that side, the hair (or the
// hood) round the back of it to the right.
void AddHead(std::vector<Stroke>& strokes, const Look& look) {
    if (look.head == Headwear::HOOD) {
        strokes.push_back(Blob(0.01f, 1.12f, 0.125f, 0.14f, look.coat));
    }
    strokes.push_back(Blob(-0.005f, 1.11f, 0.085f, 0.105f, look.skin));
    if (look.head != Headwear::HOOD) {
        strokes.push_back(Blob(0.05f, 1.13f, 0.05f, 0.08f, look.hair));
        strokes.push_back(Blob(0.0f, 1.165f, 0.09f, 0.065f, look.hair, 1.14f));
    }
    for (const float x : {-0.055f, -0.012f}) {
        strokes.push_back(Blob(x, 1.105f, 0.013f, 0.013f, EYES));
    }
    if (look.head == Headwear::BOBBLE_HAT) {
        strokes.push_back(Blob(0.0f, 1.16f, 0.095f, 0.085f, look.hat, 1.14f));
        strokes.push_back(Limb(-0.09f, 1.145f, 0.09f, 1.145f, 0.022f, look.coat));
        strokes.push_back(Blob(0.0f, 1.255f, 0.035f, 0.035f, look.coat));
    }
}

// A person sitting on a seat at knee height, seen from the front and a little above: the
// feet on the step, the shins up to the knees, the thighs coming towards the eye as a lap
// between the knees, the coat from the lap up, the arms in the pose and the head.
std::vector<Stroke> Figure(const Look& look) {
    std::vector<Stroke> strokes;
    for (const float side : {-1.0f, 1.0f}) {
        strokes.push_back(Blob(side * 0.11f, 0.045f, 0.055f, 0.04f, SHOES));
        strokes.push_back(Limb(side * 0.11f, 0.08f, side * 0.12f, 0.4f, 0.05f, Shaded(look.trousers, 0.7f)));
    }
    strokes.push_back(Stroke{-0.09f, 0.5f, 0.09f, 0.5f, 0.1f, 0.075f, Lit(look.trousers)});
    for (const float side : {-1.0f, 1.0f}) {
        strokes.push_back(Blob(side * 0.12f, 0.45f, 0.07f, 0.065f, Lit(look.trousers)));
    }
    strokes.push_back(Blob(0.0f, 0.6f, 0.18f, 0.06f, look.coat));
    strokes.push_back(Limb(0.0f, 0.66f, 0.0f, 0.86f, 0.16f, look.coat));
    strokes.push_back(Limb(-0.13f, 0.9f, 0.13f, 0.9f, 0.075f, look.coat));
    strokes.push_back(Limb(-0.06f, 0.99f, 0.06f, 0.99f, 0.04f, look.hat));
    AddHead(strokes, look);
    AddArms(strokes, look);
    return strokes;
}

// The picture's texel at (x, y) of its cell, rows top first: the last stroke over it, shaded,
// or nothing (dark, so that a filtered edge darkens rather than glows).
std::array<std::uint8_t, 4> Texel(const std::vector<Stroke>& strokes, int x, int y) {
    const float across = (static_cast<float>(x) + 0.5f) / SampleHallSpectators::CELL_WIDTH - 0.5f;
    const float up = 1.0f - (static_cast<float>(y) + 0.5f) / SampleHallSpectators::CELL_HEIGHT;
    const float px = across * SampleHallSpectators::WIDTH;
    const float py = up * SampleHallSpectators::HEIGHT;
    for (auto s = strokes.rbegin(); s != strokes.rend(); ++s) {
        const float reach = Reach(*s, px, py);
        if (reach > 1.0f || py < s->cut) {
            continue;
        }
        const float shade = 0.68f + 0.32f * std::sqrt(1.0f - reach * reach);
        const auto channel = [shade](float c) { return static_cast<std::uint8_t>(std::lround(255.0f * c * shade)); };
        return {channel(s->colour[0]), channel(s->colour[1]), channel(s->colour[2]), 255};
    }
    return {40, 40, 45, 0};
}

// The pictures in an order shuffled once by a fixed generator, the same on every build of the
// disc (the standard library's shuffles differ between libraries).
std::array<int, SampleHallSpectators::PICTURES> ShuffledPictures() {
    std::array<int, SampleHallSpectators::PICTURES> order{};
    for (int i = 0; i < SampleHallSpectators::PICTURES; ++i) {
        order[i] = i;
    }
    std::uint32_t state = 20260117u;
    for (int i = SampleHallSpectators::PICTURES - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(order[i], order[(state >> 8) % static_cast<std::uint32_t>(i + 1)]);
    }
    return order;
}

}  // namespace

int SampleHallSpectators::PictureOf(int spectator) {
    static const std::array<int, PICTURES> order = ShuffledPictures();
    const int n = spectator % PICTURES;
    return order[n < 0 ? n + PICTURES : n];
}

SampleTextures::Picture SampleHallSpectators::Atlas() {
    constexpr int width = CELL_WIDTH * COLUMNS;
    constexpr int height = CELL_HEIGHT * ROWS;
    static_assert(PICTURES <= COLUMNS * ROWS);
    SampleTextures::Picture atlas{width, height, std::vector<std::uint8_t>(4u * width * height, 0)};
    for (int picture = 0; picture < PICTURES; ++picture) {
        const std::vector<Stroke> strokes = Figure(LookOf(picture));
        const int left = (picture % COLUMNS) * CELL_WIDTH;
        const int top = (picture / COLUMNS) * CELL_HEIGHT;
        for (int y = 0; y < CELL_HEIGHT; ++y) {
            for (int x = 0; x < CELL_WIDTH; ++x) {
                const auto texel = Texel(strokes, x, y);
                std::copy(texel.begin(), texel.end(), atlas.rgba.begin() + 4 * ((top + y) * width + left + x));
            }
        }
    }
    return atlas;
}

void SampleHallSpectators::Seat(SampleMeshBuilder& people, const Vector3& feet, float side, int picture) {
    const int p = std::clamp(picture, 0, PICTURES - 1);
    constexpr float width = CELL_WIDTH * COLUMNS;
    constexpr float height = CELL_HEIGHT * ROWS;
    // Half a texel in from the cell's edges, so that filtering never reaches a neighbour's.
    const float left = (static_cast<float>((p % COLUMNS) * CELL_WIDTH) + 0.5f) / width;
    const float right = (static_cast<float>((p % COLUMNS + 1) * CELL_WIDTH) - 0.5f) / width;
    const float top = (static_cast<float>((p / COLUMNS) * CELL_HEIGHT) + 0.5f) / height;
    const float bottom = (static_cast<float>((p / COLUMNS + 1) * CELL_HEIGHT) - 0.5f) / height;
    const Vector3 up(0.0f, HEIGHT, 0.0f);
    for (const float end : {-1.0f, 1.0f}) {
        const Vector3 facing(-side * std::cos(TURN), 0.0f, end * std::sin(TURN));
        // To the right of one looking at the picture's front.
        const Vector3 across = Vector3(facing.z, 0.0f, -facing.x) * WIDTH;
        // The face turns towards the sheet: the picture's left, mirrored where the sheet lies
        // to the onlooker's right.
        const bool mirrored = across.x * -side > 0.0f;
        people.Picture(feet - across * 0.5f, across, up, {mirrored ? right : left, top},
                       {mirrored ? left : right, bottom}, facing);
    }
}

bool SampleHallSpectators::Write(const std::filesystem::path& root, std::string& error) {
    return SampleTextures::WriteTga(root, TEXTURE_FILE, Atlas(), 2, error);
}
