#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingGate.h"
#include "Game/Disciplines/Skiing/SkiingRamp.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Debug/Debug.h"
#include "Tests/Game/GameElements/CourseElementTestSupport.h"

#include <memory>
#include <string>

namespace {

using GS = SkiingCourse::GateState;

// Gates 10 units wide, every 20 units down the slope (towards -z) from z = 0; a gate's line
// runs across x = -5 ... 5 and its penalty line 3 units below it.
void LayGates(SkiingCourse& course, int count) {
    course.gateCount = count;
    course.DestroyGates();
    course.CreateGates();
    for (int i = 0; i < count; ++i) {
        course.SetSubPosition(Vector3(0.0f, 0.0f, -20.0f * static_cast<float>(i)), static_cast<unsigned int>(i));
    }
}

// The rider's move from z to z - 1 at the given x, through one gate's zone.
GS Move(SkiingCourse& course, float x, float fromZ) {
    GS event = GS::GS_FAILED;
    course.UpdatePlayerMovement(Vector3(x, 0.0f, fromZ), Vector3(x, 0.0f, fromZ - 1.0f), event);
    return event;
}

class SkiingCourseTest : public ElementTestBase {};

TEST_F(SkiingCourseTest, AGateIsReportedAtItsPenaltyLineAsItsLineWasPassed) {
    SkiingCourse course;
    LayGates(course, 3);
    // Between the poles: judged at the gate line, reported at the penalty line.
    EXPECT_EQ(Move(course, 0.0f, 0.5f), GS::GS_NONE);
    EXPECT_EQ(course.GetGateState(0), GS::GS_SUCCEEDED);
    EXPECT_EQ(Move(course, 0.0f, -2.5f), GS::GS_SUCCEEDED);
    EXPECT_EQ(course.GetCurrentGate(), 1);
    EXPECT_FLOAT_EQ(course.markerFadeTime, 1.0f);
    // Outside the poles: failed, two seconds once reported.
    EXPECT_EQ(Move(course, 8.0f, -19.5f), GS::GS_NONE);
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 0.0f);
    EXPECT_EQ(Move(course, 8.0f, -22.5f), GS::GS_FAILED);
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 2.0f);
    EXPECT_FALSE(course.IsFinished());
    // The last gate is reported at its gate line and ends the course.
    EXPECT_EQ(Move(course, 0.0f, -39.5f), GS::GS_SUCCEEDED);
    EXPECT_TRUE(course.IsFinished());
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 2.0f);
}

TEST_F(SkiingCourseTest, ARiderWhoNeverCrossedTheGateLineIsReportedUnjudgedWithoutPenalty) {
    SkiingCourse course;
    LayGates(course, 2);
    // A start between the gate line and the penalty line: only the penalty line is crossed.
    GS event = GS::GS_FAILED;
    course.UpdatePlayerMovement(Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 0.0f, -2.5f), event);
    EXPECT_EQ(event, GS::GS_NONE);
    EXPECT_EQ(course.GetCurrentGate(), 0);
    EXPECT_EQ(Move(course, 0.0f, -2.5f), GS::GS_NONE);
    EXPECT_EQ(course.GetCurrentGate(), 1);
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 0.0f);
    // The last gate, outside its poles: reported at its gate line.
    EXPECT_EQ(Move(course, 9.0f, -19.5f), GS::GS_FAILED);
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 2.0f);
    course.ResetCourse();
    EXPECT_EQ(course.GetCurrentGate(), 0);
    EXPECT_EQ(course.GetCurrentPenaltyGate(), 0);
    EXPECT_EQ(course.GetGateState(1), GS::GS_NONE);
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 0.0f);
}

TEST_F(SkiingCourseTest, TheLastCrossingOfAGateLineBeforeItsPenaltyLineCounts) {
    SkiingCourse course;
    LayGates(course, 2);
    GS event = GS::GS_FAILED;
    EXPECT_EQ(Move(course, 8.0f, 0.5f), GS::GS_NONE);
    EXPECT_EQ(course.GetGateState(0), GS::GS_FAILED);
    // Back up through the poles, and down again.
    course.UpdatePlayerMovement(Vector3(0.0f, 0.0f, -0.5f), Vector3(0.0f, 0.0f, 0.5f), event);
    EXPECT_EQ(Move(course, 0.0f, 0.5f), GS::GS_NONE);
    EXPECT_EQ(Move(course, 0.0f, -2.5f), GS::GS_SUCCEEDED);
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 0.0f);
}

