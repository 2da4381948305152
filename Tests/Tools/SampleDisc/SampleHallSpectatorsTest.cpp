#include "Tools/SampleDisc/SampleHallSpectators.h"

#include "Game/Disciplines/Curling/CurlingFrontThrowCameraController.h"
#include "Game/VisualFx/GameTechniques.h"
#include "Game/World/Level.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Graphics/ModelStreaming/GimgParser.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/SampleDisc/PictureTexels.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleCurling.h"
#include "Tools/SampleDisc/SampleCurlingLevel.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What the stands' spectators cost as a coat box and a head box each: the most their pictures
// may take.
constexpr std::size_t BOX_FIGURES_TRIANGLES = 3240;

// One upright picture of the hall's spectators mesh: its corners, its front and its texture.
struct QuadPicture {
    Vector3 corners[4];
    Vector3 facing;
    float u0, v0, u1, v1;

    Vector3 Centre() const { return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f; }
    float Bottom() const { return std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y}); }
    int Cell() const {
        const float u = 0.5f * (u0 + u1) * SampleHallSpectators::COLUMNS;
        const float v = 0.5f * (v0 + v1) * SampleHallSpectators::ROWS;
        return static_cast<int>(v) * SampleHallSpectators::COLUMNS + static_cast<int>(u);
    }
};

const GimgWriter::Mesh* HallMesh(const GimgWriter::Model& hall, const char* name) {
    const auto found = std::find_if(hall.meshes.begin(), hall.meshes.end(),
                                    [name](const GimgWriter::Mesh& mesh) { return mesh.name == name; });
    return found != hall.meshes.end() ? &*found : nullptr;
}

// The mesh's quads in the order built: each spectator's two pictures one after the other.
std::vector<QuadPicture> PicturesOf(const GimgWriter::Mesh& mesh) {
    std::vector<QuadPicture> pictures;
    for (std::size_t q = 0; q + 3 < mesh.positions.size(); q += 4) {
        QuadPicture picture{};
        picture.u0 = picture.v0 = 1.0f;
        for (std::size_t k = 0; k < 4; ++k) {
            picture.corners[k] = mesh.positions[q + k];
            picture.u0 = std::min(picture.u0, mesh.texCoords[q + k].x);
            picture.u1 = std::max(picture.u1, mesh.texCoords[q + k].x);
            picture.v0 = std::min(picture.v0, mesh.texCoords[q + k].y);
            picture.v1 = std::max(picture.v1, mesh.texCoords[q + k].y);
        }
        picture.facing = (picture.corners[1] - picture.corners[0]).CrossProduct(picture.corners[3] - picture.corners[0]);
        picture.facing.Normalize();
        pictures.push_back(picture);
    }
    return pictures;
}

// The seat tops: the flat faces of the seats mesh.
std::vector<QuadPicture> SeatsOf(const GimgWriter::Model& hall) {
    const GimgWriter::Mesh* const seats = HallMesh(hall, "Seats");
    std::vector<QuadPicture> tops;
    if (seats == nullptr) {
        return tops;
    }
    for (const QuadPicture& face : PicturesOf(*seats)) {
        if (std::fabs(face.facing.y) > 0.99f) {
            tops.push_back(face);
        }
    }
    return tops;
}

// Whether the picture stands on the step in front of a seat: the seat's edge towards the sheet
// just behind the picture's foot, the seat at knee height above the foot, the picture's middle
// along the seat.
bool SitsOnASeat(const QuadPicture& picture, const std::vector<QuadPicture>& seats) {
    const Vector3 foot = picture.Centre();
    return std::any_of(seats.begin(), seats.end(), [&picture, &foot](const QuadPicture& seat) {
        float minX = seat.corners[0].x, maxX = minX, minZ = seat.corners[0].z, maxZ = minZ;
        for (const Vector3& corner : seat.corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minZ = std::min(minZ, corner.z);
            maxZ = std::max(maxZ, corner.z);
        }
        const float edge = foot.x > 0.0f ? minX : maxX;
        const float knee = seat.corners[0].y - picture.Bottom();
        return foot.z > minZ && foot.z < maxZ && std::fabs(foot.x - edge) < 0.1f && knee > 0.35f && knee < 0.5f;
    });
}

std::vector<QuadPicture> Spectators() {
    const GimgWriter::Model hall = SampleCurlingLevel::Hall();
    const GimgWriter::Mesh* const people = HallMesh(hall, SampleHallSpectators::MATERIAL);
    return people != nullptr ? PicturesOf(*people) : std::vector<QuadPicture>{};
}

