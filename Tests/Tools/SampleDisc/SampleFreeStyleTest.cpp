#include "Tools/SampleDisc/SampleFreeStyle.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleFreeStyleTexts.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// Each freestyle event of the table has its settings with both lights and a level under its
// name; each discipline its cast file with the tuning.
TEST(SampleFreeStyle, BothCompetitionsHaveTheirEventLevelAndCast) {
    FileTestDisc disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    FileSystem::Instance()->Init();
    FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    EventLogic events;
    events.Init();
    std::set<CompetitionType> seen;
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        if (event == nullptr || !SampleFreeStyle::IsFreeStyle(event->competitionType)) {
            continue;
        }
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

}  // namespace
