#include "Tools/SampleDisc/SampleRunStart.h"

#include "Tools/SampleDisc/SampleHut.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<GimgWriter::Mesh>;

constexpr u32 WHITE = 0xF0F0F0FFu;
constexpr u32 SKI_BLUE = 0x1E50C8FFu;
constexpr u32 ROOF_RED = 0x8C2A1EFFu;
constexpr u32 LIME = 0x9BE11EFFu;
constexpr u32 MAGENTA = 0xE1289BFFu;
constexpr u32 ROOF_GREY = 0x5A5F69FFu;
constexpr u32 STRAW = 0xD9B45AFFu;
constexpr u32 STRAW_DARK = 0xBE9646FFu;

float Snow(float x, float z) { return SampleLevelModel::Height(x, z); }

// A block of the level's paint standing on the snow at (x, z), 2 × half.y high there: every
// piece but the huts, which are planked with its wood, takes its colour from its vertices.
void Stand(Pieces& pieces, const std::string& name, float x, float z, const Vector3& half, u32 colour) {
    pieces.push_back(SampleLevelModel::Block(name.c_str(), x, z, half, colour));
}

// A post standing on the snow at (x, z) up to the height top, so that what it carries meets its
// top whatever the snow does under it.
void Post(Pieces& pieces, const std::string& name, float x, float z, float half, float top, u32 colour) {
    Stand(pieces, name, x, z, Vector3(half, (top - Snow(x, z)) / 2.0f, half), colour);
}

// A block held from low to high over the snow at (x, z), carried by the pieces it meets.
void Hang(Pieces& pieces, const std::string& name, float x, float z, float low, float high, float halfX, float halfZ,
          u32 colour) {
    const Vector3 centre(x, Snow(x, z) + (low + high) / 2.0f, z);
    pieces.push_back(SampleLevelModel::Box(name.c_str(), centre, Vector3(halfX, (high - low) / 2.0f, halfZ), colour));
}

// A panel across the fall line from low to high over the snow at its middle, its face up the
// slope, on a post at either end.
void Banner(Pieces& pieces, const std::string& name, float x, float z, float halfX, float low, float high, u32 colour,
            u32 postColour) {
    Hang(pieces, name, x, z, low, high, halfX, 0.05f, colour);
    const float top = Snow(x, z) + high;
    Post(pieces, name + "PostLeft", x - halfX - 0.1f, z, 0.1f, top, postColour);
    Post(pieces, name + "PostRight", x + halfX + 0.1f, z, 0.1f, top, postColour);
}

// The skiers': the start hut on the left, its door to the run and a window up and down it; the chute's boarded sides either
// side of the lane; the blue banner over its top end and the timing board on the right.
Pieces SkiStart() {
    Pieces pieces;
    pieces.push_back(SampleHut::Build("Hut", -7.0f, -57.5f,
                                      {.halfX = 2.0f, .halfZ = 1.8f, .roofColour = ROOF_RED, .doorColour = SKI_BLUE,
                                       .door = SampleHut::Face::RIGHT,
                                       .windows = {SampleHut::Face::UPHILL, SampleHut::Face::DOWNHILL},
                                       .chimney = false}));
    // Each side in three boards, each standing a metre over the snow along its short length.
    constexpr float CHUTE_TOP_Z = -59.3f;
    constexpr float BOARD_LENGTH = 1.95f;
    int post = 1;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (SampleRunStart::LANE_HALF_WIDTH + 0.2f);
        for (int board = 0; board < 3; ++board) {
            const float z = CHUTE_TOP_Z + BOARD_LENGTH * (static_cast<float>(board) + 0.5f);
            Stand(pieces, (side < 0.0f ? "ChuteLeft" : "ChuteRight") + std::to_string(board + 1), x, z,
                  Vector3(0.08f, 0.5f, BOARD_LENGTH / 2.0f), SKI_BLUE);
        }
        for (int board = 0; board <= 3; ++board) {
            const float z = CHUTE_TOP_Z + BOARD_LENGTH * static_cast<float>(board);
            Stand(pieces, "ChutePost" + std::to_string(post++), x, z, Vector3(0.12f, 0.65f, 0.12f), WHITE);
        }
    }
    Banner(pieces, "Banner", 0.0f, -59.4f, 3.6f, 4.1f, 5.2f, SKI_BLUE, WHITE);
    Hang(pieces, "BannerTrim", 0.0f, -59.4f, 5.2f, 5.4f, 3.7f, 0.06f, WHITE);
    Banner(pieces, "Timer", 7.0f, -57.5f, 1.0f, 1.6f, 2.8f, SKI_BLUE, WHITE);
    return pieces;
}

