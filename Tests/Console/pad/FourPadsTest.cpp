#include "Console/pad/KPAD.h"
#include "Console/pad/PadHost.h"
#include "Console/pad/PadLiveSource.h"
#include "Console/pad/WPAD.h"
#include "Tests/Console/pad/HeldKeys.h"
#include "Tests/Console/pad/VirtualPad.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr f32 AXIS_MAX = 32767.0f;
constexpr f32 DEGREES = 3.14159265f / 180.0f;

// Four players on four pads with the live source, as a PC with no console hardware.
class FourPadsTest : public testing::Test {
protected:
    void SetUp() override {
        HeldKeys::Get().clear();
        PadHost::Get().Reset();
    }
    void TearDown() override {
        for (std::unique_ptr<VirtualPad>& pad : pads) {
            pad.reset();
        }
        PadHost::Get().Reset();
        source.reset();
        HeldKeys::Get().clear();
    }

    // Starts the live source with the mapping and plugs in the given number of pads.
    void Start(const std::string& mappingText, int padCount) {
        mapping.Parse(mappingText);
        source = std::make_unique<PadLiveSource>(mapping);
        source->SetKeyQuery(HeldKeys::Query);
        ASSERT_TRUE(source->Start());
        for (int pad = 0; pad < padCount; ++pad) {
            Plug(pad);
        }
        PadHost::Get().SetSource(source.get());
        // The first frame opens the pads.
        Frame();
    }

    void Plug(int pad) {
        pads[pad] = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pads[pad]->IsValid()) << SDL_GetError();
    }

    // One frame of the program: each channel probed and read in turn.
    void Frame() {
        for (s32 chan = 0; chan < PadHost::CHANNELS; ++chan) {
            u32 type = 0;
            probes[chan] = WPADProbe(chan, &type);
            samples[chan] = {};
            KPADStatus buffer[KPAD_MAX_READ_BUFS] = {};
            if (KPADRead(chan, buffer, KPAD_MAX_READ_BUFS) > 0) {
                samples[chan] = buffer[0];
            }
        }
    }

    PadLiveMapping mapping;
    std::unique_ptr<PadLiveSource> source;
    std::array<std::unique_ptr<VirtualPad>, 4> pads;
    s32 probes[PadHost::CHANNELS] = {};
    KPADStatus samples[PadHost::CHANNELS] = {};
};

TEST_F(FourPadsTest, EachPlayerPointsPressesAndTiltsTheirOwnRemote) {
    Start("", 4);
    struct Player {
        Sint16 pointX;
        Sint16 pointY;
        SDL_GameControllerButton button;
        u32 bit;
    };
    const Player players[4] = {
        {8192, -4096, SDL_CONTROLLER_BUTTON_A, KPAD_BUTTON_A},
        {-8192, 4096, SDL_CONTROLLER_BUTTON_B, KPAD_BUTTON_B},
        {16384, 12288, SDL_CONTROLLER_BUTTON_X, KPAD_BUTTON_1},
        {-16384, -12288, SDL_CONTROLLER_BUTTON_Y, KPAD_BUTTON_2},
    };
    for (int player = 0; player < 4; ++player) {
        pads[player]->Axis(SDL_CONTROLLER_AXIS_RIGHTX, players[player].pointX);
        pads[player]->Axis(SDL_CONTROLLER_AXIS_RIGHTY, players[player].pointY);
        pads[player]->Button(players[player].button, true);
    }
    Frame();
    for (int player = 0; player < 4; ++player) {
        SCOPED_TRACE(player);
        const KPADStatus& sample = samples[player];
        const f32 right = static_cast<f32>(players[player].pointX) / AXIS_MAX;
        const f32 down = static_cast<f32>(players[player].pointY) / AXIS_MAX;
        EXPECT_EQ(probes[player], WPAD_ERR_NONE);
        EXPECT_EQ(sample.dev_type, WPAD_DEV_CORE);
        EXPECT_EQ(sample.hold, players[player].bit);
        EXPECT_EQ(sample.trig, players[player].bit);
        EXPECT_EQ(sample.dpd_valid_fg, 1);
        EXPECT_NEAR(sample.pos.x, right * mapping.pointerReach, 1e-4f);
        EXPECT_NEAR(sample.pos.y, down * mapping.pointerReach, 1e-4f);
        // These pads have no motion sensor: the right stick tilts the remote too, left and up as
        // the sideways remote's tilt to the left, right and down to the right.
        const f32 tilt = std::fmax(-1.0f, std::fmin(1.0f, -down - right));
        EXPECT_NEAR(sample.acc.x, 0.0f, 1e-4f);
        EXPECT_NEAR(sample.acc.z, std::sin(tilt * mapping.tiltAngle * DEGREES), 1e-4f);
    }

    // Pushed to its end, a stick points past the screen's edge.
    pads[2]->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    // A held tilt key tilts remote 1 instead of pad 1's stick.
    HeldKeys::Get().insert(mapping.keys[PadLiveMapping::TILT_LEFT]);
    Frame();
    EXPECT_EQ(samples[2].dpd_valid_fg, 0);
    EXPECT_EQ(samples[3].dpd_valid_fg, 1);
    EXPECT_NEAR(samples[0].acc.z, std::sin(mapping.tiltAngle * DEGREES), 1e-4f);
}

