#include "Tools/SampleDisc/SampleCourse.h"

#include "Game/GameElements/BoostPickup.h"
#include "Game/GameElements/CheckPointElement.h"
#include "Game/GameElements/CourseElements.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/JumpTriggerArea.h"
#include "Game/GameElements/Obstacle.h"
#include "Library/GameElements/EditableSpline.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleSectionText.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/Texture/TgaWriter.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// An area across the whole course at z, this deep along it.
template <typename T>
void AddGate(TextSettingsWriter& writer, T& area, const char* name, float z, float depth) {
    area.SetName(name);
    area.collisionMinVertex = Vector3(-SampleCourse::COURSE_HALF_WIDTH, -1.0f, -depth / 2.0f);
    area.collisionMaxVertex = Vector3(SampleCourse::COURSE_HALF_WIDTH, 4.0f, depth / 2.0f);
    area.SetPosition(SampleCourse::OnSlope(0.0f, z));
    writer.AddObject(&area, true);
}

// The checkpoints lie across the long runs' top, where they still run straight down, below the
// ramp and the boost, where a rider is well under way: the first one comes after the start word
// has gone, so that the split never flashes over the count (a checkpoint on the start line
// flashed one while the rider was still pushing off). A split is fast for a rider who took the
// power start and kept to the racing line (the whole-run weave passes at 3.5, 4.7 and 5.7 s) and
// slow for one who lost more than a second on that (one without the power start passes at 6.0,
// 7.2 and 9.9 s). They lie below the sample slope's own short course.
void CourseAddCheckpoints(TextSettingsWriter& writer) {
    int number = 1;
    for (const SampleCourse::Checkpoint& c : SampleCourse::CHECKPOINTS) {
        CheckPointElement checkpoint;
        checkpoint.goodTime = c.goodTime;
        checkpoint.badTime = c.badTime;
        AddGate(writer, checkpoint, ("Checkpoint" + std::to_string(number++)).c_str(), c.z, 2.0f);
    }
}

void AddJump(TextSettingsWriter& writer) {
    JumpTriggerArea jump;
    jump.passiveJumpThreshold = 0.05f;
    AddGate(writer, jump, "Jump1", 0.0f, 4.0f);
    Prop ramp;
    // Sunk 0.7 m of its 2 m into the snow: a step at the jump, lower than a crate standing there.
    SampleCourse::PlaceProp(ramp, "Ramp1", SampleCourse::OnSlope(0.0f, -3.0f, 0.3f), 2.0f);
    writer.AddObject(&ramp, true);
}

void AddObstacles(TextSettingsWriter& writer) {
    const Vector3 places[] = {SampleCourse::Standing(-6.0f, -30.0f, 1.0f), SampleCourse::Standing(7.0f, -5.0f, 1.0f), SampleCourse::Standing(-4.0f, 32.0f, 1.0f)};
    int number = 1;
    for (const Vector3& at : places) {
        Obstacle crate;
        SampleCourse::PlaceProp(crate, ("Crate" + std::to_string(number++)).c_str(), at, 1.0f);
        crate.radius = 0.7f;
        crate.height = 0.5f;
        crate.blobShadowTexture = "";
        writer.AddObject(&crate, true);
    }
}

void AddRaceLine(TextSettingsWriter& writer) {
    CourseMarker line;
    line.SetName("RaceLine");
    line.textureFile = SampleCourse::RACE_LINE_TEXTURE;
    line.breadth = 0.3f;
    EditableSpline& spline = *line.GetSpline();
    spline.Clear();
    const std::vector<Vector3> points = SampleCourse::RaceLine();
    for (unsigned int i = 0; i < points.size(); ++i) {
        spline.InsertNode(static_cast<int>(i) - 1);
        spline.SetPoint(i, points[i]);
    }
    writer.AddObject(&line, true);
}

void AddPickups(TextSettingsWriter& writer) {
    const Vector3 places[] = {SampleCourse::OnSlope(3.0f, -40.0f, 1.5f), SampleCourse::OnSlope(-5.0f, 5.0f, 1.5f), SampleCourse::OnSlope(2.0f, 40.0f, 1.5f)};
    int number = 1;
    for (const Vector3& at : places) {
        BoostPickup pickup;
        SampleCourse::PlaceBoost(pickup, ("Boost" + std::to_string(number++)).c_str(), at, 0.8f);
        writer.AddObject(&pickup, true);
    }
}

void AddScenery(TextSettingsWriter& writer) {
    const float scale = 1.5f;
    const Vector3 places[] = {SampleCourse::Standing(-20.0f, -35.0f, scale), SampleCourse::Standing(22.0f, -10.0f, scale),
                              SampleCourse::Standing(-24.0f, 15.0f, scale), SampleCourse::Standing(20.0f, 38.0f, scale)};
    int number = 1;
    for (const Vector3& at : places) {
        Prop crate;
        SampleCourse::PlaceProp(crate, ("Stack" + std::to_string(number++)).c_str(), at, scale);
        crate.lowModelName = SampleCourse::CRATE_MODEL;
        crate.enableLod = true;
        crate.lodDistance = 40.0f;
        writer.AddObject(&crate, true);
    }
}

