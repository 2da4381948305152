#include "Tools/SampleDisc/SampleTrophy.h"

#include "Game/GameElements/Trophy.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Math/Math.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SamplePainter.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t EMBLEM_SIDE = 128;
// The plates: the stages' six round the bowl as wide as their spacing leaves room for, the
// centre's between them and the lip, the tournament's alone over the bowl's front. The cameras
// see the cup in the winner's hand from a few metres: the label needs all the plate it can get.
constexpr float EMBLEM_PLATE = 0.1f;
constexpr float CENTRE_PLATE = 0.09f;
constexpr float TOURNAMENT_PLATE = 0.22f;
constexpr float TOURNAMENT_PLATE_HEIGHT = 0.2f;
// The emblem's rings: the white one's outer radius and the coloured face's, in texels from the
// middle; the label's dark outline reaches this far round its letters.
constexpr float RING_RADIUS = EMBLEM_SIDE / 2.0f - 2.0f;
constexpr int LABEL_OUTLINE = 2;
// The face's own colour shows all round inside its rim, this wide: a letter that reached the
// rim would run into the white ring.
constexpr float RIM_CLEAR = 5.0f;
// The label's heights tried, tallest first, in texels: a few, as every height the painter
// draws keeps a face of the whole letter set.
constexpr int LABEL_HEIGHTS[] = {64, 56, 48, 40, 34, 30, 24};

// The emblem of each career piece: its label and colour, in the order of the trophy's pieces.
struct EmblemLook {
    const char* label;
    float red;
    float green;
    float blue;
};
constexpr EmblemLook CAREER_LOOKS[Trophy::PIECE_COUNT] = {
    {"SKI", 0.15f, 0.35f, 0.8f},  {"SB", 0.1f, 0.6f, 0.55f},  {"TUBE", 0.85f, 0.45f, 0.1f},
    {"SLED", 0.7f, 0.15f, 0.2f},  {"BOB", 0.45f, 0.2f, 0.7f}, {"B+C", 0.2f, 0.5f, 0.2f},
    {"WIN", 0.8f, 0.6f, 0.1f},
};

// The discipline emblems of the tournament cup, under the names the trophy loads; a discipline
// with a career piece of its own wears that piece's emblem.
struct DisciplineEmblem {
    const char* file;
    EmblemLook look;
};
constexpr DisciplineEmblem DISCIPLINE_EMBLEMS[] = {
    {"skiing.tga", CAREER_LOOKS[0]},       {"snowboarding.tga", CAREER_LOOKS[1]},
    {"tubesleeding.tga", CAREER_LOOKS[2]}, {"sleeding.tga", CAREER_LOOKS[3]},
    {"bobsleeding.tga", CAREER_LOOKS[4]},  {"curling.tga", {"CURL", 0.2f, 0.45f, 0.75f}},
    {"biathlon.tga", {"BIA", 0.2f, 0.5f, 0.2f}},
};

// A picture of one colour (red, green, blue; opaque).
SampleTextures::Picture Plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    SampleTextures::Picture picture;
    picture.width = 4;
    picture.height = 4;
    for (int i = 0; i < 16; ++i) {
        picture.rgba.insert(picture.rgba.end(), {r, g, b, 255});
    }
    return picture;
}

SampleTextures::Picture Gold() {
    return Plain(230, 190, 40);
}

bool SaveModel(const std::filesystem::path& file, const Gr2ObjectPtr& tree, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return Gr2FileWriter(Gr2FileWriter::Options{}).Write(tree, bytes, error) && HostFile::Write(file, bytes, error);
}

bool SavePicture(const std::filesystem::path& file, const SampleTextures::Picture& picture, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return SampleTextures::EncodeTga(picture, 2, bytes, error) && HostFile::Write(file, bytes, error);
}

// The gold cup with its handles: the career cup's and the tournament cup's body.
SampleTrophyCup::Shape GoldCup() {
    SampleTrophyCup::Shape cup = SampleTrophyCup::Body();
    SampleTrophyCup::Append(cup, SampleTrophyCup::Handles());
    return cup;
}

// Where a career piece sits: the stages' emblems round the bowl, the centre's over the first.
float PieceAngle(int piece) {
    return piece == Trophy::CENTRE_PIECE ? 0.0f : 2.0f * Math::PI * static_cast<float>(piece) / Trophy::CENTRE_PIECE;
}

// The stages' rims are collars up the stem, the centre's the bowl's lip.
SampleTrophyCup::Shape Rim(int piece) {
    if (piece == Trophy::CENTRE_PIECE) {
        return SampleTrophyCup::Band(0.183f, 0.31f, 0.335f);
    }
    const float bottom = -0.075f + 0.022f * static_cast<float>(piece);
    return SampleTrophyCup::Band(0.034f, bottom, bottom + 0.012f);
}

