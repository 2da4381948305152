#include "Console/os/HostAllocScope.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The texels of an uncompressed 32-bit picture as the sample disc writes them (blue, green, red,
// alpha after the header and its id).
std::vector<Rgb> GearTexels(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Rgb> texels;
    if (bytes.size() < 18) {
        return texels;
    }
    for (std::size_t at = 18 + bytes[0]; at + 4 <= bytes.size(); at += 4) {
        texels.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
    }
    return texels;
}

// A colour under a light twice as bright as its texture, as the race's riders are lit.
Rgb Lit(const Rgb& texel) {
    const auto twice = [](int channel) { return std::min(2 * channel, 255); };
    return {twice(texel.r), twice(texel.g), twice(texel.b)};
}

// The corners of the file's mesh of that name, x, y and z each.
std::vector<std::vector<double>> Corners(const Gr2ObjectPtr& file, const std::string& meshName) {
    std::vector<std::vector<double>> corners;
    for (const Gr2ObjectPtr& mesh : file->members.at("Meshes").objects) {
        if (*mesh->members.at("Name").text != meshName) {
            continue;
        }
        for (const Gr2ObjectPtr& vertex : mesh->members.at("PrimaryVertexData").object->members.at("Vertices").objects) {
            corners.push_back(vertex->members.at("Position").numbers);
        }
    }
    return corners;
}

// Every style's hair in both genders, with its mesh's name.
struct StyledHair {
    Gr2ObjectPtr file;
    std::string mesh;
    char gender;
    int style;
};

// Built in the host's memory, as the disc's builder is a host tool: the model trees are
// thousands of small blocks, which would leave the test program's heaps too broken up for the
// large blocks later tests ask for.
std::vector<StyledHair> EveryHair() {
    const HostAllocScope host;
    std::vector<StyledHair> hairs;
    for (const char gender : {'M', 'F'}) {
        for (int style = 1; style <= SampleCharacterSet::HAIR_STYLES; ++style) {
            hairs.push_back({SampleCharacterSet::Hair(gender, style), "HairCap0" + std::to_string(style) + "Shape",
                             gender, style});
        }
    }
    return hairs;
}

// The extents of a mesh: the lowest corner's x, y and z, then the highest's.
std::vector<double> Extents(const Gr2ObjectPtr& file, const std::string& meshName) {
    std::vector<double> extents{1e9, 1e9, 1e9, -1e9, -1e9, -1e9};
    for (const std::vector<double>& corner : Corners(file, meshName)) {
        for (int axis = 0; axis < 3; ++axis) {
            extents[axis] = std::min(extents[axis], corner[axis]);
            extents[axis + 3] = std::max(extents[axis + 3], corner[axis]);
        }
    }
    return extents;
}

// The disc file of a path the game asks for below "<CP>\".
std::filesystem::path CharacterFile(const std::filesystem::path& disc, const String& asked) {
    std::string name = asked.c_str();
    const std::string prefix = "<CP>\\";
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    name = "common/" + name.substr(prefix.size());
    std::replace(name.begin(), name.end(), '\\', '/');
    return disc / name;
}

}  // namespace

// The customisation offers its hair styles in both genders for every character set: each is a
// model file on the disc that reads whole and holds the hair the look names and its twin worn
// under a helmet.
TEST(SampleCharacterSet, EveryHairStyleTheCustomisationOffersIsOnTheDiscAndReads) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    for (int type = 0; type < CHARACTER_COUNT; ++type) {
        for (const int gender : {CustomizationOptions::GENDER_MALE, CustomizationOptions::GENDER_FEMALE}) {
            for (int style = 0; style < CustomizationOptions::HAIRSTYLE_COUNT; ++style) {
                CustomizationOptions look;
                look.gender = gender;
                look.hairStyle = style;
                const String asked = look.GetSelectedHairMeshFile(static_cast<CharacterType>(type));
                std::ifstream in(CharacterFile(disc.Path(), asked), std::ios::binary);
                std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                ASSERT_FALSE(bytes.empty()) << asked.c_str();
                Gr2MemoryReader reader(bytes.data(), bytes.size());
                const std::unique_ptr<Gr2File> file = Gr2Reader::ReadEntireFileFromReader(reader);
                ASSERT_NE(file, nullptr) << asked.c_str();
                const Gr2FileInfo* const info = Gr2Reader::GetFileInfo(*file);
                ASSERT_NE(info, nullptr) << asked.c_str();
                std::set<std::string> meshes;
                for (int i = 0; i < info->Meshes.Count; ++i) {
                    meshes.insert(info->Meshes.Items[i]->Name);
                }
                EXPECT_EQ(meshes.count(look.GetSelectedHairMeshName().c_str()), 1u) << asked.c_str();
                EXPECT_EQ(meshes.count(look.GetSelectedHelmHairMeshName().c_str()), 1u) << asked.c_str();
            }
        }
    }
}