// White rings on clear ground, one per frame, widening from frame to frame.
std::vector<std::uint8_t> RingPixels() {
    const int size = SampleCourse::RING_FRAME_SIZE;
    const int width = size * SampleCourse::RING_FRAMES;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < width; ++x) {
            const int frame = x / size;
            const float dx = static_cast<float>(x % size) + 0.5f - size / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - size / 2.0f;
            const float radius = std::sqrt(dx * dx + dy * dy);
            const float ring = size * (0.2f + 0.07f * static_cast<float>(frame));
            const bool on = std::fabs(radius - ring) < 2.5f;
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(on ? 255 : 0)});
        }
    }
    return rgba;
}

} // namespace

Vector3 SampleCourse::OnSlope(float x, float z, float above) {
    return Vector3(x, SampleLevelModel::Height(x, z) + above, z);
}

// The crate model is a unit cube round its origin, so a prop's position is its centre and its
// collision box lies round it, as an obstacle's cylinder does.
void SampleCourse::PlaceProp(Prop& prop, const char* name, const Vector3& at, float scale) {
    prop.SetName(name);
    prop.modelName = CRATE_MODEL;
    prop.scale = scale;
    prop.collisionMinVertex = Vector3(-0.5f * scale, -0.5f * scale, -0.5f * scale);
    prop.collisionMaxVertex = Vector3(0.5f * scale, 0.5f * scale, 0.5f * scale);
    prop.SetPosition(at);
}

// It settles into the snow by the slope's rise under its downhill half, so that no edge of it
// floats.
void SampleCourse::PlaceBoost(BoostPickup& pickup, const char* name, const Vector3& at, float scale) {
    PlaceProp(pickup, name, at, scale);
    pickup.modelName = BOOST_RING_MODEL;
    pickup.glowModelFile = GLOW_MODEL;
    // A small flash round a small pickup.
    pickup.decalMinSize = 0.6f;
    pickup.decalMaxSize = 1.2f;
}

Vector3 SampleCourse::Standing(float x, float z, float scale) {
    return OnSlope(x, z, (0.5f - SLOPE_SETTLE) * scale);
}

void SampleCourse::AddWalls(TextSettingsWriter& writer, float halfWidth, float startZ, float endZ,
                            const char* leftName, const char* rightName) {
    for (float side : {-1.0f, 1.0f}) {
        InvisibleWall wall;
        wall.SetName(side < 0.0f ? leftName : rightName);
        // The same order of corners on both sides: the right wall turns its faces round so
        // that both face the course.
        wall.isReversedWinding = side > 0.0f;
        const float inner = side * halfWidth;
        const float outer = side * (halfWidth + 1.0f);
        wall.wayPoints = {OnSlope(inner, startZ), OnSlope(inner, endZ), OnSlope(outer, endZ), OnSlope(outer, startZ)};
        wall.ComputeBoundingVolumes();
        writer.AddObject(&wall, true);
    }
}

std::vector<Vector3> SampleCourse::RaceLine() {
    const float zs[] = {COURSE_START_Z, -20.0f, 10.0f, COURSE_END_Z};
    const float xs[] = {0.0f, 4.0f, -4.0f, 0.0f};
    std::vector<Vector3> points;
    for (unsigned int i = 0; i < 4; ++i) {
        points.push_back(OnSlope(xs[i], zs[i]));
    }
    return points;
}

bool SampleCourse::WriteTextures(const std::filesystem::path& root, std::string& error) {
    std::vector<std::uint8_t> bytes;
    const std::filesystem::path file = root / RING_TEXTURE_FILE;
    return TgaWriter::Write(RingPixels(), RING_FRAME_SIZE * RING_FRAMES, RING_FRAME_SIZE, TgaWriter::Options{}, bytes,
                            error) &&
           HostFile::Write(file, bytes, error);
}

void SampleCourse::AddTo(TextSettingsWriter& writer) {
    AddCheckpointsAndWalls(writer);
    AddJump(writer);
    AddObstacles(writer);
    AddRaceLine(writer);
    AddPickups(writer);
    AddScenery(writer);
}

void SampleCourse::AddCheckpointsAndWalls(TextSettingsWriter& writer) {
    CourseElements::Register();
    CourseAddCheckpoints(writer);
    AddWalls(writer, COURSE_HALF_WIDTH, COURSE_START_Z, COURSE_END_Z, "LeftWall", "RightWall");
}

void SampleCourse::DressBoostRings(std::string& text) {
    // A pale flash that turns gold and fades away, never a dark ring.
    constexpr float RING_COLOURS[4][4] = {
        {1.0f, 1.0f, 0.8f, 0.0f}, {1.0f, 0.9f, 0.4f, 1.0f}, {1.0f, 0.75f, 0.2f, 0.8f}, {1.0f, 0.6f, 0.1f, 0.0f}};
    const std::string section = "[Decal] \"";
    for (std::size_t at = text.find(section); at != std::string::npos; at = text.find(section, at + 1)) {
        const std::size_t nameStart = at + section.size();
        const std::size_t nameEnd = text.find('"', nameStart);
        if (nameEnd == std::string::npos) {
            return;
        }
        const std::string name = text.substr(nameStart, nameEnd - nameStart);
        for (int c = 0; c < 4; ++c) {
            const float* const colour = RING_COLOURS[c];
            SampleSectionText::Set(text, "Decal", name, "Color " + std::to_string(c + 1),
                                   SampleSectionText::Quad(colour[0], colour[1], colour[2], colour[3]));
        }
    }
}