std::string PieceMesh(int piece, const char* part) {
    return std::string(Trophy::EMBLEM_NAMES[piece]) + part;
}

// The label's height and the top row that centres its letters on the emblem.
struct LabelFit {
    int height = 0;
    int top = 0;
};

// The tallest label whose letters, with their outline and bold texel, lie inside the coloured
// face: each height is painted alone and its painted texels measured.
bool FitLabel(const std::string& label, LabelFit& fit, std::string& error) {
    constexpr float MIDDLE = EMBLEM_SIDE / 2.0f;
    for (const int height : LABEL_HEIGHTS) {
        SampleTextures::Picture trial = SamplePainter::Blank(EMBLEM_SIDE, EMBLEM_SIDE);
        if (!SamplePainter::Text(trial, label, height, MIDDLE, 0, {1.0f, 1.0f, 1.0f}, error)) {
            return false;
        }
        int left = static_cast<int>(EMBLEM_SIDE), right = -1, top = static_cast<int>(EMBLEM_SIDE), bottom = -1;
        for (std::uint32_t y = 0; y < EMBLEM_SIDE; ++y) {
            for (std::uint32_t x = 0; x < EMBLEM_SIDE; ++x) {
                if (trial.rgba[(y * EMBLEM_SIDE + x) * 4 + 3] > 0) {
                    left = std::min(left, static_cast<int>(x));
                    right = std::max(right, static_cast<int>(x));
                    top = std::min(top, static_cast<int>(y));
                    bottom = std::max(bottom, static_cast<int>(y));
                }
            }
        }
        if (right < 0) {
            continue;
        }
        // The box round the letters, outline and bold texel with it, has its corners inside
        // the face; letters cut off at the picture's foot are too tall.
        const int middle = static_cast<int>(MIDDLE);
        const auto halfWidth = static_cast<float>(std::max(right + 1 - middle, middle - left) + LABEL_OUTLINE + 1);
        const float halfHeight = 0.5f * static_cast<float>(bottom + 1 - top) + LABEL_OUTLINE;
        const float face = SampleTrophy::FACE_RADIUS - RIM_CLEAR;
        if (halfWidth * halfWidth + halfHeight * halfHeight <= face * face && bottom + 1 < static_cast<int>(EMBLEM_SIDE)) {
            fit.height = height;
            fit.top = static_cast<int>(MIDDLE - 0.5f * static_cast<float>(top + bottom + 1));
            return true;
        }
    }
    error = "the emblem's label \"" + label + "\" does not fit on it";
    return false;
}

} // namespace

Gr2ObjectPtr SampleTrophy::MeshesFile(const std::string& name, const std::vector<Piece>& pieces) {
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(name, {ModelBuilder::Bone{"root", -1, {0, 0, 0}}});
    ModelBuilder::FileParts parts;
    for (const Piece& piece : pieces) {
        const std::string textureFile = piece.meshName + ".tga";
        Gr2ObjectPtr texture = ModelBuilder::Texture(textureFile, static_cast<int>(piece.picture.width),
                                                     static_cast<int>(piece.picture.height), piece.picture.rgba);
        Gr2ObjectPtr material = ModelBuilder::Material(
            piece.meshName + "Material", nullptr, {{"Diffuse Color", ModelBuilder::Material(textureFile, texture, {})}});
        Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, piece.shape.vertices);
        const int triangles = static_cast<int>(piece.shape.indices.size() / 3);
        Gr2ObjectPtr topology = ModelBuilder::Topology(piece.shape.indices, {{{0, 0, triangles}}});
        parts.meshes.push_back(ModelBuilder::Mesh(piece.meshName, vertexData, topology, {material}, {"root"}));
        parts.textures.push_back(texture);
        parts.materials.push_back(material);
        parts.vertexDatas.push_back(vertexData);
        parts.topologies.push_back(topology);
    }
    return ModelBuilder::ModelFile(name, name, skeleton, parts);
}

Gr2ObjectPtr SampleTrophy::CareerCup() {
    std::vector<Piece> pieces;
    for (int piece = 0; piece < Trophy::PIECE_COUNT; ++piece) {
        pieces.push_back({PieceMesh(piece, "RimShape"), Rim(piece), Gold()});
    }
    pieces.push_back({"Trophy_CareerShape", GoldCup(), Gold()});
    return MeshesFile("CareerCup", pieces);
}