// Every spectator is two upright pictures of one painted person on the foot of a seat, both
// turned towards the sheet rather than the wall behind.
TEST(SampleHallSpectators, EverySpectatorSitsOnASeatFacingTheSheet) {
    const GimgWriter::Model hall = SampleCurlingLevel::Hall();
    const std::vector<QuadPicture> seats = SeatsOf(hall);
    const std::vector<QuadPicture> pictures = Spectators();
    ASSERT_GT(pictures.size(), 200u);
    ASSERT_EQ(pictures.size() % 2, 0u);
    const SampleTextures::Picture atlas = SampleHallSpectators::Atlas();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QuadPicture& picture = pictures[i];
        const Vector3 at = picture.Centre();
        EXPECT_TRUE(SitsOnASeat(picture, seats)) << "picture " << i << " at (" << at.x << ", " << at.y << ", " << at.z << ")";
        EXPECT_LT(std::fabs(picture.facing.y), 1e-3f);
        EXPECT_LT(picture.facing.x * at.x, 0.0f) << "picture " << i << " faces the wall";
        if (i % 2 == 1) {
            EXPECT_LT((pictures[i - 1].Centre() - at).Length(), 1e-3f) << "a spectator's pictures stand apart";
        }
        // Inside one painted picture of the texture, which has a person in it.
        ASSERT_EQ(static_cast<int>(picture.u0 * SampleHallSpectators::COLUMNS),
                  static_cast<int>(picture.u1 * SampleHallSpectators::COLUMNS));
        ASSERT_EQ(static_cast<int>(picture.v0 * SampleHallSpectators::ROWS),
                  static_cast<int>(picture.v1 * SampleHallSpectators::ROWS));
        const std::size_t x = static_cast<std::size_t>(0.5f * (picture.u0 + picture.u1) * static_cast<float>(atlas.width));
        const std::size_t y = static_cast<std::size_t>((picture.v0 + 0.6f * (picture.v1 - picture.v0)) * static_cast<float>(atlas.height));
        EXPECT_EQ(TexelAt(atlas, x, y).a, 255) << "picture " << i << " shows no one at its middle";
    }
}

// From every eye the game looks through, one of each spectator's two pictures faces it well:
// none is seen edge on.
TEST(SampleHallSpectators, EveryViewOfTheGameSeesEachSpectatorFromTheFront) {
    std::vector<Vector3> eyes = {SampleCurling::THROW_VIEW_EYE, CurlingFrontThrowCameraController().position,
                                 SampleCurlingLevel::StartPosition() + SampleCurlingLevel::TOSS_EYE_FROM};
    // Those following the stone up the sheet and looking down on the house, as the disc sets them.
    for (float z = SampleCurlingLevel::StartPosition().z; z >= -30.0f; z -= 4.0f) {
        eyes.emplace_back(0.0f, 5.5f, z + 8.5f);
        eyes.emplace_back(0.0f, 9.0f, z + 4.0f);
    }
    const std::vector<QuadPicture> pictures = Spectators();
    ASSERT_FALSE(pictures.empty());
    for (const Vector3& eye : eyes) {
        float worst = 1.0f;
        for (std::size_t i = 0; i + 1 < pictures.size(); i += 2) {
            float best = -1.0f;
            for (const QuadPicture* picture : {&pictures[i], &pictures[i + 1]}) {
                Vector3 toEye = eye - picture->Centre();
                toEye.Normalize();
                best = std::max(best, picture->facing.DotProduct(toEye));
            }
            worst = std::min(worst, best);
        }
        // Within about 65 degrees of square on: narrowed, but never a sliver.
        EXPECT_GT(worst, 0.4f) << "from (" << eye.x << ", " << eye.y << ", " << eye.z << ")";
    }
}

// Neighbours in a row are different people, and the stands show half the pictures or more.
TEST(SampleHallSpectators, TheRowsDoNotLookStamped) {
    const std::vector<QuadPicture> pictures = Spectators();
    ASSERT_GT(pictures.size(), 4u);
    std::set<int> cells;
    for (std::size_t i = 0; i < pictures.size(); i += 2) {
        cells.insert(pictures[i].Cell());
        if (i >= 2 && std::fabs(pictures[i].Bottom() - pictures[i - 2].Bottom()) < 1e-3f &&
            pictures[i].Centre().x * pictures[i - 2].Centre().x > 0.0f) {
            EXPECT_NE(pictures[i].Cell(), pictures[i - 2].Cell()) << "spectators " << i / 2 - 1 << " and " << i / 2;
        }
    }
    EXPECT_GE(cells.size(), static_cast<std::size_t>(SampleHallSpectators::PICTURES / 2));
}

// The colour of the coat a picture shows: the texel at the middle of its chest, which no pose's
// arms cross; the cell's middle when the picture is the atlas's own (u0 == u1).
Texel ChestOf(const SampleTextures::Picture& atlas, float u, float v0, float v1) {
    constexpr float CHEST_FROM_TOP = 1.0f - 0.74f / SampleHallSpectators::HEIGHT;
    const auto x = static_cast<std::size_t>(u * static_cast<float>(atlas.width));
    const auto y = static_cast<std::size_t>((v0 + CHEST_FROM_TOP * (v1 - v0)) * static_cast<float>(atlas.height));
    return TexelAt(atlas, x, y);
}

