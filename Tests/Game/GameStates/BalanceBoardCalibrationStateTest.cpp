#include "Game/GameStates/BalanceBoardCalibrationState.h"
#include "Game/Input/wii/InputMapperGame.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Input/ScriptedPads.h"
#include "Tests/Support/IdleState.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleCalibrationMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char HOST[] = "CalibrationHost";

// The state below the overlay: it keeps the messages it is told.
class CalibrationHost : public IdleState<HOST> {
public:
    bool OnMessage(int message, void*) override {
        messages.push_back(message);
        return true;
    }
    static inline std::vector<int> messages;
};

const FactoryRegister<GameState, CalibrationHost> hostRegister(HOST);

constexpr float DT = 0.1f;

// A remote on channel 0 from frame 0 and a board on channel 3 from frame 5. A on the remote
// in frame 10 asks for the zero point of the empty board; from frame 45 the player steps on
// (the board's lines); A in frame 80 acknowledges the result. B, when given, is pressed in
// its frame.
std::string Script(const char* stepOn, int cancelFrame = -1) {
    std::vector<std::pair<int, const char*>> remote = {{0, "type=core"}, {10, "buttons=A"}, {11, "buttons=-"},
                                                       {80, "buttons=A"}, {81, "buttons=-"}};
    if (cancelFrame >= 0) {
        remote.emplace_back(cancelFrame, "buttons=B");
        remote.emplace_back(cancelFrame + 1, "buttons=-");
    }
    std::stable_sort(remote.begin(), remote.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string script = "5 3 type=board weights=0,0,0,0 temp=25 battery=150\n";
    for (const auto& [at, keys] : remote) {
        script += std::to_string(at) + " 0 " + keys + "\n";
    }
    return script + stepOn;
}

constexpr const char* RAMPED_STEP_ON = "45 3 weights=1,1,1,1\n46 3 weights=6,6,6,6\n47 3 weights=15,15,15,15\n";

class BalanceBoardCalibrationStateTest : public SampleMenusTestSetup {
protected:
    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleCalibrationMenu::Write(disc.Root(), error)) << error;
        UseTexts(0);
        manager->Init();
        manager->enableSound = false;
        InputController::Instance()->RegisterInputMapper(&mapper);
        BalanceBoardCalibrationState::Register();
        CalibrationHost::messages.clear();
        program->SwitchImmediately(HOST, {});
        Cursors::Instance()->showCursors = true;
    }
    void TearDown() override {
        program->Exit();
        pads.reset();
        InputController::Instance()->UnregisterInputMapper(&mapper);
        Cursors::Instance()->showCursors = true;
        manager->UnloadAllMenus();
        manager->enableSound = true;
        manager->Exit();
        TextManager::Instance()->Exit();
        SampleMenusTestSetup::TearDown();
    }

    void Start(const std::string& script) {
        pads = std::make_unique<ScriptedPads>(script.c_str());
        WiiInput::Instance()->Init();
        board->Activate();
        overlay = program->PushOverlay(BalanceBoardCalibrationState::CLASS_NAME, {});
        ASSERT_NE(overlay, nullptr);
        frame = 0;
    }
    // Plays the script up to (not including) the frame; the overlay updates while it is there.
    void RunTo(int last) {
        for (; frame < last; ++frame) {
            ScriptedPads::Frames(1, DT);
            InputController::Instance()->Update(DT);
            if (IsRunning()) {
                overlay->Update(DT);
            }
            manager->Update(DT);
        }
    }
    bool IsRunning() const { return program->GetOverlay(BalanceBoardCalibrationState::CLASS_NAME) != nullptr; }

    Menu* Screen() const { return manager->GetMenu(BalanceBoardCalibrationState::MENU, false); }
    // The pictures of the screen that are visible now.
    std::vector<std::string> ShownPictures() const {
        std::vector<std::string> shown;
        for (const char* name : {"WbcTurnOn", "WbcSyncButton", "WbcStepOff", "WbcStepOn", "WbcMeasuring",
                                 "WbcSuccess", "WbcFail", "WbcBattery", "Progress"}) {
            MenuItem* const item = Screen()->GetItem(name);
            if (item != nullptr && item->GetBoolState(MenuItem::STATE_VISIBLE)) {
                shown.emplace_back(name);
            }
        }
        return shown;
    }
    std::string Description() const {
        return static_cast<MenuText*>(Screen()->GetItem("DescriptionText1"))->text.c_str();
    }
    static std::string Described(int title) {
        TextManager* const texts = TextManager::Instance();
        return std::string(texts->GetText(title, 0)) + "<br>" + texts->GetText(title + 1, 0);
    }
    static int Id(const char* message) { return MessageServer::Instance()->GetMessageId(message); }

    MainProgram* const program = MainProgram::Instance();
    MenuManager* const manager = MenuManager::Instance();
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    InputMapperGame mapper;
    std::unique_ptr<ScriptedPads> pads;
    GameState* overlay = nullptr;
    int frame = 0;
};

using Pictures = std::vector<std::string>;

