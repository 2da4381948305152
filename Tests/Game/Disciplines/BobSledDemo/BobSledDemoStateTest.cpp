#include "Game/Disciplines/BobSledDemo/BobSledDemoState.h"

#include "Game/Disciplines/BobSledDemo/DemoBobSled.h"
#include "Game/Disciplines/BobSledDemo/DemoBobSledCameraController.h"
#include "Game/Input/wii/InputMapperGame.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Base/GenericFactory.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Input/InputController.h"
#include "Tests/Game/World/LevelDisc.h"
#include "Tests/Library/Input/ScriptedPads.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/SampleDisc/SampleBobsledDemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float STEP = 0.0025f;
// A straight channel 400 m long down -z, level.
const std::vector<Vector3> STRAIGHT = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -200.0f}, {0.0f, 0.0f, -400.0f}};

void SetNodes(EditableSplineElement& element, const std::vector<Vector3>& nodes) {
    EditableSpline* const spline = element.GetSpline();
    spline->RemovePoints(static_cast<int>(spline->GetNodeCount()));
    spline->AddPoints(static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        spline->SetPoint(static_cast<unsigned int>(i), nodes[i]);
    }
}

bool Same(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.entry[i] != b.entry[i]) {
            return false;
        }
    }
    return true;
}

bool IsFinite(const Matrix4& m) {
    for (const float value : m.entry) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

// The demo with its sled on a track of the test's, no ideal line, no cast and no camera.
class BobSledDemoStateTest : public testing::Test {
protected:
    void SetUp() override {
        demo.sled = &sled;
        demo.raceTrack = &track;
        demo.idealLine = &ideal;
        SetNodes(track, STRAIGHT);
        SetNodes(ideal, {});
        demo.ResetRace();
    }
    void TearDown() override {
        demo.sled = nullptr;
        demo.raceTrack = nullptr;
        demo.idealLine = nullptr;
        World::Instance()->activeLevel = nullptr;
        level.reset();
    }

    // The run ends with the time on the next step.
    void FinishIn(float time) {
        demo.doWaitForStart = false;
        demo.raceTime = time;
        demo.coveredDistance = track.GetSpline()->GetTotalArcLength();
        demo.DoStep();
    }
    std::vector<BobSledDemoState::ScreenLine> Lines() const {
        BobSledDemoState::ScreenLine lines[BobSledDemoState::MAX_SCREEN_LINES];
        const int count = demo.ScreenLines(lines);
        return std::vector<BobSledDemoState::ScreenLine>(lines, lines + count);
    }
    static bool Shows(const std::vector<BobSledDemoState::ScreenLine>& lines, const std::string& text) {
        for (const BobSledDemoState::ScreenLine& line : lines) {
            if (text == line.text) {
                return true;
            }
        }
        return false;
    }
    static std::vector<std::string> Highlighted(const std::vector<BobSledDemoState::ScreenLine>& lines) {
        std::vector<std::string> texts;
        for (const BobSledDemoState::ScreenLine& line : lines) {
            if (line.highlighted) {
                texts.emplace_back(line.text);
            }
        }
        return texts;
    }

    LevelDisc disc;
    std::unique_ptr<Level> level;
    DemoBobSled sled;
    EditableSplineElement track;
    EditableSplineElement ideal;
    BobSledDemoState demo;
};

TEST(BobSledDemoFactoryTest, TheStateAndItsSledAreMadeByTheirClassNames) {
    std::unique_ptr<GameState> state(GenericFactory<GameState>::Instance()->Create("BobSledDemoState", true));
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(state->GetClassName(), "BobSledDemoState");
    std::unique_ptr<GameElement> element(GenericFactory<GameElement>::Instance()->Create("DemoBobSled", true));
    EXPECT_NE(dynamic_cast<DemoBobSled*>(element.get()), nullptr);
}

TEST_F(BobSledDemoStateTest, ANewDemoListsThreePresetTimes) {
    EXPECT_EQ(demo.rankings, (std::vector<float>{57.736f, 59.473f, 62.374f}));
    const auto lines = Lines();
    EXPECT_TRUE(Shows(lines, "Press B to start!"));
    EXPECT_TRUE(Shows(lines, "Speed: 0.0 mph"));
}

struct RankCase {
    float time;
    const char* rankLine;
    const char* ownEntry;
};

// The run's time goes into the sorted list; a place among the first three is named and its
// entry highlighted; with equal times the first equal one is the run's.
TEST_F(BobSledDemoStateTest, TheFinishTimeIsSortedIntoTheRanking) {
    const RankCase cases[] = {
        {58.0f, "You ranked second!", "2. 00:58.000"},
        {50.5f, "You ranked first!", "1. 00:50.500"},
        {59.473f, "You ranked second!", "2. 00:59.473"},
        {70.0f, nullptr, nullptr},
    };
    for (const RankCase& c : cases) {
        BobSledDemoState fresh;
        fresh.sled = &sled;
        fresh.raceTrack = &track;
        fresh.ResetRace();
        fresh.doWaitForStart = false;
        fresh.raceTime = c.time;
        fresh.coveredDistance = track.GetSpline()->GetTotalArcLength();
        fresh.DoStep();
        fresh.sled = nullptr;
        fresh.raceTrack = nullptr;
        EXPECT_TRUE(fresh.raceEnded) << c.time;
        EXPECT_FALSE(fresh.raceStarted) << c.time;
        ASSERT_EQ(fresh.rankings.size(), 4u);
        EXPECT_TRUE(std::is_sorted(fresh.rankings.begin(), fresh.rankings.end()));
        BobSledDemoState::ScreenLine lines[BobSledDemoState::MAX_SCREEN_LINES];
        const std::vector<BobSledDemoState::ScreenLine> shown(lines, lines + fresh.ScreenLines(lines));
        const std::vector<std::string> own = Highlighted(shown);
        if (c.rankLine == nullptr) {
            EXPECT_FALSE(Shows(shown, "You ranked first!") || Shows(shown, "You ranked second!") ||
                         Shows(shown, "You ranked third!"));
            EXPECT_TRUE(own.empty());
            EXPECT_TRUE(Shows(shown, "3. 01:02.374"));
        } else {
            EXPECT_TRUE(Shows(shown, c.rankLine)) << c.time;
            EXPECT_EQ(own, std::vector<std::string>{c.ownEntry}) << c.time;
        }
        EXPECT_TRUE(Shows(shown, "Press + to restart"));
    }
}

// In a font of any line height the screen's lines, drawn at the scale the state draws them at,
// each end above the next line down: on the screen that waits, in the run and at the finish. A
// font small enough for the closest lines draws every line at its own scale.
TEST_F(BobSledDemoStateTest, NoTextRunsIntoTheNextInATallFont) {
    for (const float lineHeight : {48.0f, 30.0f, 12.0f}) {
        for (const bool finished : {false, true}) {
            BobSledDemoState screen;
            screen.raceTime = 58.0f;
            screen.raceStarted = !finished;
            screen.raceEnded = finished;
            screen.rankings = {57.736f, 58.0f, 59.473f, 62.374f};
            BobSledDemoState::ScreenLine lines[BobSledDemoState::MAX_SCREEN_LINES];
            const int count = screen.ScreenLines(lines);
            ASSERT_GT(count, 1);
            for (int i = 0; i < count; ++i) {
                const float scale = BobSledDemoState::TextScale(lines[i].scale, lineHeight);
                if (lineHeight * lines[i].scale <= BobSledDemoState::CLOSEST_LINES) {
                    EXPECT_EQ(scale, lines[i].scale) << lineHeight << " " << lines[i].text;
                }
                for (int j = 0; j < count; ++j) {
                    const float below = lines[j].y - lines[i].y;
                    if (below > 0.0f) {
                        EXPECT_LE(scale * lineHeight, below + 1e-3f)
                            << lineHeight << ": " << lines[i].text << " into " << lines[j].text;
                    }
                }
            }
        }
    }
}

TEST_F(BobSledDemoStateTest, AFinishedRunIsStoredOnce) {
    FinishIn(58.0f);
    demo.DoStep();
    demo.DoStep();
    EXPECT_EQ(demo.rankings.size(), 4u);
}

// Fewer nodes than a track needs give no length to divide by: the sled does not move.
TEST_F(BobSledDemoStateTest, ATrackOfFewerThanTwoNodesDoesNotMoveTheSled) {
    for (const int nodes : {0, 1}) {
        SetNodes(track, std::vector<Vector3>(STRAIGHT.begin(), STRAIGHT.begin() + nodes));
        const Matrix4 before = sled.GetMatrix();
        demo.doWaitForStart = false;
        demo.currentSpeed = 15.0f;
        demo.OnUpdate(0.1f);
        EXPECT_EQ(demo.coveredDistance, 0.0f) << nodes;
        EXPECT_EQ(demo.raceProgress, 0.0f) << nodes;
        EXPECT_TRUE(Same(sled.GetMatrix(), before)) << nodes;
    }
}

// A frame of exactly two steps runs one and keeps the other for the next frame.
TEST_F(BobSledDemoStateTest, AFrameOfTwoStepsRunsOneAndCarriesTheOther) {
    demo.doWaitForStart = false;
    demo.currentSpeed = 15.0f;
    demo.OnUpdate(0.005f);
    EXPECT_FLOAT_EQ(demo.coveredDistance, 15.0f * STEP);
    EXPECT_FLOAT_EQ(demo.timeAdd, STEP);
    EXPECT_FLOAT_EQ(demo.raceTime, 0.005f);
}

// Every ray misses (no level): from the bottom of the channel there is no side to search, and
// from a wall the search gives up; either way the step leaves the sled where it was.
TEST_F(BobSledDemoStateTest, WithNoIceToFindTheEdgeSearchEndsAndThePoseStays) {
    World::Instance()->activeLevel = nullptr;
    const Matrix4 start = sled.GetMatrix();
    for (const float angle : {0.0f, 0.3f, -1.2f}) {
        demo.rotAngle = angle;
        demo.DoStep();
        EXPECT_TRUE(Same(sled.GetMatrix(), start)) << angle;
        EXPECT_TRUE(IsFinite(sled.GetMatrix()));
    }
}

// Over a low wall the sled is put on the first angle towards the bottom whose ray meets the
// ice, sparks fly on the side that hit, and its own angle is not moved to the edge.
TEST_F(BobSledDemoStateTest, OverALowWallTheSledIsPutBackOnTheIce) {
    constexpr float WALL = 0.6f;
    level = disc.ActiveLevel(SampleBobsled::Channel(STRAIGHT, SampleBobsled::CHANNEL_RADIUS, WALL));
    ASSERT_NE(level->GetCollisionMesh(), nullptr);
    demo.rotAngle = 1.3f;
    demo.DoStep();
    EXPECT_GT(sled.leftDamageTime, 0.0f);
    EXPECT_EQ(sled.rightDamageTime, 0.0f);
    EXPECT_GT(demo.rotAngle, 1.2f);
    const Vector3 at = sled.GetMatrix().GetTranslation();
    // On the ice of the channel, no higher than its wall reaches.
    EXPECT_NEAR(std::sqrt(at.x * at.x + at.y * at.y), SampleBobsled::CHANNEL_RADIUS, 0.05f);
    EXPECT_LE(std::atan2(std::fabs(at.x), -at.y), WALL + 1e-3f);
    EXPECT_GT(std::atan2(std::fabs(at.x), -at.y), WALL - 0.15f);
}

// The sled as the camera sees it: its place in the picture, each coordinate from -1 to 1 inside
// the view, and whether it lies in front of the eye.
struct InView {
    float x = 0.0f;
    float y = 0.0f;
    bool ahead = false;
};

InView Project(const Camera& camera, const Vector3& point) {
    const Vector4 p = (camera.viewMatrix * camera.projectionMatrix) * Vector4(point.x, point.y, point.z, 1.0f);
    return InView{p.x / p.w, p.y / p.w, p.w > 0.0f};
}

// The demo on its sample channel, run unsteered from the start to the finish at the frame rates
// a game runs at: once the run has started, every frame shows the sled, on the straights and
// up the walls of the curves.
TEST_F(BobSledDemoStateTest, OnTheSampleChannelTheSledStaysInTheCameraView) {
    level = disc.ActiveLevel(SampleBobsled::Channel(SampleBobsledDemo::CentreLine(), SampleBobsledDemo::CHANNEL_RADIUS,
                                                    SampleBobsled::WALL_ANGLE));
    SetNodes(track, SampleBobsledDemo::CentreLine());
    SetNodes(ideal, SampleBobsledDemo::IdealLine());
    for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f}) {
        DemoBobSledCameraController view(&sled, &track, &ideal);
        PerspectiveController lens(DisciplineState::DEFAULT_FOV_DEGREES * 3.14159265f / 180.0f,
                                   DisciplineState::DEFAULT_ASPECT, 0.1f, 3000.0f);
        Camera camera;
        camera.SetViewController(&view);
        camera.SetProjectionController(&lens);
        BobSledDemoState run;
        run.sled = &sled;
        run.raceTrack = &track;
        run.idealLine = &ideal;
        run.cameraController = &view;
        run.ResetRace();
        run.doWaitForStart = false;
        float worst = 0.0f;
        int frames = 0;
        int outside = 0;
        for (; frames < 20000 && !run.raceEnded; ++frames) {
            run.OnUpdate(frame);
            camera.Update(frame);
            const InView seen = Project(camera, sled.GetPosition());
            worst = std::max({worst, std::fabs(seen.x), std::fabs(seen.y)});
            if (!seen.ahead || std::fabs(seen.x) > 1.0f || std::fabs(seen.y) > 1.0f) {
                ++outside;
            }
        }
        run.sled = nullptr;
        run.raceTrack = nullptr;
        run.idealLine = nullptr;
        run.cameraController = nullptr;
        EXPECT_TRUE(run.raceEnded) << frame;
        EXPECT_EQ(outside, 0) << frame << " s frames: " << outside << " of " << frames << " out of view, worst " << worst;
    }
}

