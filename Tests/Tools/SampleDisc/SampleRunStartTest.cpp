#include "Tools/SampleDisc/SampleRunStart.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/Math/AABB.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleLongSlope.h"
#include "Tools/SampleDisc/SampleSlopeEvents.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One object of a settings text: its class, its name and its text up to the next object.
struct SettingsObject {
    std::string type;
    std::string name;
    std::string body;
};

std::vector<SettingsObject> ObjectsOf(const std::string& text) {
    constexpr const char* CLASS = "class type: \"";
    std::vector<SettingsObject> objects;
    for (std::size_t at = text.find(CLASS); at != std::string::npos;) {
        const std::size_t typeStart = at + std::strlen(CLASS);
        const std::size_t typeEnd = text.find('"', typeStart);
        const std::size_t nameStart = text.find("] \"", typeEnd) + 3;
        const std::size_t nameEnd = text.find('"', nameStart);
        const std::size_t next = text.find(CLASS, nameEnd);
        objects.push_back({text.substr(typeStart, typeEnd - typeStart), text.substr(nameStart, nameEnd - nameStart),
                           text.substr(nameEnd, next == std::string::npos ? std::string::npos : next - nameEnd)});
        at = next;
    }
    return objects;
}

const SettingsObject* Find(const std::vector<SettingsObject>& objects, const std::string& type, const std::string& name) {
    const auto found = std::find_if(objects.begin(), objects.end(), [&](const SettingsObject& object) {
        return object.type == type && object.name == name;
    });
    return found != objects.end() ? &*found : nullptr;
}

AABB BoxOf(const GimgWriter::Mesh& mesh) {
    AABB box;
    for (const Vector3& position : mesh.positions) {
        box.AddVertex(position);
    }
    return box;
}

// The lowest and the highest snow under the corners and the middle of the box's footprint.
void SnowUnder(const AABB& box, float& lowest, float& highest) {
    const Vector3& low = box.minVertex;
    const Vector3& high = box.maxVertex;
    lowest = highest = SampleLevelModel::Height((low.x + high.x) / 2.0f, (low.z + high.z) / 2.0f);
    for (const float x : {low.x, high.x}) {
        for (const float z : {low.z, high.z}) {
            lowest = std::min(lowest, SampleLevelModel::Height(x, z));
            highest = std::max(highest, SampleLevelModel::Height(x, z));
        }
    }
}

bool Touch(const AABB& a, const AABB& b) {
    constexpr float GAP = 0.1f;
    const auto apart = [](float lowA, float highA, float lowB, float highB) {
        return lowA > highB + GAP || lowB > highA + GAP;
    };
    return !apart(a.minVertex.x, a.maxVertex.x, b.minVertex.x, b.maxVertex.x) &&
           !apart(a.minVertex.y, a.maxVertex.y, b.minVertex.y, b.maxVertex.y) &&
           !apart(a.minVertex.z, a.maxVertex.z, b.minVertex.z, b.maxVertex.z);
}

// The look of a piece: its material or the colour its vertices lean to.
enum class PieceLook { ANY, WOOD, BLUE, LIME, MAGENTA, STRAW };

bool Looks(const GimgWriter::Mesh& mesh, PieceLook look) {
    constexpr u32 WOOD_MATERIAL = 1;
    if (look == PieceLook::WOOD || look == PieceLook::ANY) {
        return look == PieceLook::ANY || mesh.batches[0].materialIndex == WOOD_MATERIAL;
    }
    float r = 0.0f, g = 0.0f, b = 0.0f;
    for (const u32 colour : mesh.colors) {
        r += static_cast<float>(colour >> 24);
        g += static_cast<float>((colour >> 16) & 0xFFu);
        b += static_cast<float>((colour >> 8) & 0xFFu);
    }
    switch (look) {
        case PieceLook::BLUE:
            return b > r && b > g;
        case PieceLook::LIME:
            return g > r && r > b;
        case PieceLook::MAGENTA:
            return r > b && b > g;
        default:
            return r > g && g > b;
    }
}

// A piece is named so, or so followed by its number.
bool Named(const std::string& name, const std::string& piece) {
    return name.rfind(piece, 0) == 0 &&
           std::all_of(name.begin() + static_cast<long>(piece.size()), name.end(), [](char c) { return std::isdigit(c); });
}

// The pieces that make each family's start area its own.
struct Expected {
    SampleRunBend::Family family;
    const char* piece;
    int count;
    PieceLook look;
};

