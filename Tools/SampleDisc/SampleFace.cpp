#include "Tools/SampleDisc/SampleFace.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleCharacter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

using FaceVec = SampleCharacter::Vec;
using FaceRgb = std::array<float, 3>;

// The head's corners: the skinned layout with the skin's coordinates, then the eyes' and the
// mouth's, in the order the face technique reads them.
const DataTypeDefinition FACE_VERTEX_TYPE[] = {
    DataTypeDefinition{Real32Member, "Position", nullptr, 3, {0, 0, 0}, 0},
    DataTypeDefinition{NormalUInt8Member, "BoneWeights", nullptr, 4, {0, 0, 0}, 0},
    DataTypeDefinition{UInt8Member, "BoneIndices", nullptr, 4, {0, 0, 0}, 0},
    DataTypeDefinition{Real32Member, "Normal", nullptr, 3, {0, 0, 0}, 0},
    DataTypeDefinition{Real32Member, "TextureCoordinates0", nullptr, 2, {0, 0, 0}, 0},
    DataTypeDefinition{Real32Member, "TextureCoordinates1", nullptr, 2, {0, 0, 0}, 0},
    DataTypeDefinition{Real32Member, "TextureCoordinates2", nullptr, 2, {0, 0, 0}, 0},
    DataTypeDefinition{}};

// Far outside a feature's picture: the clamped edge, which is clear.
constexpr float OFF_LEFT = -2.0f;
constexpr float OFF_RIGHT = 3.0f;

// A corner's place in a feature's picture, seen straight from the front. The columns behind the
// ears are put beside the picture, on the side they lie, so that the back of the head shows
// none of it; the columns at the ears already lie beside it, so no triangle of the front is
// stretched towards the back.
ModelBuilder::Floats FacePlace(const SampleFace::Area& area, const FaceVec& position, int column) {
    const float v = (area.top - position[1]) / (area.top - area.bottom);
    constexpr int EAR = SampleCharacter::AROUND / 4;
    if (column < EAR) {
        return {OFF_LEFT, v};
    }
    if (column > SampleCharacter::AROUND - EAR) {
        return {OFF_RIGHT, v};
    }
    return {(position[0] - area.left) / (area.right - area.left), v};
}

// A picture drawn by sampling each texel sixteen times: the share of samples a shape covers is
// its alpha there, so that the features' edges are smooth when the picture is magnified.
class FaceCanvas {
public:
    FaceCanvas(std::uint32_t width, std::uint32_t height, const SampleFace::Area& area)
        : width(width), height(height), area(area), colours(std::size_t(width) * height, {0, 0, 0}),
          cover(std::size_t(width) * height, 0.0f) {}

    // Paints the shape (a test of the model's x and y) in the colour over what lies beneath.
    void Paint(const std::function<bool(float x, float y)>& inside, const FaceRgb& colour) {
        constexpr int GRID = 4;
        for (std::uint32_t row = 0; row < height; ++row) {
            for (std::uint32_t column = 0; column < width; ++column) {
                int hits = 0;
                for (int sy = 0; sy < GRID; ++sy) {
                    for (int sx = 0; sx < GRID; ++sx) {
                        const float u = (float(column) + (float(sx) + 0.5f) / GRID) / float(width);
                        const float v = (float(row) + (float(sy) + 0.5f) / GRID) / float(height);
                        hits += inside(area.left + u * (area.right - area.left), area.top - v * (area.top - area.bottom)) ? 1 : 0;
                    }
                }
                Blend(std::size_t(row) * width + column, colour, float(hits) / (GRID * GRID));
            }
        }
    }

    SampleTextures::Picture Picture() const {
        SampleTextures::Picture picture;
        picture.width = width;
        picture.height = height;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (float channel : colours[i]) {
                picture.rgba.push_back(std::uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f));
            }
            picture.rgba.push_back(std::uint8_t(std::clamp(cover[i], 0.0f, 1.0f) * 255.0f + 0.5f));
        }
        return picture;
    }

private:
    // "Over": the new colour in front by its share; where nothing lay yet it is the colour.
    void Blend(std::size_t at, const FaceRgb& colour, float share) {
        if (share <= 0.0f) {
            return;
        }
        const float under = cover[at] * (1.0f - share);
        const float total = share + under;
        for (int c = 0; c < 3; ++c) {
            colours[at][c] = (colour[c] * share + colours[at][c] * under) / total;
        }
        cover[at] = total;
    }

    std::uint32_t width, height;
    SampleFace::Area area;
    std::vector<FaceRgb> colours;
    std::vector<float> cover;
};