TEST_F(FourPadsTest, AnUnpluggedPadPluggedBackReturnsToItsChannel) {
    Start("", 4);
    pads[1]->Unplug();
    Frame();
    EXPECT_EQ(probes[1], WPAD_ERR_NO_CONTROLLER);
    EXPECT_EQ(probes[2], WPAD_ERR_NONE);
    Plug(1);
    Frame();
    pads[1]->Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(probes[1], WPAD_ERR_NONE);
    EXPECT_EQ(samples[1].hold, KPAD_BUTTON_A);
    EXPECT_EQ(samples[2].hold, 0u);

    // A pad plugged in anew brings back a channel the program disconnected, unpressed.
    WPADDisconnect(1);
    pads[1]->Unplug();
    Frame();
    Plug(1);
    Frame();
    EXPECT_EQ(probes[1], WPAD_ERR_NONE);
}

// The program disconnects a channel (an inactive player, the board's channel reserved); the
// player brings it back with a press, which only wakes it.
TEST_F(FourPadsTest, ADisconnectedChannelReturnsOnAPress) {
    Start("", 4);
    for (s32 chan = 0; chan < PadHost::CHANNELS; ++chan) {
        SCOPED_TRACE(chan);
        WPADDisconnect(chan);
        Frame();
        Frame();
        EXPECT_EQ(probes[chan], WPAD_ERR_NO_CONTROLLER);
        pads[chan]->Button(SDL_CONTROLLER_BUTTON_A, true);
        Frame();
        EXPECT_EQ(probes[chan], WPAD_ERR_NONE);
        EXPECT_EQ(samples[chan].trig, 0u);
        pads[chan]->Button(SDL_CONTROLLER_BUTTON_A, false);
        pads[chan]->Button(SDL_CONTROLLER_BUTTON_B, true);
        Frame();
        EXPECT_EQ(samples[chan].trig, KPAD_BUTTON_B);
        pads[chan]->Button(SDL_CONTROLLER_BUTTON_B, false);
    }
}

TEST_F(FourPadsTest, TheKeyboardRemoteReturnsOnAKey) {
    Start("", 0);
    WPADDisconnect(0);
    Frame();
    EXPECT_EQ(probes[0], WPAD_ERR_NO_CONTROLLER);
    HeldKeys::Get().insert(mapping.keys[PadLiveMapping::KEY_A]);
    Frame();
    EXPECT_EQ(probes[0], WPAD_ERR_NONE);
}

// A board the game refused before activating it comes when the player steps on it.
TEST_F(FourPadsTest, TheEmulatedBoardReturnsWhenSteppedOn) {
    Start("board 1\n", 4);
    EXPECT_EQ(probes[3], WPAD_ERR_NONE);
    WPADDisconnect(3);
    Frame();
    EXPECT_EQ(probes[3], WPAD_ERR_NO_CONTROLLER);
    // A pad's buttons do not wake the board.
    pads[3]->Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(probes[3], WPAD_ERR_NO_CONTROLLER);
    HeldKeys::Get().insert(mapping.keys[PadLiveMapping::BOARD_STEP]);
    Frame();
    u32 type = 0;
    EXPECT_EQ(WPADProbe(3, &type), WPAD_ERR_NONE);
    EXPECT_EQ(type, WPAD_DEV_BALANCE_CHECKER);
}

// A remote with a nunchuk stops a program that needs a remote alone, and a pad player cannot
// unplug it: a nunchuk only where the mapping asks for one.
TEST_F(FourPadsTest, RemotesHaveNoNunchukUnlessTheMappingAsks) {
    struct Case {
        const char* mapping;
        u32 types[4];
    };
    const Case cases[] = {
        {"", {WPAD_DEV_CORE, WPAD_DEV_CORE, WPAD_DEV_CORE, WPAD_DEV_CORE}},
        {"nunchuk_2 1\nnunchuk_4 1\n", {WPAD_DEV_CORE, WPAD_DEV_FREESTYLE, WPAD_DEV_CORE, WPAD_DEV_FREESTYLE}},
        {"keyboard_nunchuk 1\n", {WPAD_DEV_FREESTYLE, WPAD_DEV_CORE, WPAD_DEV_CORE, WPAD_DEV_CORE}},
        {"nunchuk_1 1\nnunchuk_3 1\n", {WPAD_DEV_FREESTYLE, WPAD_DEV_CORE, WPAD_DEV_FREESTYLE, WPAD_DEV_CORE}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.mapping);
        PadLiveMapping parsed;
        parsed.Parse(one.mapping);
        PadLiveSource live(parsed);
        PadHost::Get().Reset();
        PadHost::Get().SetSource(&live);
        ASSERT_TRUE(live.Start());
        std::array<std::unique_ptr<VirtualPad>, 4> plugged;
        for (std::unique_ptr<VirtualPad>& pad : plugged) {
            pad = std::make_unique<VirtualPad>();
        }
        for (s32 chan = 0; chan < PadHost::CHANNELS; ++chan) {
            u32 type = WPAD_DEV_NOT_FOUND;
            EXPECT_EQ(WPADProbe(chan, &type), WPAD_ERR_NONE);
            EXPECT_EQ(type, one.types[chan]) << "channel " << chan;
        }
        PadHost::Get().Reset();
    }
}

TEST_F(FourPadsTest, TheShippedMappingGivesNoNunchuk) {
    PadLiveMapping shipped;
    ASSERT_TRUE(shipped.Load(INPUT_MAPPING_FILE));
    for (bool nunchuk : shipped.nunchuk) {
        EXPECT_FALSE(nunchuk);
    }
}

}  // namespace