// Either stand, seen on its own from across the sheet, shows every coat the pictures are painted
// in, none of them scarce.
TEST(SampleHallSpectators, EachStandShowsEveryCoatAboutAsOftenAsTheOthers) {
    const SampleTextures::Picture atlas = SampleHallSpectators::Atlas();
    const auto colour = [](const Texel& t) { return (t.r << 16) | (t.g << 8) | t.b; };
    std::set<int> painted;
    for (int cell = 0; cell < SampleHallSpectators::PICTURES; ++cell) {
        const float u = (static_cast<float>(cell % SampleHallSpectators::COLUMNS) + 0.5f) / SampleHallSpectators::COLUMNS;
        const float v0 = static_cast<float>(cell / SampleHallSpectators::COLUMNS) / SampleHallSpectators::ROWS;
        painted.insert(colour(ChestOf(atlas, u, v0, v0 + 1.0f / SampleHallSpectators::ROWS)));
    }
    ASSERT_EQ(painted.size(), static_cast<std::size_t>(SampleHallSpectators::COATS));

    const std::vector<QuadPicture> pictures = Spectators();
    for (const float side : {-1.0f, 1.0f}) {
        std::map<int, int> seen;
        int spectators = 0;
        for (std::size_t i = 0; i < pictures.size(); i += 2) {
            const QuadPicture& picture = pictures[i];
            if (picture.Centre().x * side > 0.0f) {
                ++seen[colour(ChestOf(atlas, 0.5f * (picture.u0 + picture.u1), picture.v0, picture.v1))];
                ++spectators;
            }
        }
        ASSERT_GT(spectators, 0);
        for (const int coat : painted) {
            EXPECT_GE(seen[coat] * 2 * SampleHallSpectators::COATS, spectators)
                << "coat " << std::hex << coat << std::dec << " on " << seen[coat] << " of " << spectators
                << " spectators of the stand at side " << side;
        }
    }
}

// The written hall draws its spectators with their texture, cut out by its alpha, for no more
// triangles than the box figures took; the texture lies where the level's settings send the
// hall's geometry for it.
TEST(SampleHallSpectators, TheWrittenHallDrawsTheSpectatorsFromTheirTextureCutOut) {
    TempFolder root;
    std::string error;
    ASSERT_TRUE(SampleCurlingLevel::Write(root.Path(), error)) << error;
    std::vector<u8> bytes;
    ASSERT_TRUE(HostFile::ReadAll(root.Path() / SampleCurlingLevel::HALL_GEOMETRY_FILE, bytes, error)) << error;
    GimgLayout layout;
    ASSERT_TRUE(GimgParser(bytes.data(), static_cast<u32>(bytes.size())).Parse(layout));
    ASSERT_EQ(layout.models.size(), 1u);
    std::size_t spectatorTriangles = 0;
    for (const GimgLayout::Mesh& mesh : layout.models[0].meshes) {
        for (const GimgLayout::Batch& batch : mesh.batches) {
            ASSERT_LT(batch.materialIndex, layout.materials.size());
            const GimgLayout::Material& material = layout.materials[batch.materialIndex];
            const bool pictures = std::string(mesh.name) == SampleHallSpectators::MATERIAL;
            EXPECT_EQ(std::string(material.name) == SampleHallSpectators::MATERIAL, pictures) << mesh.name;
            if (pictures) {
                ASSERT_EQ(material.textures.size(), 1u);
                EXPECT_STREQ(material.textures[0], SampleHallSpectators::TEXTURE);
                spectatorTriangles += batch.primitiveCount;
            }
        }
    }
    EXPECT_GT(spectatorTriangles, 0u);
    EXPECT_LE(spectatorTriangles, BOX_FIGURES_TRIANGLES);

    const std::string settings = SampleCurlingLevel::Settings();
    const std::string folder = SampleHallSpectators::TEXTURE_SETTING;
    EXPECT_NE(settings.find(folder), std::string::npos);
    const std::filesystem::path texture = root.Path() / ("common" + folder.substr(4)) / SampleHallSpectators::TEXTURE;
    EXPECT_TRUE(std::filesystem::exists(texture)) << texture;

    GameTechniques::Register();
    MaterialAttributesManager::Instance()->Reset();
    {
        Level level;
        Cast cast(String("Level"), String(""), Cast::GROUP_GAMESTATE);
        cast.AddMember(&level, "Level Settings", false, false);
        TextBufferFile file;
        file.Write(settings.data(), static_cast<unsigned>(settings.size()));
        file.Seek(0, 0);
        AsciiSerializer::ParseFile(&file, &cast, nullptr);
        const std::string hall = SampleCurlingLevel::HALL_SECTOR_NAME;
        const std::string material = SampleHallSpectators::MATERIAL;
        std::string id = hall;
        for (const std::string& part : {std::string("Geometry"), hall, material, material}) {
            id += "|" + part;
        }
        const MaterialAttributes* const attributes = MaterialAttributesManager::Instance()->GetAttributes(id.c_str());
        ASSERT_NE(attributes, nullptr) << id;
        EXPECT_EQ(attributes->techniqueType, TechniqueManager::TT_ALPHATEST);
        cast.RemoveMember(&level);
        cast.Clear(true);
    }
    MaterialAttributesManager::Instance()->Reset();
}

}  // namespace