TEST_F(SkiingCourseTest, ThePenaltyPerGateComesFromTheSettings) {
    SkiingCourse course;
    LayGates(course, 2);
    course.penaltyTimePerGate = 5;
    Move(course, 8.0f, 0.5f);
    Move(course, 8.0f, -2.5f);
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 5.0f);
}

std::string CourseBlock(const std::string& keys) {
    return LevelSettingsCast::Block(SkiingCourse::CLASS_NAME, "Gates", keys);
}

TEST_F(SkiingCourseTest, ACourseReadWithoutGatesIsFinishedAtOnce) {
    SkiingCourse course;
    course.SetName("Gates");
    ReadSettings(course, CourseBlock("\"GateCount\" 0\n"));
    EXPECT_EQ(course.GetGateCount(), 0);
    EXPECT_TRUE(course.gates.empty());
    EXPECT_TRUE(course.gateStates.empty());
    EXPECT_TRUE(course.IsFinished());
    GS event = GS::GS_FAILED;
    course.UpdatePlayerMovement(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, -1.0f), event);
    EXPECT_EQ(event, GS::GS_NONE);
    EXPECT_FLOAT_EQ(course.CalcPenaltyTime(), 0.0f);
}

// The gates kept in place of a count the reader refuses are not the file's course: the course
// says so, for the race to refuse it, and the report names the file. A sound count read again
// mends it.
TEST_F(SkiingCourseTest, AGateCountOutsideItsRangeIsReportedWithItsFileAndRefusesTheCourse) {
    for (const char* count : {"-3", "100000", "2000000000"}) {
        SCOPED_TRACE(count);
        SkiingCourse course;
        course.SetName("Gates");
        const int warnings = Debug::Instance()->GetWarningCount();
        const std::string reports =
            ReadSettingsReported(course, CourseBlock(std::string("\"GateCount\" ") + count + "\n"), "SkiSlalom01.txt");
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
        EXPECT_NE(reports.find("SkiSlalom01.txt"), std::string::npos) << reports;
        EXPECT_TRUE(course.IsGateCountRefused());
        EXPECT_EQ(course.GetGateCount(), 1);
        EXPECT_EQ(course.gates.size(), 1u);
        EXPECT_EQ(course.gateStates.size(), 1u);

        ReadSettings(course, CourseBlock("\"GateCount\" 2\n"));
        EXPECT_FALSE(course.IsGateCountRefused());
        EXPECT_EQ(course.GetGateCount(), 2);
    }
}

TEST_F(SkiingCourseTest, WrittenGatesReadBackAndGatesWithoutModelsTakeTheDefaultsByParity) {
    SkiingCourse written;
    written.SetName("Gates");
    LayGates(written, 3);
    written.GetGate(2)->modelName = "<CP>/Props/meshes/own_gate.gr2";
    written.GetGate(1)->size = 7.0f;
    written.penaltyTimePerGate = 4;
    written.invertMarkerColors = true;
    const std::string text = WriteSettings(written);

    SkiingCourse read;
    read.SetName("Gates");
    ReadSettings(read, "OBJECT START\nclass type: \"SkiingCourse\"\n" + text);
    ASSERT_EQ(read.GetGateCount(), 3);
    ASSERT_EQ(read.gateStates.size(), 3u);
    EXPECT_STREQ(read.GetGate(0)->modelName.c_str(), read.defaultModelName1.c_str());
    EXPECT_STREQ(read.GetGate(1)->modelName.c_str(), read.defaultModelName2.c_str());
    EXPECT_STREQ(read.GetGate(2)->modelName.c_str(), "<CP>/Props/meshes/own_gate.gr2");
    EXPECT_FLOAT_EQ(read.GetGate(1)->size, 7.0f);
    EXPECT_TRUE(NearVector(read.GetGatePosition(2), Vector3(0.0f, 0.0f, -40.0f)));
    EXPECT_EQ(read.penaltyTimePerGate, 4);
    EXPECT_TRUE(read.invertMarkerColors);
}