// Each style is a shape of its own: no two styles of one gender reach to within 2 cm of each
// other on every side, so that every step of the hair style arrows changes the figure.
TEST(SampleCharacterSet, EveryHairStyleOfAGenderHasAShapeOfItsOwn) {
    const std::vector<StyledHair> hairs = EveryHair();
    for (std::size_t a = 0; a < hairs.size(); ++a) {
        for (std::size_t b = a + 1; b < hairs.size(); ++b) {
            if (hairs[a].gender != hairs[b].gender) {
                continue;
            }
            const std::vector<double> one = Extents(hairs[a].file, hairs[a].mesh);
            const std::vector<double> other = Extents(hairs[b].file, hairs[b].mesh);
            double apart = 0.0;
            for (std::size_t i = 0; i < one.size(); ++i) {
                apart = std::max(apart, std::fabs(one[i] - other[i]));
            }
            EXPECT_GE(apart, 0.02) << hairs[a].gender << " styles " << hairs[a].style << " and " << hairs[b].style;
        }
    }
}

// From behind (the curling throw view, the chase cameras) a head and what it wears read round:
// near the top of each part its corners draw in towards the middle, where a box's corners stand
// at its full width.
TEST(SampleCharacterSet, HeadsHairAndCapsAreRoundNotBoxes) {
    struct Part {
        Gr2ObjectPtr file;
        std::string mesh;
    };
    std::vector<Part> parts{{SampleCharacterSet::Head('M'), "HeadShape"},
                            {SampleCharacterSet::Head('F'), "HeadShape"},
                            {SampleCharacterSet::Body('M'), "HeadGearShape"}};
    for (const StyledHair& hair : EveryHair()) {
        parts.push_back({hair.file, hair.mesh});
    }
    for (const Part& part : parts) {
        const std::vector<std::vector<double>> corners = Corners(part.file, part.mesh);
        ASSERT_FALSE(corners.empty()) << part.mesh;
        double low = 1e9, high = -1e9, halfWidth = 0.0;
        for (const std::vector<double>& corner : corners) {
            low = std::min(low, corner[1]);
            high = std::max(high, corner[1]);
            halfWidth = std::max(halfWidth, std::fabs(corner[0]));
        }
        int nearTop = 0;
        for (const std::vector<double>& corner : corners) {
            if (corner[1] > high - 0.05 * (high - low)) {
                ++nearTop;
                EXPECT_LT(std::fabs(corner[0]), 0.8 * halfWidth) << part.mesh << " at height " << corner[1];
            }
        }
        EXPECT_GT(nearTop, 0) << part.mesh;
    }
}

// Every corner of the body moves with a bone the skeleton has: it is weighted wholly to one
// entry of its mesh's bone list, and every bone of the sample skeleton but the head (whose
// mesh is a file of its own) carries a part of the body, so that each of the animations'
// tracks moves something.
TEST(SampleCharacterSet, EveryCornerOfTheBodyIsWeightedWhollyToABoneOfItsMesh) {
    for (const char gender : {'M', 'F'}) {
        const Gr2ObjectPtr body = SampleCharacterSet::Body(gender);
        for (const Gr2ObjectPtr& mesh : body->members.at("Meshes").objects) {
            const std::string& name = *mesh->members.at("Name").text;
            const std::size_t bones = mesh->members.at("BoneBindings").objects.size();
            std::set<int> carrying;
            for (const Gr2ObjectPtr& vertex :
                 mesh->members.at("PrimaryVertexData").object->members.at("Vertices").objects) {
                const std::vector<double>& weights = vertex->members.at("BoneWeights").numbers;
                const std::vector<double>& indices = vertex->members.at("BoneIndices").numbers;
                ASSERT_FALSE(weights.empty()) << gender << " " << name;
                EXPECT_EQ(weights[0], 255.0) << gender << " " << name;
                EXPECT_LT(indices[0], double(bones)) << gender << " " << name;
                carrying.insert(int(indices[0]));
            }
            if (name == "BodyShape") {
                EXPECT_EQ(carrying, (std::set<int>{0, 1, 3, 4, 5, 6})) << gender;
            }
        }
    }
}

