#include "Tools/SampleDisc/SampleBobsled.h"

#include "Game/World/Level.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Settings text read into a cast whose members are the named objects, as a state's cast holds
// them.
void ReadInto(const std::string& text, const std::vector<std::pair<Object*, const char*>>& members) {
    Cast cast("SampleBobsled", "", Cast::GROUP_GAMESTATE);
    for (const auto& [object, name] : members) {
        cast.AddMember(object, name, false, false);
    }
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned int>(text.size()));
    file.Seek(0, 0);
    AsciiSerializer::ParseFile(&file, &cast, nullptr);
    cast.Clear(false);
}

// Both runs lie under a sky: where no track is drawn the frame shows a pale sky, not black.
TEST(SampleBobsledLevel, EveryRunHasASkyColouredBackgroundAndTheSkyDome) {
    for (const char* name : SampleBobsled::LEVELS) {
        const std::string text = SampleBobsled::LevelSettings(name);
        EXPECT_NE(text.find("SkyDome"), std::string::npos) << name;
        Level level;
        ReadInto(text, {{&level, "Level Settings"}});
        EXPECT_GT(level.backgroundColor.blue, 0.5f) << name;
    }
}

// The triangles of a drawn model whose winding turns them away from their own corners'
// normals: the renderer draws the side of a triangle its winding faces and culls the other.
int TrianglesFacingAway(const GimgWriter::Model& model) {
    int away = 0;
    for (const GimgWriter::Mesh& mesh : model.meshes) {
        for (const GimgWriter::Batch& batch : mesh.batches) {
            for (const GimgWriter::Triangle& triangle : batch.triangles) {
                const Vector3& a = mesh.positions[triangle[0]];
                const Vector3 wound = (mesh.positions[triangle[1]] - a).CrossProduct(mesh.positions[triangle[2]] - a);
                const Vector3 normal =
                    mesh.normals[triangle[0]] + mesh.normals[triangle[1]] + mesh.normals[triangle[2]];
                away += wound.DotProduct(normal) > 0.0f ? 0 : 1;
            }
        }
    }
    return away;
}

// The channel is seen from inside: its ice, walls and decks are wound to face the sled as the
// slope's ground faces the skier. Wound the other way the near ice was culled and the frame
// showed the channel's far outside and the pale sky through it.
TEST(SampleBobsledLevel, TheDrawnChannelFacesTheSledInside) {
    const std::vector<SampleLevel::Part> slope = SampleLevel::Parts(SampleLevelModel::Shape{});
    ASSERT_FALSE(slope.empty());
    ASSERT_EQ(TrianglesFacingAway(slope.front().model), 0);
    const GimgWriter::Model channel = SampleBobsled::ChannelModel(
        SampleBobsled::CentreLine(), SampleBobsled::CHANNEL_RADIUS, SampleBobsled::WALL_ANGLE);
    ASSERT_FALSE(channel.meshes.empty());
    EXPECT_EQ(TrianglesFacingAway(channel), 0);
}

// Reads an event file's two cutscene cameras as the state's event cast holds them.
void ReadCameras(const std::filesystem::path& file, CameraElement& pre, CameraElement& post) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(HostFile::ReadAll(file, bytes, error)) << error;
    ReadInto(std::string(bytes.begin(), bytes.end()), {{&pre, "PreRaceCamera"}, {&post, "PostRaceCamera"}});
}

// The event files of the tracks, in their order.
constexpr const char* EVENT_FILES[SampleBobsled::TRACKS] = {"Bobsledding01.txt", "Bobsledding02.txt"};

// The cutscenes around a run film the sled in its channel: before the race the sled at the
// top, after it the run-out past its own track's finish, each camera a few metres off, not the
// slope's start and finish far away in the empty sky.
TEST(SampleBobsledLevel, TheCutsceneCamerasLookAtTheSledsStartAndTheFinish) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleCutscenes::Write(disc.Path(), error)) << error;
    for (int track = 0; track < SampleBobsled::TRACKS; ++track) {
        const char* const event = EVENT_FILES[track];
        CameraElement pre;
        CameraElement post;
        ReadCameras(disc.Path() / "common/Disciplines/Bobsledding" / event, pre, post);
        ASSERT_EQ(pre.lookAtSpline.GetPointCount(), 2u) << event;
        ASSERT_EQ(post.lookAtSpline.GetPointCount(), 2u) << event;
        const Vector3 start = SampleBobsled::CentreLine(track).front();
        const Vector3 finish = SampleBobsled::CentreLine(track).back();
        EXPECT_LT((pre.lookAtSpline.GetPoint(0) - start).Length(), SampleBobsled::CHANNEL_RADIUS + 1.0f) << event;
        EXPECT_LT((post.lookAtSpline.GetPoint(1) - finish).Length(), 10.0f) << event;
        for (const CameraElement* camera : {&pre, &post}) {
            const Vector3 eye = camera->spline.GetPoint(0);
            const Vector3 target = camera->lookAtSpline.GetPoint(0);
            EXPECT_LT((eye - target).Length(), 25.0f) << event;
            EXPECT_GT(eye.y, target.y) << event;
        }
    }
}

// Where the eye stands off the channel's axis: across it, above it, and how far it lies beyond
// the centre line's ends (behind the start, past the finish; the straight lines on from them).
struct OffAxis {
    float across = 0.0f;
    float above = 0.0f;
    float beforeStart = 0.0f;
    float pastEnd = 0.0f;
};

