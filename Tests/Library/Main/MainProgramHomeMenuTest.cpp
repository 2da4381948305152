/*
 * Tests how MainProgram handles a HOME press, with a scripted input mapper pressing HOME for one
 * chosen player. The tests check that the press opens the menu and that the game state is not
 * updated. They check that a press which cannot open the menu still skips that frame's controller
 * checks. They also check that drawing puts the game's frozen picture and the menu in their
 * places. The fixture starts StateA and registers the mapper, and its TearDown puts back the
 * singletons that the blockers and tests change.
 */
#include "StateTestSupport.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/GXHostImage.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/HomeButton.h"
#include "Library/Platform/FatalErrorScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace StateTest;

// Answers the HOME action for one player while pressed, and nothing else.
class HomeMapper : public InputMapper {
public:
    // Gives NOT_FOUND for any input other than HOME. For HOME it gives 1.0 only for the chosen
    // player while pressed, and 0.0 otherwise.
    float ReadInput(int input, int pad) override {
        if (input != HomeButton::HOME_ACTION) {
            return NOT_FOUND;
        }
        return pad == player && pressed ? 1.0f : 0.0f;
    }
    void Update(float) override {}

    bool pressed = false;
    int player = 0;
};

class MainProgramHomeMenu : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        InputController::Instance()->RegisterInputMapper(&mapper);
        program->SwitchImmediately("StateA", noParams);
        // 40 frames of 0.05 s are 2 s of updates.
        Frames(40, 0.05f);  // past the fade-in
        Log().clear();
    }
    void TearDown() override {
        InputController::Instance()->UnregisterInputMapper(&mapper);
        HomeButton::Instance()->Exit();
        // Resets what the blocker cases and the remote requirement set, so none of it carries into
        // later tests that use these singletons.
        LoadingScreen::Instance()->isActive = false;
        FatalErrorScreen::Instance()->wasError = false;
        WiiInput::Instance()->SetRequired(0, false);
        ProgramTest::TearDown();
    }

    HomeMapper mapper;
    HomeButton* const home = HomeButton::Instance();
};

TEST_F(MainProgramHomeMenu, AnyPlayersHomePressOpensTheMenuAndTheGameStandsStill) {
    for (const int player : {0, 3}) {
        SCOPED_TRACE(player);
        // Closes the menu opened for the previous player, so each player's press has to open it
        // anew.
        home->Exit();
        mapper.player = player;
        mapper.pressed = true;
        Log().clear();
        EXPECT_TRUE(program->Update(0.05f));
        EXPECT_TRUE(home->IsShown());
        EXPECT_EQ(Count("StateA update"), 0);
    }
}

struct Blocker {
    const char* name;
    void (*block)(MainProgram* program);
};

// Each case's block function sets one condition under which the menu may not open, and the suite
// names its cases by the Blocker's name.
class MainProgramHomeMenuBlocked : public MainProgramHomeMenu, public testing::WithParamInterface<Blocker> {};

// Where the menu may not open, the press still skips the frame's controller checks, and the
// game goes on.
TEST_P(MainProgramHomeMenuBlocked, APressThatCannotOpenTheMenuSkipsTheControllerChecks) {
    WiiInput::Instance()->SetRequired(0, true);  // and no remote is there
    GetParam().block(program);
    mapper.pressed = true;
    program->Update(0.05f);
    EXPECT_FALSE(home->IsShown());
    // The press skipped this frame's checks, so the missing required remote is not yet flagged.
    EXPECT_FALSE(program->GetMainFlag(MAINFLAG_REMOTE_DISCONNECTED));
    mapper.pressed = false;
    program->Update(0.05f);
    EXPECT_TRUE(program->GetMainFlag(MAINFLAG_REMOTE_DISCONNECTED)) << "the checks run without the press";
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, MainProgramHomeMenuBlocked,
    testing::Values(Blocker{"Loading", [](MainProgram*) { LoadingScreen::Instance()->isActive = true; }},
                    Blocker{"FatalError", [](MainProgram*) { FatalErrorScreen::Instance()->wasError = true; }},
                    Blocker{"NoGameState", [](MainProgram* program) { program->Exit(); }}),
    [](const testing::TestParamInfo<Blocker>& info) { return info.param.name; });

// Drawing on the headless graphics: the game's own 3D drawing gives way to its frozen last
// picture, and the menu comes last.
class MainProgramHomeMenuRender : public MainProgramHomeMenu {
protected:
    void SetUp() override {
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        drawing = true;
        MainProgramHomeMenu::SetUp();
        // The hook logs each call and gives back no texture, so the log shows where the frozen
        // picture comes in the frame.
        GameHooks::Instance()->frozenPicture = [] {
            Log().push_back("frozen picture");
            return static_cast<Texture*>(nullptr);
        };
    }
    void TearDown() override {
        // A skipped SetUp leaves drawing false, so TearDown does not tear down a base fixture that
        // never set up.
        if (!drawing) {
            return;
        }
        MainProgramHomeMenu::TearDown();
        StopHeadlessGraphics();
    }
    bool drawing = false;
};

TEST_F(MainProgramHomeMenuRender, TheFrozenPictureStandsInForTheGameAndTheMenuIsDrawnLast) {
    program->PushOverlay("OverlayA", noParams);
    RecordingState::logDrawing = true;
    home->Init();
    home->Show();
    Log().clear();
    ASSERT_TRUE(program->Render());
    // StateA's 3D drawing is missing and the frozen picture comes first in its place. The
    // overlay's 3D drawing and every 2D pass still run.
    const std::vector<std::string> expected = {"frozen picture", "OverlayA render", "StateA render2d",
                                               "OverlayA render2d"};
    EXPECT_EQ(Log(), expected);
    program->Present();
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadPresentedFrame(image));
    // The focused first button is lit in the menu's orange, above the middle of the picture.
    int lit = 0;
    // Counts the pixels of the presented frame, four bytes each, whose colour matches exactly.
    // More than 1000 of them means the menu covered a large area.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const u8* pixel = &image.rgba[i];
        lit += pixel[0] == 0xF6 && pixel[1] == 0xA4 && pixel[2] == 0x3C ? 1 : 0;
    }
    EXPECT_GT(lit, 1000);
}

}  // namespace