TEST_F(BalanceBoardCalibrationStateTest, ARampedStepOnAfterTheZeroPointCalibratesTheBoard) {
    Start(Script(RAMPED_STEP_ON));
    EXPECT_FALSE(Cursors::Instance()->showCursors);
    RunTo(5);
    EXPECT_EQ(Description(), Described(20001));
    EXPECT_EQ(ShownPictures(), Pictures{"WbcSyncButton"});
    RunTo(8);
    EXPECT_EQ(ShownPictures(), Pictures{"WbcStepOff"});
    EXPECT_EQ(Description(), Described(20003));
    RunTo(12);
    EXPECT_EQ(ShownPictures(), (Pictures{"WbcStepOff", "Progress"}));
    EXPECT_EQ(Description(), Described(20005));
    RunTo(40);
    EXPECT_EQ(ShownPictures(), (Pictures{"WbcStepOn", "Progress"}));
    EXPECT_EQ(Description(), Described(20007));
    RunTo(50);
    EXPECT_EQ(ShownPictures(), (Pictures{"WbcMeasuring", "Progress"}));
    EXPECT_EQ(Description(), Described(20011));
    RunTo(75);
    EXPECT_EQ(ShownPictures(), Pictures{"WbcSuccess"});
    EXPECT_EQ(Description(), Described(20015));
    EXPECT_TRUE(CalibrationHost::messages.empty());
    RunTo(81);
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(CalibrationHost::messages, std::vector<int>{Id(BalanceBoardCalibrationState::DONE_MESSAGE)});
    // The board stays on for the game; the screen is closed and the pointers are back.
    EXPECT_TRUE(board->IsActivated());
    EXPECT_FALSE(board->isCalibrating);
    RunTo(100);
    EXPECT_FALSE(manager->IsMenuVisible(Screen()));
    EXPECT_TRUE(Cursors::Instance()->showCursors);
}

// How the player steps on decides the outcome, acknowledged with A.
struct StepOnCase {
    const char* name;
    const char* stepOn;
    const char* picture;
    int description;
};

class StepOnOutcome : public BalanceBoardCalibrationStateTest, public testing::WithParamInterface<StepOnCase> {};

TEST_P(StepOnOutcome, ShowsItsResultAndReportsFailureOnlyWhenItFailed) {
    Start(Script(GetParam().stepOn));
    RunTo(75);
    EXPECT_EQ(ShownPictures(), Pictures{GetParam().picture});
    EXPECT_EQ(Description(), Described(GetParam().description));
    RunTo(81);
    EXPECT_FALSE(IsRunning());
    const bool success = std::string(GetParam().picture) == "WbcSuccess";
    EXPECT_EQ(CalibrationHost::messages,
              std::vector<int>{Id(success ? BalanceBoardCalibrationState::DONE_MESSAGE
                                          : BalanceBoardCalibrationState::FAILED_MESSAGE)});
    EXPECT_EQ(board->IsActivated(), success);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepOnOutcome,
    testing::Values(
        StepOnCase{"Ramped", RAMPED_STEP_ON, "WbcSuccess", 20015},
        // All the weight at once: each sensor's mean equals its first reading, as a stuck sensor's.
        StepOnCase{"AllAtOnce", "45 3 weights=15,15,15,15\n", "WbcFail", 20017},
        // One sensor does not follow the ramp.
        StepOnCase{"OneSensorStuck", "45 3 weights=1,1,1,1\n47 3 weights=15,15,1.5,15\n", "WbcFail", 20017},
        StepOnCase{"OverTheLimit", "45 3 weights=1,1,1,1\n47 3 weights=40,40,40,40\n", "WbcFail", 20013},
        // The limit itself is a weight the board takes; a tenth of a kilogram more is not.
        StepOnCase{"AtTheLimit", "45 3 weights=1,1,1,1\n46 3 weights=6,6,6,6\n47 3 weights=37.5,37.5,37.5,37.5\n", "WbcSuccess", 20015},
        StepOnCase{"JustOverTheLimit", "45 3 weights=1,1,1,1\n46 3 weights=6,6,6,6\n47 3 weights=37.5,37.5,37.5,37.6\n", "WbcFail", 20013}),
    [](const testing::TestParamInfo<StepOnCase>& info) { return std::string(info.param.name); });

// B at any moment removes the overlay in that frame, switches the board off and reports failure.
class Cancel : public BalanceBoardCalibrationStateTest, public testing::WithParamInterface<int> {};

TEST_P(Cancel, BRemovesTheOverlayAtOnceAndReportsFailure) {
    const int at = GetParam();
    Start(Script(RAMPED_STEP_ON, at));
    RunTo(at);
    ASSERT_TRUE(IsRunning());
    ASSERT_TRUE(CalibrationHost::messages.empty());
    RunTo(at + 1);
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(CalibrationHost::messages, std::vector<int>{Id(BalanceBoardCalibrationState::FAILED_MESSAGE)});
    EXPECT_FALSE(board->IsActivated());
    EXPECT_FALSE(board->isCalibrating);
    EXPECT_TRUE(Cursors::Instance()->showCursors);
    RunTo(at + 20);
    EXPECT_FALSE(manager->IsMenuVisible(Screen()));
}

// Before the board, while the zero point is set, while measuring, on the result.
INSTANTIATE_TEST_SUITE_P(Moments, Cancel, testing::Values(2, 20, 48, 75));

}  // namespace