bool FaceInEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx;
    const float dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// Within half a thickness of the segment from (ax, ay) to (bx, by).
bool NearSegment(float x, float y, float ax, float ay, float bx, float by, float half) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy) <= half;
}

// The eye shapes: how wide and how tall the eye is (of the head's width), and the iris colour.
struct FaceEyeShape {
    float halfWidth, halfHeight;
    FaceRgb iris;
};
constexpr FaceEyeShape EYE_SHAPES[SampleFace::SHAPES] = {
    {0.13f, 0.085f, {0.25f, 0.45f, 0.80f}}, {0.16f, 0.065f, {0.40f, 0.25f, 0.12f}}, {0.12f, 0.11f, {0.20f, 0.55f, 0.30f}},
    {0.17f, 0.09f, {0.45f, 0.50f, 0.55f}},  {0.14f, 0.075f, {0.55f, 0.40f, 0.15f}}, {0.12f, 0.06f, {0.12f, 0.10f, 0.10f}},
};

// The brows' and the lids' tilt by expression (normal, sad, angry, happy): the inner end raised
// (sad) or lowered (angry), in the head's width; and how much of the eye a happy squint hides.
constexpr float BROW_TILT[SampleFace::EXPRESSIONS] = {0.0f, 0.07f, -0.09f, 0.03f};
constexpr float SQUINT[SampleFace::EXPRESSIONS] = {0.0f, 0.15f, 0.3f, 0.55f};

constexpr FaceRgb FACE_WHITE{0.97f, 0.96f, 0.94f};
constexpr FaceRgb PUPIL{0.04f, 0.04f, 0.05f};
constexpr FaceRgb LID{0.18f, 0.10f, 0.07f};
constexpr FaceRgb BROW{0.28f, 0.18f, 0.12f};

void PaintEye(FaceCanvas& canvas, char gender, const FaceEyeShape& shape, int expression, float side) {
    const float w = SampleFace::HeadWidth(gender);
    const SampleFace::Area area = SampleFace::EyeArea(gender);
    const float cx = side * 0.38f * w;
    const float cy = area.bottom + 0.45f * (area.top - area.bottom);
    const float rx = shape.halfWidth * w;
    const float ry = shape.halfHeight * w;
    // A squint hides the eye from below; the angry lid slants down to the nose.
    const float squint = SQUINT[expression - 1];
    const float slant = expression == 3 ? 0.5f : (expression == 2 ? -0.25f : 0.0f);
    const auto open = [=](float x, float y) {
        const float inward = (cx - x) * side / rx;  // 1 at the inner corner, -1 at the outer
        const float lid = cy + ry * (1.0f - std::max(0.0f, slant * (inward + 1.0f) * 0.5f));
        return FaceInEllipse(x, y, cx, cy, rx, ry) && y >= cy - ry + 2.0f * ry * squint && y <= lid;
    };
    canvas.Paint(open, FACE_WHITE);
    canvas.Paint([=](float x, float y) { return open(x, y) && FaceInEllipse(x, y, cx, cy, 0.8f * ry, 0.8f * ry); }, shape.iris);
    canvas.Paint([=](float x, float y) { return open(x, y) && FaceInEllipse(x, y, cx, cy, 0.38f * ry, 0.38f * ry); }, PUPIL);
    // The upper lid's line, heavier for the women's lashes.
    const float lidHalf = (gender == 'F' ? 0.028f : 0.016f) * w;
    canvas.Paint(
        [=](float x, float y) {
            return FaceInEllipse(x, y, cx, cy, rx + lidHalf, ry + lidHalf) && !open(x, y) && y > cy && std::fabs(x - cx) < rx;
        },
        LID);
    // The brow, its inner end tilted by the expression.
    const float browY = cy + ry + 0.12f * w;
    const float tilt = BROW_TILT[expression - 1] * w;
    const float inner = cx - side * 0.9f * rx;
    const float outer = cx + side * 1.1f * rx;
    const float browHalf = (gender == 'F' ? 0.014f : 0.024f) * w;
    canvas.Paint([=](float x, float y) { return NearSegment(x, y, inner, browY + tilt, outer, browY - 0.3f * tilt, browHalf); },
                 BROW);
}