// The trunk, the hips, the arms and the legs read round from any side: at its widest each part
// has corners all round, where a box has only its four.
TEST(SampleCharacterSet, TheBodysPartsAreRoundNotBoxes) {
    for (const char gender : {'M', 'F'}) {
        const Gr2ObjectPtr body = SampleCharacterSet::Body(gender);
        for (const Gr2ObjectPtr& mesh : body->members.at("Meshes").objects) {
            if (*mesh->members.at("Name").text != "BodyShape") {
                continue;
            }
            // Per bone, per height: the distinct places of the corners across (x and z).
            std::map<int, std::map<long, std::set<std::pair<long, long>>>> rings;
            for (const Gr2ObjectPtr& vertex :
                 mesh->members.at("PrimaryVertexData").object->members.at("Vertices").objects) {
                const std::vector<double>& at = vertex->members.at("Position").numbers;
                const int bone = int(vertex->members.at("BoneIndices").numbers[0]);
                rings[bone][std::lround(at[1] * 1000.0)].insert({std::lround(at[0] * 1000.0), std::lround(at[2] * 1000.0)});
            }
            ASSERT_EQ(rings.size(), std::size_t(6)) << gender;
            for (const auto& [bone, heights] : rings) {
                std::size_t most = 0;
                for (const auto& [height, corners] : heights) {
                    most = std::max(most, corners.size());
                }
                EXPECT_GE(most, std::size_t(8)) << gender << " bone " << bone;
            }
        }
    }
}

// The athletes wear padded clothes: every ring of the trunk, the hips, the sleeves and the legs
// between a quarter and four fifths of the part's height (its caps, gloves and boots aside) is at
// least as wide and as deep as a padded jacket's or trousers' part of a figure this tall, so
// that seen from the chase camera the figure is a person and not a figure of sticks.
TEST(SampleCharacterSet, TheTrunkSleevesAndLegsAreThickAsPaddedClothes) {
    struct Thickness {
        int bone;
        double width, depth;
    };
    constexpr Thickness LEAST[] = {{0, 0.45, 0.3}, {1, 0.34, 0.3}, {3, 0.14, 0.14}, {4, 0.14, 0.14}, {5, 0.17, 0.19}, {6, 0.17, 0.19}};
    for (const char gender : {'M', 'F'}) {
        const Gr2ObjectPtr body = SampleCharacterSet::Body(gender);
        const std::vector<std::vector<double>> corners = Corners(body, "BodyShape");
        std::vector<int> bones;
        for (const Gr2ObjectPtr& mesh : body->members.at("Meshes").objects) {
            if (*mesh->members.at("Name").text == "BodyShape") {
                for (const Gr2ObjectPtr& vertex :
                     mesh->members.at("PrimaryVertexData").object->members.at("Vertices").objects) {
                    bones.push_back(int(vertex->members.at("BoneIndices").numbers[0]));
                }
            }
        }
        ASSERT_EQ(bones.size(), corners.size()) << gender;
        for (const Thickness& least : LEAST) {
            // The part's rings by height (to the millimetre): their extents across x and z.
            std::map<long, std::pair<double, double>> acrossX, acrossZ;
            std::map<long, int> ringCorners;
            double bottom = 1e9, top = -1e9;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                if (bones[i] != least.bone) {
                    continue;
                }
                const std::vector<double>& at = corners[i];
                bottom = std::min(bottom, at[1]);
                top = std::max(top, at[1]);
                const long height = std::lround(at[1] * 1000.0);
                ++ringCorners[height];
                acrossX.try_emplace(height, 1e9, -1e9);
                acrossZ.try_emplace(height, 1e9, -1e9);
                acrossX[height] = {std::min(acrossX[height].first, at[0]), std::max(acrossX[height].second, at[0])};
                acrossZ[height] = {std::min(acrossZ[height].first, at[2]), std::max(acrossZ[height].second, at[2])};
            }
            int measured = 0;
            for (const auto& [height, across] : acrossX) {
                const double y = double(height) / 1000.0;
                // A ring, not the middle of a cap.
                if (ringCorners[height] < 8 || y < bottom + 0.25 * (top - bottom) || y > bottom + 0.8 * (top - bottom)) {
                    continue;
                }
                ++measured;
                EXPECT_GE(across.second - across.first, least.width) << gender << " bone " << least.bone << " at " << y;
                EXPECT_GE(acrossZ[height].second - acrossZ[height].first, least.depth) << gender << " bone " << least.bone << " at " << y;
            }
            EXPECT_GT(measured, 0) << gender << " bone " << least.bone;
        }
    }
}

