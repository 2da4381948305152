#include "Tools/SampleDisc/SampleFreeStyle.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix4.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleFreeStyleTexts.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleRamp.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every text the freestyle shows by id, in each language once and worded.
TEST(SampleFreeStyle, EveryTextOfTheJumpIsInTheDatabaseOnceInEachLanguage) {
    std::vector<int> ids = {55200, 55201, 55202, 55203, 55204, 55205, 55250, 55251, 55252, 55304, 55500, 55501,
                            SampleFreeStyleTexts::NEXT_ROUND_LINE};
    for (int i = 0; i < 12; ++i) {
        ids.push_back(55000 + i);
        ids.push_back(55100 + i);
    }
    std::map<int, std::set<std::string>> wordings;
    for (int language = 0; language < 5; ++language) {
        std::map<int, std::vector<std::string>> texts;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            texts[id].push_back(text);
        }
        for (const int id : ids) {
            ASSERT_EQ(texts[id].size(), 1u) << "language " << language << " id " << id;
            EXPECT_FALSE(texts[id].front().empty()) << "language " << language << " id " << id;
            wordings[id].insert(texts[id].front());
        }
        // The waiting menu's line names the button and what it starts.
        const std::string& line = texts[SampleFreeStyleTexts::NEXT_ROUND_LINE].front();
        EXPECT_NE(line.find("%abutton%"), std::string::npos) << language;
        EXPECT_NE(line.find("%next%"), std::string::npos) << language;
    }
    for (const int id : {55200, 55500, 55501, 55251}) {
        EXPECT_EQ(wordings[id].size(), 5u) << id;
    }
}

// The discipline cast's tuning, read as the freestyle state reads it: the disc's own points,
// without a report.
void ExpectTuning(CompetitionType competition) {
    const std::string file = SampleFreeStyle::CastFile(competition);
    const String path = String::Create("<CP>\\%s", file.substr(std::string("common/").size()).c_str());
    CastManager* const casts = CastManager::Instance();
    Cast* const cast = casts->CreateCast("FreeStyleTuning", path, Cast::GROUP_GAMESTATE);
    FreeStyleSettings settings;
    cast->AddMember(&settings, "Settings", false, false);
    const int warnings = Debug::Instance()->GetWarningCount();
    ASSERT_TRUE(casts->SettingsExist(path.c_str())) << path.c_str();
    casts->LoadSettings(cast, path.c_str());
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
    for (const FreeStyleSettings::TrickInfo& trick : settings.tricks) {
        EXPECT_FLOAT_EQ(trick.trickPoints, SampleFreeStyle::TRICK_POINTS);
    }
    for (const FreeStyleSettings::PoseInfo& pose : settings.poses) {
        EXPECT_FLOAT_EQ(pose.pointsPerUnit, SampleFreeStyle::POSE_POINTS_PER_TICK);
        EXPECT_FLOAT_EQ(pose.tick, 0.01f);
    }
    casts->DestroyCast("FreeStyleTuning", true, true);
}

// The in-run and the landing are clear: no ramp, crate, pickup, gate, wall or race line of the
// slope races stands in them.
void ExpectNoRaceCourse(const std::filesystem::path& level) {
    std::ifstream file(level);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty()) << level;
    EXPECT_NE(text.find("class type: \"Sector\""), std::string::npos) << "the slope itself";
    for (const char* element : {"Prop", "Obstacle", "BoostPickup", "CheckPointElement", "CourseMarker",
                                "JumpTriggerArea", "InvisibleWall"}) {
        EXPECT_EQ(text.find(std::string("class type: \"") + element + "\""), std::string::npos) << element;
    }
}

// The written disc in the test's folder, read through the file system as the game reads it.
::testing::AssertionResult FreeStyleOpenDisc(const FileTestDisc& disc) {
    std::string error;
    if (!WrittenSampleDisc::CopyTo(disc.Root(), error)) {
        return ::testing::AssertionFailure() << error;
    }
    FileSystem::Instance()->Init();
    FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    return ::testing::AssertionSuccess();
}

// The freestyle events of the event table.
std::vector<const DisciplineEvent*> FreeStyleEventsOf(EventLogic& events) {
    events.Init();
    std::vector<const DisciplineEvent*> found;
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        if (event != nullptr && SampleFreeStyle::IsFreeStyle(event->competitionType)) {
            found.push_back(event);
        }
    }
    return found;
}