// The mouth shapes: half the width (of the head's width), the lips' thickness and colour.
struct FaceMouthShape {
    float halfWidth, thickness;
    FaceRgb lips;
};
constexpr FaceMouthShape MOUTH_SHAPES[SampleFace::SHAPES] = {
    {0.30f, 0.07f, {0.72f, 0.30f, 0.32f}}, {0.36f, 0.05f, {0.62f, 0.28f, 0.28f}}, {0.24f, 0.09f, {0.80f, 0.32f, 0.38f}},
    {0.40f, 0.08f, {0.70f, 0.36f, 0.34f}}, {0.28f, 0.06f, {0.55f, 0.25f, 0.26f}}, {0.33f, 0.10f, {0.76f, 0.26f, 0.30f}},
};
// How far the corners rise above the middle (of the head's width) by expression: a small
// smile, a frown, a tight flat line, a broad smile.
constexpr float MOUTH_CURVE[SampleFace::EXPRESSIONS] = {0.04f, -0.10f, -0.02f, 0.13f};

void PaintMouth(FaceCanvas& canvas, char gender, const FaceMouthShape& shape, int expression) {
    const float w = SampleFace::HeadWidth(gender);
    const SampleFace::Area area = SampleFace::MouthArea(gender);
    const float cy = area.bottom + 0.5f * (area.top - area.bottom);
    const float half = shape.halfWidth * w;
    const float rise = MOUTH_CURVE[expression - 1] * w;
    // Women's lips a little fuller and redder.
    const float thick = shape.thickness * w * (gender == 'F' ? 1.3f : 1.0f) * (expression == 3 ? 0.6f : 1.0f);
    const FaceRgb lips = gender == 'F' ? FaceRgb{std::min(1.0f, shape.lips[0] + 0.12f), shape.lips[1] * 0.8f, shape.lips[2]}
                                       : shape.lips;
    const auto middle = [=](float x) { return cy + rise * (x / half) * (x / half) - rise * 0.5f; };
    const auto lip = [=](float x, float y) {
        const float across = x / half;
        if (std::fabs(across) > 1.0f) {
            return false;
        }
        const float taper = std::sqrt(1.0f - across * across);
        return std::fabs(y - middle(x)) <= thick * (0.35f + 0.65f * taper);
    };
    canvas.Paint(lip, lips);
    // The parting of the lips; a broad smile shows teeth.
    const FaceRgb parting = expression == 4 ? FACE_WHITE : FaceRgb{0.30f, 0.08f, 0.10f};
    const float opening = expression == 4 ? 0.45f : 0.18f;
    canvas.Paint(
        [=](float x, float y) {
            const float across = x / half;
            return std::fabs(across) < 0.85f && std::fabs(y - middle(x)) <= thick * opening * std::sqrt(1.0f - across * across);
        },
        parting);
}

constexpr FaceRgb SKIN_TONES[SampleFace::SKINS] = {{0.98f, 0.85f, 0.76f}, {0.94f, 0.78f, 0.66f}, {0.86f, 0.68f, 0.53f},
                                                 {0.76f, 0.57f, 0.42f}, {0.60f, 0.42f, 0.29f}, {0.44f, 0.30f, 0.20f}};

std::string FaceFile(const char* pattern, char gender, int first, int second) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, gender, first, second);
    return text;
}

}  // namespace

SampleFace::Area SampleFace::EyeArea(char gender) {
    const float w = HeadWidth(gender);
    return {-0.75f * w, 0.75f * w, HEAD_CENTRE_Y + 0.065f, HEAD_CENTRE_Y - 0.005f};
}

SampleFace::Area SampleFace::MouthArea(char gender) {
    const float w = HeadWidth(gender);
    return {-0.5f * w, 0.5f * w, HEAD_CENTRE_Y - 0.05f, HEAD_CENTRE_Y - 0.12f};
}