constexpr Expected EXPECTED[] = {
    {SampleRunBend::Family::SKIS, "Hut", 1, PieceLook::WOOD},
    {SampleRunBend::Family::SKIS, "ChuteLeft", 3, PieceLook::BLUE},
    {SampleRunBend::Family::SKIS, "ChuteRight", 3, PieceLook::BLUE},
    {SampleRunBend::Family::SKIS, "ChutePost", 8, PieceLook::ANY},
    {SampleRunBend::Family::SKIS, "Banner", 1, PieceLook::BLUE},
    {SampleRunBend::Family::BOARDS, "ArchBar", 1, PieceLook::MAGENTA},
    {SampleRunBend::Family::BOARDS, "ArchPostLeft", 1, PieceLook::LIME},
    {SampleRunBend::Family::BOARDS, "ArchPostRight", 1, PieceLook::LIME},
    {SampleRunBend::Family::BOARDS, "Flag", 12, PieceLook::ANY},
    {SampleRunBend::Family::BOARDS, "Pole", 12, PieceLook::ANY},
    {SampleRunBend::Family::BOARDS, "BannerLeft", 1, PieceLook::MAGENTA},
    {SampleRunBend::Family::BOARDS, "BannerRight", 1, PieceLook::MAGENTA},
    {SampleRunBend::Family::SLEDS, "Shed", 1, PieceLook::WOOD},
    {SampleRunBend::Family::SLEDS, "Bale", 32, PieceLook::STRAW},
};

// The sleds' mirrored run opens on the sleds' own start area.
SampleRunBend::Family AreaOf(SampleRunBend::Family family) {
    return family == SampleRunBend::Family::SLEDS_MIRRORED ? SampleRunBend::Family::SLEDS : family;
}

// A start area costs a few hundred triangles on its level.
constexpr std::size_t MOST_TRIANGLES = 450;

// Each family's level holds a sector of the family's start area, which names no collision
// model and draws the area's model from the family's own file; the area holds the family's own
// pieces, in their colours, and none of the other families'.
TEST(SampleRunStart, EveryFamilysTopHoldsItsOwnStartArea) {
    for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
        const SampleRunBend& bend = SampleRunBend::Of(family);
        SCOPED_TRACE(bend.Name());
        const std::string name = SampleRunStart::PartName(bend);
        const std::vector<SettingsObject> level = ObjectsOf(SampleLongSlope::Settings(bend));
        const SettingsObject* const sector = Find(level, "Sector", name);
        ASSERT_NE(sector, nullptr);
        EXPECT_NE(sector->body.find("\"ColModelCount\" 1"), std::string::npos) << sector->body;
        const SettingsObject* const geometry = Find(level, "SectorGeometry", name + "|Geometry");
        ASSERT_NE(geometry, nullptr);
        EXPECT_NE(geometry->body.find("Geometry/" + name + ".dae"), std::string::npos);

        const SampleLevel::Part part = SampleRunStart::Part(bend);
        EXPECT_FALSE(part.collides);
        std::size_t triangles = 0;
        for (const GimgWriter::Mesh& mesh : part.model.meshes) {
            triangles += mesh.batches[0].triangles.size();
        }
        EXPECT_LE(triangles, MOST_TRIANGLES);
        for (const Expected& expected : EXPECTED) {
            int count = 0;
            for (const GimgWriter::Mesh& mesh : part.model.meshes) {
                if (Named(mesh.name, expected.piece)) {
                    ++count;
                    EXPECT_TRUE(Looks(mesh, expected.look)) << mesh.name;
                }
            }
            EXPECT_EQ(count, expected.family == AreaOf(family) ? expected.count : 0) << expected.piece;
        }
    }
}

// On the disc, every slope race's level draws its family's start area from the area's file.
TEST(SampleRunStart, EverySlopeRacesLevelOnTheDiscDrawsItsFamilysStartArea) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    EventLogic events;
    events.Init();
    int levels = 0;
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        if (event == nullptr || !SampleSlopeEvents::IsSlopeRace(event->competitionType)) {
            continue;
        }
        SCOPED_TRACE(event->level.c_str());
        std::vector<u8> bytes;
        const std::filesystem::path file = disc.Path() / "common/Levels" / event->level.c_str() / "Level/Settings/level.txt";
        ASSERT_TRUE(HostFile::ReadAll(file, bytes, error)) << error;
        const std::vector<SettingsObject> level = ObjectsOf(std::string(bytes.begin(), bytes.end()));
        const SampleLevel::Part part = SampleRunStart::Part(SampleSlopeEvents::BendOf(*event));
        for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
            const std::string name = SampleRunStart::PartName(SampleRunBend::Of(family));
            EXPECT_EQ(Find(level, "Sector", name) != nullptr, name == part.name) << name;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(disc.Path() / SampleLevel::GeometryFile(part)));
        ++levels;
    }
    EXPECT_GE(levels, 8);
}