// From the side the athletes are as deep as people in padded clothes, not slim cut-outs: the
// deepest ring of the trunk and of the hips is nearly as deep as it is broad, and the sleeves and
// the trousers above the boots are deeper than they are wide, as arms and thighs are.
TEST(SampleCharacterSet, FromTheSideTheTrunkAndLimbsAreAsDeepAsAPersonInPaddedClothes) {
    struct Profile {
        int bone;
        double above;      // only the rings above this height (the boots aside)
        double depth;      // the deepest ring's depth (z) at least
        double perWidth;   // and that ring's depth per its width (x) at least
    };
    constexpr Profile LEAST[] = {{1, 0.0, 0.5, 0.85}, {0, 0.0, 0.48, 0.85}, {3, 1.35, 0.23, 1.1},
                                 {4, 1.35, 0.23, 1.1}, {5, 0.3, 0.3, 1.15}, {6, 0.3, 0.3, 1.15}};
    for (const char gender : {'M', 'F'}) {
        std::vector<SampleCharacterSet::BodyPart> parts = SampleCharacterSet::BodyParts(gender);
        for (const Profile& least : LEAST) {
            double depth = 0.0;
            double width = 0.0;
            for (const SampleCharacterSet::BodyPart& part : parts) {
                for (const SampleCharacter::Ring& ring : part.rings) {
                    if (part.bone == least.bone && ring.y > least.above && 2.0 * ring.halfDepth > depth) {
                        depth = 2.0 * ring.halfDepth;
                        width = 2.0 * ring.halfWidth;
                    }
                }
            }
            EXPECT_GE(depth, least.depth) << gender << " bone " << least.bone;
            EXPECT_GE(depth, least.perWidth * width) << gender << " bone " << least.bone;
        }
    }
}

// Every triangle of a character's meshes has an area for its size: a sliver (a ring at a pole a
// rounding error wide) has a texture slope near infinite wherever it covers a pixel, which an
// anisotropic filter pays for with the whole footprint.
TEST(SampleCharacterSet, NoTriangleOfTheCharactersIsASliver) {
    std::vector<Gr2ObjectPtr> files{SampleCharacterSet::Head('M'), SampleCharacterSet::Head('F'),
                                    SampleCharacterSet::Body('M'), SampleCharacterSet::Body('F')};
    for (const StyledHair& hair : EveryHair()) {
        files.push_back(hair.file);
    }
    for (const Gr2ObjectPtr& file : files) {
        for (const Gr2ObjectPtr& mesh : file->members.at("Meshes").objects) {
            const std::string& name = *mesh->members.at("Name").text;
            const std::vector<std::vector<double>> corners = Corners(file, name);
            const std::vector<double>& indices =
                mesh->members.at("PrimaryTopology").object->members.at("Indices16").numbers;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const std::vector<double>& a = corners.at(std::size_t(indices[i]));
                const std::vector<double>& b = corners.at(std::size_t(indices[i + 1]));
                const std::vector<double>& c = corners.at(std::size_t(indices[i + 2]));
                double longest = 0.0;
                for (const auto& [p, q] : {std::pair{&a, &b}, std::pair{&b, &c}, std::pair{&c, &a}}) {
                    double squared = 0.0;
                    for (int axis = 0; axis < 3; ++axis) {
                        squared += ((*q)[axis] - (*p)[axis]) * ((*q)[axis] - (*p)[axis]);
                    }
                    longest = std::max(longest, squared);
                }
                const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
                const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
                const double cross = std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                                u[0] * v[1] - u[1] * v[0]);
                // Twice the area over the longest side squared: the height's share of that side.
                EXPECT_GT(cross, 0.01 * longest) << name << " triangle " << i / 3;
            }
        }
    }
}

// Gear lit brightly must still read as gear: no texel of the tubes, sleds, boards or bobs may
// clip to the pure magenta or the pure red that look like a fault of the picture.
TEST(SampleCharacterSet, NoGearColourClipsToAFaultColourUnderABrightLight) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    int gearFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(disc.Path() / "common/Characters/Textures")) {
        const std::string name = entry.path().filename().string();
        const bool gear = name.find("_Tire_") != std::string::npos || name.find("_Sledd_") != std::string::npos ||
                          name.find("_Snowboards_") != std::string::npos || name.find("_Riffle_") != std::string::npos;
        if (!gear) {
            continue;
        }
        ++gearFiles;
        const std::vector<Rgb> texels = GearTexels(entry.path());
        ASSERT_FALSE(texels.empty()) << name;
        for (const Rgb& texel : texels) {
            EXPECT_NE(Lit(texel), (Rgb{255, 0, 255})) << name;
            EXPECT_NE(Lit(texel), (Rgb{255, 0, 0})) << name;
        }
    }
    EXPECT_GT(gearFiles, 0);
}