OffAxis OffTheAxis(const std::vector<Vector3>& line, const Vector3& eye) {
    OffAxis best;
    float nearest = 1e9f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Vector3 along = line[i + 1] - line[i];
        const float length = along.Length();
        along.Normalize();
        const float at = (eye - line[i]).DotProduct(along);
        const bool first = i == 0;
        const bool last = i + 2 == line.size();
        const float clamped = std::clamp(at, first ? at : 0.0f, last ? at : length);
        const Vector3 foot = line[i] + along * clamped;
        const float distance = (eye - foot).Length();
        if (distance < nearest) {
            nearest = distance;
            Vector3 side = along.CrossProduct(Vector3(0.0f, 1.0f, 0.0f));
            side.Normalize();
            best = {(eye - foot).DotProduct(side), eye.y - foot.y, std::max(0.0f, -clamped),
                    std::max(0.0f, clamped - length)};
        }
    }
    return best;
}

// The channel is drawn from inside only: the cutscenes' eyes stay over it, behind the start no
// further than it reaches, and near enough its axis that both walls, up to their tops, turn
// their inside to the eye. From off to the side the near wall was see-through.
TEST(SampleBobsledLevel, TheCutsceneEyesStayWhereTheWallsShowTheirInside) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleCutscenes::Write(disc.Path(), error)) << error;
    for (int track = 0; track < SampleBobsled::TRACKS; ++track) {
        SCOPED_TRACE(EVENT_FILES[track]);
        CameraElement pre;
        CameraElement post;
        ReadCameras(disc.Path() / "common/Disciplines/Bobsledding" / EVENT_FILES[track], pre, post);
        const std::vector<Vector3> line = SampleBobsled::CentreLine(track);
        const float r = SampleBobsled::CHANNEL_RADIUS;
        for (const CameraElement* camera : {&pre, &post}) {
            ASSERT_GE(camera->spline.GetPointCount(), 2u);
            for (unsigned int i = 0; i < camera->spline.GetPointCount(); ++i) {
                const OffAxis off = OffTheAxis(line, camera->spline.GetPoint(i));
                // A wall's corner at angle a from the bottom faces the eye when the eye lies on the
                // axis's side of the corner's tangent plane; the tops are the last to turn away.
                const float a = SampleBobsled::WALL_ANGLE;
                EXPECT_LT(std::fabs(off.across) * std::sin(a) - off.above * std::cos(a), r) << "eye " << i;
                EXPECT_GT(off.above, 0.0f) << "eye " << i;
                EXPECT_LT(off.beforeStart, SampleBobsled::LEAD_IN) << "eye " << i;
                EXPECT_LT(off.pastEnd, SampleBobsled::RUN_OUT) << "eye " << i;
            }
        }
    }
}

// The point a distance along a polyline from its first point; its last point past its end.
Vector3 AlongTheLine(const std::vector<Vector3>& line, float distance) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float length = (line[i + 1] - line[i]).Length();
        if (distance <= length) {
            return line[i] + (line[i + 1] - line[i]) * (distance / length);
        }
        distance -= length;
    }
    return line.back();
}

// The second event's track is a track of its own: both are about three kilometres long, and
// somewhere the same distance down each the two lie more than a hundred metres apart (far more
// than the few metres of a retouched curve). Its level, the channel the sled rides, lies along
// it: the second level's collision is not the first one's.
TEST(SampleBobsledLevel, TheSecondTrackIsItsOwn) {
    const std::vector<Vector3> first = SampleBobsled::CentreLine(0);
    const std::vector<Vector3> second = SampleBobsled::CentreLine(1);
    float apart = 0.0f;
    for (float distance = 0.0f; distance < 2500.0f; distance += 10.0f) {
        apart = std::max(apart, (AlongTheLine(first, distance) - AlongTheLine(second, distance)).Length());
    }
    EXPECT_GT(apart, 100.0f);
    for (const std::vector<Vector3>* line : {&first, &second}) {
        float length = 0.0f;
        for (std::size_t i = 0; i + 1 < line->size(); ++i) {
            length += ((*line)[i + 1] - (*line)[i]).Length();
        }
        EXPECT_GT(length, 2600.0f);
        EXPECT_LT(length, 3200.0f);
    }
    EXPECT_EQ(SampleBobsled::TrackOfLevel(SampleBobsled::LEVELS[1]), 1);
    EXPECT_NE(SampleBobsled::LevelSettings(SampleBobsled::LEVELS[1]).find("Bobsled2"), std::string::npos);
}

// Each event's HUD map is drawn from its own track, which the race maps the sled's place onto;
// without a map of its own the race showed the menu file's picture, the ski downhill's course.
TEST(SampleBobsledLevel, EachEventsHudMapShowsItsOwnTrack) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleBobsled::Write(disc.Path(), error)) << error;
    std::vector<std::vector<std::uint8_t>> maps;
    for (int track = 0; track < SampleBobsled::TRACKS; ++track) {
        std::vector<std::uint8_t> written;
        ASSERT_TRUE(HostFile::ReadAll(disc.Path() / SampleBobsled::MapFile(track + 1), written, error)) << error;
        std::vector<std::uint8_t> drawn;
        ASSERT_TRUE(SampleTextures::EncodeTga(SampleHudPictures::CourseMap(SampleBobsled::CentreLine(track)), 10, drawn,
                                              error))
            << error;
        EXPECT_EQ(written, drawn) << track;
        maps.push_back(written);
    }
    EXPECT_NE(maps[0], maps[1]);
}

}  // namespace