// Each freestyle event of the table has its settings with both lights and a level under its
// name; each discipline its cast file with the tuning.
TEST(SampleFreeStyle, BothCompetitionsHaveTheirEventLevelAndCast) {
    FileTestDisc disc;
    ASSERT_TRUE(FreeStyleOpenDisc(disc));
    EventLogic events;
    std::set<CompetitionType> seen;
    for (const DisciplineEvent* const event : FreeStyleEventsOf(events)) {
        seen.insert(event->competitionType);
        const String name = EventLogic::GetShortName(*event);
        const String path = String::Create("<CP>\\Disciplines\\%s\\%s.txt",
                                           DisciplineEvent::StringFromDiscipline(event->disciplineType), name.c_str());
        CastManager* const casts = CastManager::Instance();
        Cast* const cast = casts->CreateCast(name, path, Cast::GROUP_GAMESTATE);
        Light light;
        Light light2;
        cast->AddMember(&light, "Light", false, false);
        cast->AddMember(&light2, "Light2", false, false);
        ASSERT_TRUE(casts->SettingsExist(path.c_str())) << path.c_str();
        casts->LoadSettings(cast, path.c_str());
        EXPECT_TRUE(light.enabled) << name.c_str();
        EXPECT_TRUE(light2.enabled) << name.c_str();
        EXPECT_GT(light.direction.Length(), 0.5f);
        EXPECT_LT(light2.direction.DotProduct(light.direction), 0.0f) << "the fill light faces the sun";
        casts->DestroyCast(name, true, true);
        const std::filesystem::path level = disc.Root() / "common/Levels" / event->level.c_str() / "Level/Settings/level.txt";
        EXPECT_TRUE(std::filesystem::exists(level)) << event->level.c_str();
        ExpectNoRaceCourse(level);
        ExpectTuning(event->competitionType);
    }
    EXPECT_EQ(seen, (std::set<CompetitionType>{SKIING_FREESTYLE, SNOWBOARDING_FREESTYLE}));
    EXPECT_TRUE(std::filesystem::exists(disc.Root() / "common/Menu/Screens/AButtonMenu.xml"));
    FileSystem::Instance()->Exit();
}

// The kicker's placement as the event file gives it: the 16 numbers of its "matrix" (row
// vectors, the translation last); false when the file has none.
bool FreeStylePreRunKicker(const std::string& text, Matrix4& placement) {
    const std::size_t section = text.find("[SkiingRamp] \"FreeStyleKicker\"");
    const std::size_t key = section == std::string::npos ? section : text.find("\"matrix\"", section);
    if (key == std::string::npos) {
        return false;
    }
    std::istringstream numbers(text.substr(key + std::string("\"matrix\"").size()));
    for (float& entry : placement.entry) {
        if (!(numbers >> entry)) {
            return false;
        }
    }
    return true;
}

// How far a point of the kicker's own frame lies outside the box around its wedge (0 inside).
float FreeStylePreRunOutside(const Vector3& local) {
    const auto beyond = [](float value, float low, float high) { return std::max({low - value, value - high, 0.0f}); };
    const float x = beyond(local.x, -SampleRamp::WIDTH / 2.0f, SampleRamp::WIDTH / 2.0f);
    const float y = beyond(local.y, -SampleRamp::SKIRT, SampleRamp::LIP_HEIGHT);
    const float z = beyond(local.z, -SampleRamp::LENGTH / 2.0f, SampleRamp::LENGTH / 2.0f);
    return std::sqrt(x * x + y * y + z * z);
}

// The cutscene cameras' near clip (the camera element's default projection).
constexpr float FREE_STYLE_NEAR_CLIP = 2.0f;

