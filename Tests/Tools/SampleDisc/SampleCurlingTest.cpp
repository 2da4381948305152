#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingFinishCameraController.h"
#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Curling/CurlingStones.h"
#include "Game/Disciplines/Curling/CurlingThrowCameraController.h"
#include "Game/Disciplines/DisciplineState.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Gr2Writer/Gr2FileWriter.h"
#include "Tools/SampleDisc/SampleCurling.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// The disc's curling settings and throw view as the discipline's cast reads them.
struct DiscSettings {
    DiscSettings() {
        Cast cast(String("Curling"), String(""), Cast::GROUP_GAMESTATE);
        cast.AddMember(&settings, "Settings", false, false);
        cast.AddMember(&throwView, "ThrowCamera", false, false);
        cast.AddMember(&finishView, "FinishCamera", false, false);
        cast.AddMember(&light, "Light", false, false);
        cast.AddMember(&projection, "Default Perspective Controller", false, false);
        const std::string text = SampleCurling::SettingsText();
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer::ParseFile(&file, &cast, nullptr);
    }

    CurlingSettings settings;
    CurlingThrowCameraController throwView;
    CurlingFinishCameraController finishView{&settings};
    // As the state makes them before its settings are read.
    Light light;
    PerspectiveController projection{DisciplineState::DEFAULT_FOV_DEGREES * Math::PI / 180.0f,
                                     DisciplineState::DEFAULT_ASPECT, DisciplineState::DEFAULT_NEAR_CLIP,
                                     DisciplineState::DEFAULT_FAR_CLIP};
};

// Where a stone thrown straight from the computer's throw origin at that speed comes to rest
// on the settings, unswept.
float RestingZ(CurlingSettings& settings, float speed) {
    CurlingStones stones;
    stones.CreateStones(&settings);
    CurlingPhysics physics(&settings);
    physics.Reset(&stones);
    CurlingStone* const stone = stones.GetStone(0);
    stone->SetPosition(Vector3(0.0f, 0.0f, 15.84f));
    stone->velocity = Vector3(0.0f, 0.0f, -speed);
    stone->physicsEnabled = true;
    for (int frame = 0; frame < 60 * 120 && !physics.AllStonesAreStandingStill(); ++frame) {
        physics.UpdateFrame(1.0f / 60.0f);
    }
    return stone->position.z;
}

TEST(SampleCurling, TheHouseLiesPastTheHogLineWithinTheComputersReach) {
    DiscSettings disc;
    CurlingSettings& s = disc.settings;
    EXPECT_EQ(s.targetPosition, Vector3(0.0f, 0.0f, -12.0f));
    EXPECT_FLOAT_EQ(s.stoneVelocityDamping, 0.9996f);
    EXPECT_NEAR(s.stopSpeed, 0.0707f, 1e-4f);
    EXPECT_LT(s.targetPosition.z + s.targetRadius, s.sweepAreaEndZ);
    EXPECT_GT(s.targetPosition.z - s.targetRadius, s.endLineZ);
    // The slowest computer throw stops short of the centre and the fastest passes it, so the
    // computer's sweeping decides; a middle one rests in the house.
    EXPECT_GT(RestingZ(s, s.minAiShootVelocity), s.targetPosition.z);
    EXPECT_LT(RestingZ(s, s.maxAiShootVelocity), s.targetPosition.z);
    const float middle = RestingZ(s, 0.5f * (s.minAiShootVelocity + s.maxAiShootVelocity));
    EXPECT_NEAR(middle, s.targetPosition.z, s.targetRadius);
    EXPECT_EQ(disc.finishView.positionOffset, Vector3(0.0f, 9.0f, 4.0f));
}

// The sample character stands this tall.
constexpr float THROWER_HEIGHT = 2.4f;

// Behind the thrower the view looks down the sheet over the thrower's head: the sight line to
// the near edge of the house clears the head at the throw origin, and the tee lies near the
// middle of the picture.
TEST(SampleCurling, TheThrowViewSeesTheHouseOverTheThrowersHead) {
    DiscSettings disc;
    const Vector3 eye = disc.throwView.position;
    const Vector3 house = disc.settings.targetPosition + Vector3(0.0f, 0.0f, disc.settings.targetRadius);
    const float throwerZ = CurlingAi::THROW_ORIGIN.z;
    ASSERT_GT(eye.z, throwerZ);
    const float share = (eye.z - throwerZ) / (eye.z - house.z);
    const float sightOverThrower = eye.y + (house.y - eye.y) * share;
    EXPECT_GT(sightOverThrower, THROWER_HEIGHT + 1.0f);
    Vector3 view = disc.throwView.lookAt - eye;
    Vector3 toTee = disc.settings.targetPosition - eye;
    view.Normalize();
    toTee.Normalize();
    EXPECT_GT(view.DotProduct(toTee), std::cos(0.1f));
}

// Vertical angle between the view's centre line and the sight line to p, seen from eye.
float AngleBelowCentre(const Vector3& eye, const Vector3& lookAt, const Vector3& p) {
    const auto pitch = [&eye](const Vector3& to) {
        const Vector3 d = to - eye;
        return std::atan2(d.y, std::hypot(d.x, d.z));
    };
    return pitch(lookAt) - pitch(p);
}