// The boarders': a lime arch with a magenta bar over the start, twelve flags of both colours on
// poles either side behind it, and a magenta banner on lime posts each side.
Pieces BoardStart() {
    Pieces pieces;
    constexpr float ARCH_Z = -53.9f;
    constexpr float ARCH_HALF = 4.6f;
    Hang(pieces, "ArchBar", 0.0f, ARCH_Z, 4.6f, 5.4f, ARCH_HALF, 0.35f, MAGENTA);
    Hang(pieces, "ArchCap", 0.0f, ARCH_Z, 5.4f, 5.7f, ARCH_HALF + 0.3f, 0.45f, LIME);
    const float archTop = Snow(0.0f, ARCH_Z) + 5.7f;
    Post(pieces, "ArchPostLeft", -ARCH_HALF + 0.35f, ARCH_Z, 0.35f, archTop, LIME);
    Post(pieces, "ArchPostRight", ARCH_HALF - 0.35f, ARCH_Z, 0.35f, archTop, LIME);
    int flag = 1;
    for (const float across : {5.4f, 12.6f}) {
        for (const float side : {-1.0f, 1.0f}) {
            for (const float z : {-59.2f, -57.2f, -55.2f}) {
                const float x = side * across;
                const std::string number = std::to_string(flag);
                Stand(pieces, "Pole" + number, x, z, Vector3(0.05f, 1.6f, 0.05f), WHITE);
                // The cloth flies down the slope from the pole's top.
                Hang(pieces, "Flag" + number, x, z + 0.47f, 2.2f, 3.0f, 0.02f, 0.45f, flag % 2 == 0 ? LIME : MAGENTA);
                ++flag;
            }
        }
    }
    Banner(pieces, "BannerLeft", -9.0f, -58.8f, 1.8f, 1.2f, 2.6f, MAGENTA, LIME);
    Banner(pieces, "BannerRight", 9.0f, -58.8f, 1.8f, 1.2f, 2.6f, MAGENTA, LIME);
    return pieces;
}

// Straw bales in two shades by turns, so that a row of them reads as bales.
u32 BaleColour(int bale) { return bale % 2 == 0 ? STRAW : STRAW_DARK; }

// A pile of straw bales lying across the slope at z, from x outwards (side -1 to the left): four
// on the snow and three on top of them.
void BalePile(Pieces& pieces, int& bale, float x, float side, float z) {
    constexpr float STEP = 1.15f;
    for (int i = 0; i < 4; ++i) {
        Stand(pieces, "Bale" + std::to_string(bale), x + side * STEP * static_cast<float>(i), z,
              Vector3(0.55f, 0.25f, 0.3f), BaleColour(bale));
        ++bale;
    }
    for (int i = 0; i < 3; ++i) {
        Hang(pieces, "Bale" + std::to_string(bale), x + side * STEP * (static_cast<float>(i) + 0.5f), z, 0.5f, 1.0f,
             0.55f, 0.3f, BaleColour(bale));
        ++bale;
    }
}

// The sledders': a shed on the left, straw bales along both sides of the lane, two high, and a
// pile of them on either side.
Pieces SledStart() {
    Pieces pieces;
    pieces.push_back(SampleHut::Build("Shed", -9.0f, -57.8f,
                                      {.halfX = 2.2f, .halfZ = 1.7f, .wallHeight = 2.2f, .roofColour = ROOF_GREY,
                                       .door = SampleHut::Face::RIGHT, .chimney = false}));
    int bale = 1;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (SampleRunStart::LANE_HALF_WIDTH + 0.4f);
        for (int i = 0; i < 5; ++i) {
            const float z = -59.35f + 1.15f * static_cast<float>(i);
            Stand(pieces, "Bale" + std::to_string(bale), x, z, Vector3(0.3f, 0.25f, 0.55f), BaleColour(bale));
            ++bale;
            if (i < 4) {
                Hang(pieces, "Bale" + std::to_string(bale), x, z, 0.5f, 1.0f, 0.3f, 0.55f, BaleColour(bale));
                ++bale;
            }
        }
    }
    // The left pile lies just below the shed.
    BalePile(pieces, bale, -6.0f, -1.0f, -54.6f);
    BalePile(pieces, bale, 6.0f, 1.0f, -57.5f);
    return pieces;
}

}  // namespace

std::string SampleRunStart::PartName(const SampleRunBend& bend) { return std::string(bend.Name()) + "Start"; }

// The boarders' runs are named after the board, the sledders' after the sled; the rest are the
// skiers'.
SampleLevel::Part SampleRunStart::Part(const SampleRunBend& bend) {
    const std::string run = bend.Name();
    const std::string name = PartName(bend);
    Pieces pieces = run.rfind("Board", 0) == 0 ? BoardStart() : run.rfind("Sled", 0) == 0 ? SledStart() : SkiStart();
    return {name, {name, std::move(pieces)}, false};
}