Gr2ObjectPtr SampleFace::Head(char gender) {
    const Area eyes = EyeArea(gender);
    const Area mouth = MouthArea(gender);
    const SampleCharacter::RoundCoordinates coordinates{
        FACE_VERTEX_TYPE, [eyes, mouth](const FaceVec& position, int column) {
            return std::vector<std::pair<std::string, ModelBuilder::Floats>>{
                {"TextureCoordinates1", FacePlace(eyes, position, column)},
                {"TextureCoordinates2", FacePlace(mouth, position, column)}};
        }};
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    // Round from every side: the throw view and the chase cameras see it from behind.
    const float w = HeadWidth(gender);
    SampleCharacter::AddRound(vertices, indices, {0.0f, HEAD_CENTRE_Y, 0.0f}, {w, HEAD_HEIGHT, w}, 0, Math::PI, &coordinates);
    Gr2ObjectPtr material = ModelBuilder::Material("HeadShapeMaterial", nullptr, {});
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(FACE_VERTEX_TYPE, vertices);
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, static_cast<int>(indices.size() / 3)}}});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("HeadShape", vertexData, topology, {material}, {"head"});
    Gr2ObjectPtr info = ModelBuilder::FileInfo(std::string(1, gender) + "_meshHead");
    info->Array("Materials", {material}).Array("VertexDatas", {vertexData}).Array("TriTopologies", {topology}).Array("Meshes", {mesh});
    return info;
}

SampleTextures::Picture SampleFace::Skin(int colour) {
    // The skin's own coordinates run round the head (u, the face at 0.5) and down it (v): a
    // shade under the brows, a nose and rosy cheeks on the front, the tone everywhere else.
    const FaceRgb tone = SKIN_TONES[std::clamp(colour, 1, SKINS) - 1];
    constexpr std::uint32_t SIDE = 32;
    SampleTextures::Picture picture;
    picture.width = SIDE;
    picture.height = SIDE;
    for (std::uint32_t row = 0; row < SIDE; ++row) {
        for (std::uint32_t column = 0; column < SIDE; ++column) {
            const float u = (float(column) + 0.5f) / SIDE;
            const float v = (float(row) + 0.5f) / SIDE;
            const float cheek = std::max(0.0f, 1.0f - std::hypot((std::fabs(u - 0.5f) - 0.1f) / 0.05f, (v - 0.58f) / 0.07f));
            const float nose = std::max(0.0f, 1.0f - std::hypot((u - 0.5f) / 0.025f, (v - 0.52f) / 0.05f));
            const FaceRgb rosy{tone[0], tone[1] * 0.8f, tone[2] * 0.8f};
            for (int c = 0; c < 3; ++c) {
                const float base = tone[c] + (rosy[c] - tone[c]) * cheek * 0.8f;
                picture.rgba.push_back(std::uint8_t(std::clamp(base * (1.0f - 0.15f * nose), 0.0f, 1.0f) * 255.0f + 0.5f));
            }
            picture.rgba.push_back(255);
        }
    }
    return picture;
}

SampleTextures::Picture SampleFace::Eyes(char gender, int shape, int expression) {
    FaceCanvas canvas(128, 32, EyeArea(gender));
    const FaceEyeShape& eye = EYE_SHAPES[std::clamp(shape, 1, SHAPES) - 1];
    for (float side : {-1.0f, 1.0f}) {
        PaintEye(canvas, gender, eye, std::clamp(expression, 1, EXPRESSIONS), side);
    }
    return canvas.Picture();
}

SampleTextures::Picture SampleFace::Mouth(char gender, int shape, int expression) {
    FaceCanvas canvas(64, 32, MouthArea(gender));
    PaintMouth(canvas, gender, MOUTH_SHAPES[std::clamp(shape, 1, SHAPES) - 1], std::clamp(expression, 1, EXPRESSIONS));
    return canvas.Picture();
}

bool SampleFace::Write(const std::filesystem::path& root, std::string& error) {
    // Every character set writes them: drawn once, they are only copied out again.
    static const std::vector<std::pair<std::string, SampleTextures::Picture>> pictures = [] {
        std::vector<std::pair<std::string, SampleTextures::Picture>> all;
        const std::string textures = "common/Characters/Textures/";
        for (char gender : {'M', 'F'}) {
            for (int n = 1; n <= SHAPES; ++n) {
                all.emplace_back(textures + FaceFile("Face/%c_face_%d.tga", gender, n, 0), Skin(n));
                for (int expression = 1; expression <= EXPRESSIONS; ++expression) {
                    all.emplace_back(textures + FaceFile("Eyes/%c_eyes_%d_%d.tga", gender, n, expression),
                                     Eyes(gender, n, expression));
                    all.emplace_back(textures + FaceFile("Mouths/%c_mouth_%d_%d.tga", gender, n, expression),
                                     Mouth(gender, n, expression));
                }
            }
        }
        return all;
    }();
    for (const auto& [path, picture] : pictures) {
        if (!SampleTextures::WriteTga(root, path, picture, 2, error)) {
            return false;
        }
    }
    return true;
}