TEST_F(SkiingCourseTest, DeletingOrInsertingAGateKeepsOneStatePerGate) {
    SkiingCourse course;
    LayGates(course, 3);
    Move(course, 0.0f, 0.5f);
    Move(course, 0.0f, -2.5f);
    ASSERT_EQ(course.GetGateState(0), GS::GS_SUCCEEDED);

    EXPECT_TRUE(course.InsertSubObject(1));
    ASSERT_EQ(course.GetGateCount(), 4);
    EXPECT_EQ(course.gates.size(), 4u);
    ASSERT_EQ(course.gateStates.size(), 4u);
    EXPECT_EQ(course.GetGateState(0), GS::GS_NONE) << "the judging starts anew";
    // The new gate is a copy of gate 1, after it; the later gates move up.
    EXPECT_TRUE(NearVector(course.GetGatePosition(2), course.GetGatePosition(1)));
    EXPECT_TRUE(NearVector(course.GetGatePosition(3), Vector3(0.0f, 0.0f, -40.0f)));
    course.SetSubPosition(Vector3(0.0f, 0.0f, -30.0f), 2);

    EXPECT_TRUE(course.DeleteSubObject(0));
    EXPECT_EQ(course.GetGateCount(), 3);
    EXPECT_EQ(course.gateStates.size(), 3u);
    EXPECT_EQ(course.GetNumPositionableSubObjects(), 3u);
    EXPECT_TRUE(NearVector(course.GetGatePosition(0), Vector3(0.0f, 0.0f, -20.0f)));

    // Gates that are not there are neither deleted nor copied.
    EXPECT_FALSE(course.DeleteSubObject(3));
    EXPECT_FALSE(course.InsertSubObject(3));
    EXPECT_EQ(course.gateStates.size(), 3u);
    // The last gate of the list is judged as the last one.
    course.ResetCourse();
    for (int gate = 0; gate < 3; ++gate) {
        const float line = -20.0f - 10.0f * static_cast<float>(gate);
        Move(course, 0.0f, line + 0.5f);
        Move(course, 0.0f, line - 2.5f);
    }
    EXPECT_TRUE(course.IsFinished());
}

TEST_F(SkiingCourseTest, TheMarkerFadeRunsDownAtItsSpeed) {
    SkiingCourse course;
    course.markerFadeTime = 1.0f;
    course.Update(0.5f);
    EXPECT_FLOAT_EQ(course.markerFadeTime, 0.75f);
    course.Update(10.0f);
    EXPECT_FLOAT_EQ(course.markerFadeTime, 0.0f);
}

} // namespace

namespace {

TEST_F(SkiingCourseTest, AnEventFileMakesTheCourseElementsByTheirClassNames) {
    SkiingCourse::Register();
    const std::string text =
        LevelSettingsCast::Block("SkiingCourse", "Gates", "\"GateCount\" 2\n") +
        LevelSettingsCast::Block("SkiingRamp", "Kicker", "\"yOffset\" 0.25\n") +
        LevelSettingsCast::Block("ObstacleBounceMapping", "Bounces", "\"NumEntries\" 1\n");
    LevelSettingsCast cast(text);
    SkiingCourse* const course = cast.Find<SkiingCourse>("Gates");
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->GetGateCount(), 2);
    ASSERT_NE(cast.Find<SkiingRamp>("Kicker"), nullptr);
    EXPECT_FLOAT_EQ(cast.Find<SkiingRamp>("Kicker")->offset, 0.25f);
    ASSERT_NE(cast.Find<ObstacleBounceMapping>("Bounces"), nullptr);
    EXPECT_EQ(cast.Find<ObstacleBounceMapping>("Bounces")->matching.size(), 1u);
    const std::unique_ptr<GameElement> gate(GenericFactory<GameElement>::Instance()->Create(SkiingGate::CLASS_NAME, false));
    EXPECT_NE(dynamic_cast<SkiingGate*>(gate.get()), nullptr);
}

} // namespace