// The sample slope's course on a family's level: its checkpoints and its walls, but none of its
// ramp, crates, boosts, painted line or crate stacks, as every race brings its own.
TEST(SampleRunStart, NoFamilysLevelKeepsTheSampleSlopesCourseProps) {
    TextSettingsWriter writer;
    SampleCourse::AddTo(writer);
    const std::vector<SettingsObject> course = ObjectsOf(writer.GetText());
    const auto kept = [](const SettingsObject& object) {
        return object.type == "CheckPointElement" || object.type == "InvisibleWall";
    };
    ASSERT_GE(std::count_if(course.begin(), course.end(), kept), 4);
    ASSERT_GE(std::count_if(course.begin(), course.end(), [&kept](const SettingsObject& object) { return !kept(object); }),
              10);
    for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
        const SampleRunBend& bend = SampleRunBend::Of(family);
        SCOPED_TRACE(bend.Name());
        const std::vector<SettingsObject> level = ObjectsOf(SampleLongSlope::Settings(bend));
        for (const SettingsObject& object : course) {
            EXPECT_EQ(Find(level, object.type, object.name) != nullptr, kept(object)) << object.type << " " << object.name;
        }
    }
}

// Every piece of every start area lies over the level's ground, reaches no deeper than the
// lowest snow under it, stands out of the snow, and either stands on the snow or is carried
// by another piece; none stands low in the rider's lane from the top down, nor between the
// fences below the start line, where the rider goes.
TEST(SampleRunStart, TheStartAreaStandsClearOfTheRiderAndOnItsGround) {
    const float startZ = SampleLevel::StartPosition().z;
    const float edge = SampleLevelModel::SIZE / 2.0f;
    for (const SampleRunBend::Family family : SampleRunBend::FAMILIES) {
        const SampleLevel::Part part = SampleRunStart::Part(SampleRunBend::Of(family));
        ASSERT_FALSE(part.model.meshes.empty());
        for (const GimgWriter::Mesh& mesh : part.model.meshes) {
            SCOPED_TRACE(part.name + " " + mesh.name);
            const AABB box = BoxOf(mesh);
            const Vector3& low = box.minVertex;
            const Vector3& high = box.maxVertex;
            EXPECT_GE(low.z, -edge);
            EXPECT_LE(std::max(-low.x, high.x), edge);
            float lowest = 0.0f;
            float highest = 0.0f;
            SnowUnder(box, lowest, highest);
            EXPECT_GE(low.y, lowest - 1e-3f);
            EXPECT_GT(high.y, highest + 0.2f);
            const bool standing = low.y <= highest;
            const bool carried = std::any_of(part.model.meshes.begin(), part.model.meshes.end(), [&](const auto& other) {
                return &other != &mesh && Touch(box, BoxOf(other));
            });
            EXPECT_TRUE(standing || carried);

            const bool withinReach = low.y < highest + SampleRunStart::HEADROOM;
            const bool inLane = low.x < SampleRunStart::LANE_HALF_WIDTH && high.x > -SampleRunStart::LANE_HALF_WIDTH;
            const bool onTheRun = low.x < SampleLongSlope::FENCE_X && high.x > -SampleLongSlope::FENCE_X &&
                                  high.z > startZ - SampleRunStart::CLEAR_BEHIND;
            EXPECT_FALSE(withinReach && (inLane || onTheRun)) << low.x << ".." << high.x << ", " << high.z;
        }
    }
}

// A drawn-only part leaves a level's collision file as it was without it.
TEST(SampleRunStart, ADrawnOnlyPartLeavesTheCollisionFileAsItWas) {
    TempFolder root;
    std::vector<SampleLevel::Part> parts = SampleLevel::Parts(SampleLevelModel::Shape{1, 2});
    std::string error;
    ASSERT_TRUE(SampleLevel::WriteCollision(root.Path(), parts, "without.colbin", error)) << error;
    parts.push_back(SampleRunStart::Part(SampleRunBend::Of(SampleRunBend::Family::SLEDS)));
    ASSERT_TRUE(SampleLevel::WriteCollision(root.Path(), parts, "with.colbin", error)) << error;
    std::vector<u8> without;
    std::vector<u8> with;
    ASSERT_TRUE(HostFile::ReadAll(root.Path() / "without.colbin", without, error)) << error;
    ASSERT_TRUE(HostFile::ReadAll(root.Path() / "with.colbin", with, error)) << error;
    EXPECT_EQ(with, without);
}

}  // namespace