// While aiming, the throw view shows a stone on the tee as a stone, not a speck: at least six
// pixels across in a 640 x 480 picture; and the thrower's head is in the picture's lower half.
TEST(SampleCurling, TheThrowViewShowsTheStonesInTheHouseAndTheThrowersHead) {
    DiscSettings disc;
    const float fov = disc.projection.fov;
    const Vector3 eye = disc.throwView.position;
    const float focal = 240.0f / std::tan(0.5f * fov);
    const float teeDistance = (disc.settings.targetPosition - eye).Length();
    EXPECT_GE(2.0f * CurlingStone::RADIUS / teeDistance * focal, 6.0f);
    const Vector3 head(0.0f, THROWER_HEIGHT, CurlingAi::THROW_ORIGIN.z);
    const float below = AngleBelowCentre(eye, disc.throwView.lookAt, head);
    EXPECT_GT(below, 0.0f);
    EXPECT_LT(below, 0.9f * 0.5f * fov);
    // The near plane stays the discipline's own.
    EXPECT_FLOAT_EQ(disc.projection.nearClip, DisciplineState::DEFAULT_NEAR_CLIP);
}

// The hall is lit: without a light of its own the curlers are drawn black. The lamps shine
// down the sheet, on the faces the throw view sees, with an ambient that keeps shadows grey.
TEST(SampleCurling, TheHallsLightShinesDownTheSheetFromBehindTheThrowView) {
    DiscSettings disc;
    const Light& light = disc.light;
    EXPECT_TRUE(light.enabled);
    EXPECT_EQ(light.type, Light::LIGHTTYPE_DIRECTIONAL);
    EXPECT_LT(light.direction.y, -0.5f);
    EXPECT_LT(light.direction.z, 0.0f);
    for (const Color& c : {light.ambient, light.diffuse}) {
        EXPECT_GT(c.red + c.green + c.blue, 1.2f);
    }
}

TEST(SampleCurling, TheStonesAreRoundModelsInTheirSidesColours) {
    for (bool red : {true, false}) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(Gr2FileWriter(Gr2FileWriter::Options{}).Write(SampleCurling::Stone(red), bytes, error)) << error;
        Gr2MemoryReader reader(bytes.data(), bytes.size());
        std::unique_ptr<Gr2File> file = Gr2Reader::ReadEntireFileFromReader(reader);
        ASSERT_NE(file, nullptr);
        const Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(+info->Models.Count, 1);
        const Gr2Mesh* mesh = info->Models.Items[0]->MeshBindings.Items[0].Mesh;
        EXPECT_EQ(+mesh->PrimaryVertexData->Vertices.Count, 25 * 6);
        EXPECT_EQ(+mesh->PrimaryTopology->Indices16.Count, 24 * 5 * 6);
        const Gr2Texture* texture = info->Textures.Items[0];
        ASSERT_EQ(+texture->Width, 1);
        ASSERT_EQ(+texture->Height, 4);
    }
}

// Our own HUD texts in our range, and the game's judgement texts and computer names.
TEST(SampleCurling, EveryLanguageHasTheHudAndJudgementTextsOnce) {
    const std::set<int> gameIds = {40000, 40001, 40002, 40003, 71017, 71018, 71019};
    for (int language = 0; language < 5; ++language) {
        std::set<int> ids;
        for (const auto& [id, text] : SampleCurling::Texts(language)) {
            EXPECT_TRUE(ids.insert(id).second) << id;
            EXPECT_TRUE(gameIds.count(id) == 1 || (id >= 93600 && id <= 93699)) << id;
            EXPECT_FALSE(text.empty());
            if (id == SampleCurling::DISTANCE_TEXT) {
                EXPECT_NE(text.find("%distance%"), std::string::npos) << language;
            }
        }
        EXPECT_EQ(ids.size(), 9u);
    }
}

// A curling run opens in its hall: the opening shot starts high over the house, looking at
// it, and glides up the sheet to the throw view; every point of the flight is inside the hall
// (over its floor, under its lamps) and the house stays its target.
TEST(SampleCurling, TheOpeningShotFliesFromOverTheHouseToTheThrowView) {
    CameraElement opening;
    Cast cast(String("Curling01"), String(""), Cast::GROUP_GAMESTATE);
    cast.AddMember(&opening, "PreRaceCamera", false, false);
    const std::string text = SampleCutscenes::EventSettings(SampleCurling::CutsceneShots());
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    file.Seek(0, 0);
    AsciiSerializer::ParseFile(&file, &cast, nullptr);
    ASSERT_GE(opening.spline.GetPointCount(), 2u);
    ASSERT_EQ(opening.lookAtSpline.GetPointCount(), opening.spline.GetPointCount());
    DiscSettings disc;
    const Vector3 tee = disc.settings.targetPosition;
    const Vector3 first = opening.spline.GetPoint(0);
    EXPECT_LT(std::fabs(first.z - tee.z), 5.0f * disc.settings.targetRadius);
    EXPECT_GT(first.y, 5.0f);
    const Vector3 last = opening.spline.GetPoint(opening.spline.GetPointCount() - 1);
    EXPECT_NEAR((last - SampleCurling::THROW_VIEW_EYE).Length(), 0.0f, 1e-3f);
    for (unsigned int i = 0; i < opening.spline.GetPointCount(); ++i) {
        const Vector3 eye = opening.spline.GetPoint(i);
        EXPECT_LT(std::fabs(eye.x), 14.0f) << i;
        EXPECT_GT(eye.y, 1.0f) << i;
        EXPECT_LT(eye.y, 12.0f) << i;
        EXPECT_GT(eye.z, -40.0f) << i;
        EXPECT_LT(eye.z, 30.0f) << i;
        EXPECT_NEAR((opening.lookAtSpline.GetPoint(i) - tee).Length(), 0.0f, 1e-3f) << i;
    }
}

} // namespace