// A cutscene camera of each freestyle event as the game loads it from the event's file, with
// the kicker's placement there; the check runs on each.
template <typename Check>
void ForEachFreeStyleCamera(const char* member, Check check) {
    FileTestDisc disc;
    ASSERT_TRUE(FreeStyleOpenDisc(disc));
    EventLogic events;
    const std::vector<const DisciplineEvent*> freeStyle = FreeStyleEventsOf(events);
    EXPECT_EQ(freeStyle.size(), 2u);
    for (const DisciplineEvent* const event : freeStyle) {
        const String name = EventLogic::GetShortName(*event);
        SCOPED_TRACE(name.c_str());
        const char* const discipline = DisciplineEvent::StringFromDiscipline(event->disciplineType);
        std::ifstream file(disc.Root() / "common/Disciplines" / discipline / (std::string(name.c_str()) + ".txt"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Matrix4 kicker;
        ASSERT_TRUE(FreeStylePreRunKicker(text, kicker));
        const String path = String::Create("<CP>\\Disciplines\\%s\\%s.txt", discipline, name.c_str());
        CastManager* const casts = CastManager::Instance();
        Cast* const cast = casts->CreateCast(name, path, Cast::GROUP_GAMESTATE);
        CameraElement camera;
        cast->AddMember(&camera, member, false, false);
        casts->LoadSettings(cast, path.c_str());
        casts->DestroyCast(name, true, true);
        ASSERT_GE(camera.spline.GetPointCount(), 2u);
        ASSERT_GE(camera.lookAtSpline.GetPointCount(), 2u);
        check(camera, kicker.Inverse());
    }
    FileSystem::Instance()->Exit();
}

// The camera's glide keeps outside every solid, above the snow, clear of the kicker and of the
// riders standing where it films, each by more than the near clip, and looks down the course
// between the two places along it all the way.
void ExpectGlideOutsideLookingAlong(const CameraElement& camera, const Matrix4& intoKicker,
                                    const std::vector<Vector3>& riders, float fromZ, float toZ) {
    constexpr int SAMPLES = 64;
    for (int sample = 0; sample <= SAMPLES; ++sample) {
        const float s = static_cast<float>(sample) / SAMPLES;
        const Vector3 eye = camera.spline.GetPosition(s);
        const Vector3 target = camera.lookAtSpline.GetPosition(s);
        EXPECT_GT(eye.y - SampleLevelModel::Height(eye.x, eye.z), FREE_STYLE_NEAR_CLIP) << "above the snow at " << s;
        EXPECT_GT(FreeStylePreRunOutside(intoKicker * eye), FREE_STYLE_NEAR_CLIP) << "clear of the kicker at " << s;
        for (const Vector3& rider : riders) {
            EXPECT_GT((eye - rider).Length(), FREE_STYLE_NEAR_CLIP) << "clear of the rider at " << s;
        }
        EXPECT_LE(std::fabs(target.x), SampleRamp::WIDTH) << "looking at the course at " << s;
        EXPECT_GE(target.z, fromZ - 1.0f) << "looking at the course at " << s;
        EXPECT_LE(target.z, toZ + 1.0f) << "looking at the course at " << s;
    }
}

// A rider standing on the course at that distance down it.
Vector3 FreeStyleRiderAt(float z) {
    return Vector3(0.0f, SampleLevelModel::Height(0.0f, z) + 1.0f, z);
}

// Before the jumps the camera glides outside every solid: above the snow, clear of the kicker
// and of the rider waiting at the top of the in-run, each by more than the camera's near clip,
// and it looks at the in-run or the kicker all the way. It used to look at the slope race's
// start, 40 m uphill of the in-run, at empty snow.
TEST(SampleFreeStyle, ThePreRunCameraGlidesOutsideTheKickerAndLooksAtTheInRun) {
    ForEachFreeStyleCamera("PreRaceCamera", [](const CameraElement& camera, const Matrix4& intoKicker) {
        ExpectGlideOutsideLookingAlong(camera, intoKicker, {FreeStyleRiderAt(SampleFreeStyle::IN_RUN_START_Z)},
                                       SampleFreeStyle::IN_RUN_START_Z, SampleFreeStyle::KICKER_LIP_Z);
    });
}

// The pre-run glide opens far from every solid of the level: the kicker and the huts and flag
// posts standing on the slope lie more than this far from its first eye, so that none of them
// fills the opening picture. It opened 12 m from the kicker, whose planks filled the picture.
constexpr float FREE_STYLE_OPENING_CLEARANCE = 15.0f;

TEST(SampleFreeStyle, ThePreRunCameraOpensFarFromEveryProp) {
    std::vector<GimgWriter::Material> materials;
    std::vector<GimgWriter::Model> models;
    SampleLevelModel::Describe(SampleLevelModel::Shape{}, materials, models);
    ASSERT_EQ(models.size(), 2u);
    ForEachFreeStyleCamera("PreRaceCamera", [&models](const CameraElement& camera, const Matrix4& intoKicker) {
        const Vector3 eye = camera.spline.GetPosition(0.0f);
        EXPECT_GT(FreeStylePreRunOutside(intoKicker * eye), FREE_STYLE_OPENING_CLEARANCE) << "the kicker";
        for (const GimgWriter::Mesh& prop : models[1].meshes) {
            float nearest = 1e9f;
            for (const Vector3& corner : prop.positions) {
                nearest = std::min(nearest, (corner - eye).Length());
            }
            EXPECT_GT(nearest, FREE_STYLE_OPENING_CLEARANCE) << prop.name;
        }
    });
}

// After the jumps the rider stands where its last jump ended: fallen past the lip, or run out
// below a short or a long air. The camera glides outside every solid, clear of the rider at each
// of those places, looks at the landing between them all the way, and none of them lies further
// off than twice the landing's length (where the picture holds each of them is the HUD
// placement's test). The slope race's shots it used looked at the race's finish from beyond the
// landing, with a fallen rider a speck 30 m off; a glide along the landing that looked at each
// place in turn left the others off the picture.
TEST(SampleFreeStyle, ThePostRunCameraGlidesOutsideTheKickerAndLooksAtTheRiderOnTheLanding) {
    ForEachFreeStyleCamera("PostRaceCamera", [](const CameraElement& camera, const Matrix4& intoKicker) {
        const float stops[] = {SampleFreeStyle::KICKER_LIP_Z + SampleFreeStyle::RUN_OUT,
                               SampleFreeStyle::SHORT_LANDING_Z + SampleFreeStyle::RUN_OUT,
                               SampleFreeStyle::LONG_LANDING_Z + SampleFreeStyle::RUN_OUT};
        std::vector<Vector3> riders;
        for (const float z : stops) {
            riders.push_back(FreeStyleRiderAt(z));
        }
        ExpectGlideOutsideLookingAlong(camera, intoKicker, riders, stops[0], stops[2]);
        const float near = 2.0f * (stops[2] - stops[0]);
        constexpr int SAMPLES = 64;
        for (const Vector3& rider : riders) {
            for (int sample = 0; sample <= SAMPLES; ++sample) {
                const float s = static_cast<float>(sample) / SAMPLES;
                EXPECT_LT((rider - camera.spline.GetPosition(s)).Length(), near) << "the rider at " << rider.z << " at " << s;
            }
        }
    });
}

}  // namespace