// The game's mapper on scripted remotes: A pressed restarts at once, the list stays.
class BobSledDemoInputTest : public BobSledDemoStateTest {
protected:
    void SetUp() override {
        BobSledDemoStateTest::SetUp();
        InputController::Instance()->RegisterInputMapper(&mapper);
    }
    void TearDown() override {
        InputController::Instance()->UnregisterInputMapper(&mapper);
        pads.reset();
        BobSledDemoStateTest::TearDown();
    }
    // One frame in which remote 0 presses (and holds) A, or holds nothing.
    void Frame(bool a) {
        const std::string script = std::string("0 0 type=core\n") + (a ? "1 0 buttons=A\n" : "");
        pads.reset();
        pads = std::make_unique<ScriptedPads>(script.c_str());
        ScriptedPads::Frames(2);
    }

    InputMapperGame mapper;
    std::unique_ptr<ScriptedPads> pads;
};

TEST_F(BobSledDemoInputTest, RestartDuringTheRankingStartsANewRunAndKeepsTheList) {
    FinishIn(58.0f);
    ASSERT_TRUE(demo.raceEnded);
    Frame(true);
    demo.OnUpdate(0.01f);
    EXPECT_FALSE(demo.raceEnded);
    EXPECT_TRUE(demo.raceStarted);
    EXPECT_TRUE(demo.doWaitForStart);
    EXPECT_EQ(demo.coveredDistance, 0.0f);
    EXPECT_EQ(demo.rankings.size(), 4u);
}

TEST_F(BobSledDemoInputTest, WhileWaitingTheSledIsPlacedAndHoldingAStartsTheRun) {
    Frame(false);
    demo.OnUpdate(0.1f);
    EXPECT_TRUE(demo.doWaitForStart);
    EXPECT_EQ(demo.coveredDistance, 0.0f);
    EXPECT_EQ(demo.raceTime, 0.0f);
    Frame(true);
    // The press itself restarts; the held button starts the run.
    demo.OnUpdate(0.1f);
    ScriptedPads::Frames(1);
    demo.OnUpdate(0.1f);
    EXPECT_FALSE(demo.doWaitForStart);
    demo.OnUpdate(0.1f);
    EXPECT_GT(demo.coveredDistance, 0.0f);
    EXPECT_FLOAT_EQ(demo.raceTime, 0.1f);
}

}  // namespace