Gr2ObjectPtr SampleTrophy::CareerEmblems(std::string& error) {
    std::vector<Piece> pieces;
    for (int piece = 0; piece < Trophy::PIECE_COUNT; ++piece) {
        const EmblemLook& look = CAREER_LOOKS[piece];
        Piece emblem{PieceMesh(piece, "EmblemShape"), {}, {}};
        const bool centre = piece == Trophy::CENTRE_PIECE;
        emblem.shape = SampleTrophyCup::Plate(PieceAngle(piece),
                                              centre ? SampleTrophyCup::TOP_EMBLEM_HEIGHT : SampleTrophyCup::EMBLEM_HEIGHT,
                                              centre ? CENTRE_PLATE : EMBLEM_PLATE);
        if (!Emblem(look.label, look.red, look.green, look.blue, emblem.picture, error)) {
            return nullptr;
        }
        pieces.push_back(emblem);
    }
    return MeshesFile("CareerEmblems", pieces);
}

Gr2ObjectPtr SampleTrophy::TournamentCup() {
    return MeshesFile("TrophyTournament", {{"Trophy_TournamentShape", GoldCup(), Gold()}});
}

Gr2ObjectPtr SampleTrophy::TournamentEmblem() {
    // Blank until the game puts the event's discipline on it.
    return MeshesFile("TrophyTournamentEmblem",
                      {{"Trophy_Tournament_EmblemShape",
                        SampleTrophyCup::Plate(0.0f, TOURNAMENT_PLATE_HEIGHT, TOURNAMENT_PLATE),
                        Plain(245, 245, 245)}});
}

bool SampleTrophy::Emblem(const std::string& label, float red, float green, float blue, SampleTextures::Picture& picture,
                          std::string& error) {
    constexpr float MIDDLE = EMBLEM_SIDE / 2.0f;
    picture = SamplePainter::Blank(EMBLEM_SIDE, EMBLEM_SIDE);
    SamplePainter::Gradient(picture, 0, static_cast<int>(EMBLEM_SIDE), {0.95f, 0.8f, 0.3f}, {0.8f, 0.62f, 0.15f});
    SamplePainter::Disc(picture, MIDDLE, MIDDLE, RING_RADIUS, {1.0f, 1.0f, 1.0f});
    SamplePainter::Disc(picture, MIDDLE, MIDDLE, FACE_RADIUS, {red, green, blue});
    LabelFit fit;
    if (!FitLabel(label, fit, error)) {
        return false;
    }
    // A dark outline round white letters a texel bolder than the face draws them: they hold
    // their shapes when the plate is drawn a few dozen pixels across.
    const SamplePainter::Rgb dark{red * 0.3f, green * 0.3f, blue * 0.3f};
    for (int dy = -LABEL_OUTLINE; dy <= LABEL_OUTLINE; ++dy) {
        for (int dx = -LABEL_OUTLINE; dx <= LABEL_OUTLINE + 1; ++dx) {
            if (!SamplePainter::Text(picture, label, fit.height, MIDDLE + static_cast<float>(dx), fit.top + dy, dark,
                                     error)) {
                return false;
            }
        }
    }
    for (const int dx : {0, 1}) {
        if (!SamplePainter::Text(picture, label, fit.height, MIDDLE + static_cast<float>(dx), fit.top,
                                 {1.0f, 1.0f, 1.0f}, error)) {
            return false;
        }
    }
    return true;
}

bool SampleTrophy::Write(const std::filesystem::path& root, std::string& error) {
    const std::filesystem::path textures = root / TEXTURE_FOLDER;
    const Gr2ObjectPtr careerEmblems = CareerEmblems(error);
    if (careerEmblems == nullptr || !SaveModel(root / CUP_FILE, CareerCup(), error) ||
        !SaveModel(root / EMBLEM_FILE, careerEmblems, error) ||
        !SaveModel(root / TOURNAMENT_CUP_FILE, TournamentCup(), error) ||
        !SaveModel(root / TOURNAMENT_EMBLEM_FILE, TournamentEmblem(), error) ||
        !SavePicture(textures / "Trophy_Career_Gold.tga", Gold(), error) ||
        !SavePicture(textures / "Trophy_Career_Silver.tga", Plain(200, 200, 210), error) ||
        !SavePicture(textures / "Trophy_Career_Bronze.tga", Plain(180, 110, 50), error)) {
        return false;
    }
    for (const DisciplineEmblem& emblem : DISCIPLINE_EMBLEMS) {
        SampleTextures::Picture picture;
        if (!Emblem(emblem.look.label, emblem.look.red, emblem.look.green, emblem.look.blue, picture, error) ||
            !SavePicture(textures / emblem.file, picture, error)) {
            return false;
        }
    }
    return true;
}
