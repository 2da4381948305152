#include "Console/pad/PadHost.h"
#include "Console/pad/PadLiveSource.h"
#include "Console/wbc/WBC.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Input/wii/WiiInput.h"
#include "Tests/Console/pad/HeldKeys.h"
#include "Tests/Console/pad/VirtualPad.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

// The program's remote input over a PC's keyboard and four SDL pads, as a player at a PC has
// it: what the program does to a channel must leave the player a way back.
class LivePadsTest : public testing::Test {
protected:
    void SetUp() override {
        HeldKeys::Get().clear();
        PadHost::Get().Reset();
        WBCHostReset();
    }
    void TearDown() override {
        WiiInput::Instance()->Exit();
        WiiInput::Instance()->SetAllActive(true);
        for (std::unique_ptr<VirtualPad>& pad : pads) {
            pad.reset();
        }
        PadHost::Get().Reset();
        WBCHostReset();
        source.reset();
        HeldKeys::Get().clear();
    }

    void Start(const std::string& mappingText) {
        mapping.Parse(mappingText);
        source = std::make_unique<PadLiveSource>(mapping);
        source->SetKeyQuery(HeldKeys::Query);
        ASSERT_TRUE(source->Start());
        for (std::unique_ptr<VirtualPad>& pad : pads) {
            pad = std::make_unique<VirtualPad>();
            ASSERT_TRUE(pad->IsValid()) << SDL_GetError();
        }
        PadHost::Get().SetSource(source.get());
        WiiInput::Instance()->Init();
        WiiInput::Instance()->SetAllActive(true);
    }

    static void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            WiiInput::Instance()->Update(1.0f / 60.0f);
        }
    }

    PadLiveMapping mapping;
    std::unique_ptr<PadLiveSource> source;
    std::array<std::unique_ptr<VirtualPad>, 4> pads;
};

// A remote alone on every channel: a program that requires remotes finds no extension to ask
// the player to unplug.
TEST_F(LivePadsTest, EveryPadAndTheKeyboardAreARemoteAlone) {
    Start("");
    Frames(3);
    for (int chan = 0; chan < WiiInput::MAX_CONTROLLERS; ++chan) {
        EXPECT_TRUE(WiiInput::Instance()->IsPadConnectionDone(chan)) << chan;
        EXPECT_EQ(WiiInput::Instance()->GetDeviceType(chan), static_cast<u32>(WiiInput::DEVICE_CORE)) << chan;
    }
}

TEST_F(LivePadsTest, AChannelDeactivatedAndActivatedAgainReturnsOnAPress) {
    Start("");
    WiiInput* input = WiiInput::Instance();
    Frames(3);
    input->SetActive(1, false);
    Frames(2);
    input->SetActive(1, true);
    Frames(3);
    EXPECT_FALSE(input->IsPadConnectionDone(1));
    pads[1]->Button(SDL_CONTROLLER_BUTTON_A, true);
    Frames(3);
    EXPECT_TRUE(input->IsPadConnectionDone(1));
    EXPECT_TRUE(input->IsPadConnectionDone(2));
}

// The board connects before the game wants it and is sent away; once the game activates it,
// stepping on brings it.
TEST_F(LivePadsTest, TheEmulatedBoardConnectsOnAStepAfterTheGameActivatesIt) {
    Start("board 1\n");
    BalanceBoardInput* board = BalanceBoardInput::Instance();
    Frames(3);
    u32 type = 0;
    EXPECT_EQ(WPADProbe(3, &type), WPAD_ERR_NO_CONTROLLER);
    board->Activate();
    Frames(3);
    EXPECT_FALSE(board->IsConnected());
    HeldKeys::Get().insert(mapping.keys[PadLiveMapping::BOARD_STEP]);
    Frames(3);
    EXPECT_TRUE(board->IsConnected());
    board->Deactivate();
}

}  // namespace
