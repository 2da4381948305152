/*
 * These tests cover PadScript, a text source that drives PadHost. Each line is a frame number and
 * a channel followed by key=value fields. A frame-only line holds a wait= or shot= instead. Parse
 * reads and checks the whole text up front, rejecting bad or out-of-order lines; each read of a
 * channel then plays its next frame. Values carry over until a later line changes them. Buttons
 * yield presses and releases compared with the previous read, and callbacks, motor changes,
 * multi-reading frames and allocation-free playback are checked too. The wait tests make a state
 * hook hold the script's clock, and the shot hook is called when remote 0 plays a shot line's
 * frame.
 */
#include "Console/pad/KPAD.h"
#include "Console/pad/PadBoardScale.h"
#include "Console/pad/PadHost.h"
#include "Console/pad/PadScript.h"
#include "Console/pad/WPAD.h"
#include "Library/Platform/MemoryLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Owns the script that PadHost is pointed at. PadHost is reset in TearDown, which runs while the
// script still exists.
class PadScriptTest : public testing::Test {
protected:
    void SetUp() override { PadHost::Get().Reset(); }
    void TearDown() override { PadHost::Get().Reset(); }

    // The text is parsed before the script is installed, so the first read already plays the
    // parsed lines.
    void Play(const char* text) {
        script.Parse(text);
        PadHost::Get().SetSource(&script);
    }

    // count is the number of samples KPADRead filled; it is 0 when the frame's transfer failed.
    KPADStatus ReadOne(s32 chan, s32& count) {
        KPADStatus samples[KPAD_MAX_READ_BUFS] = {};
        count = KPADRead(chan, samples, KPAD_MAX_READ_BUFS);
        return samples[0];
    }

    PadScript script;
};

// A channel that no line names reports no controller and device type NOT_FOUND.
TEST_F(PadScriptTest, ChannelsNoLineNamesHaveNoDevice) {
    Play("0 0 type=core\n");
    u32 type = 0;
    EXPECT_EQ(WPADProbe(1, &type), WPAD_ERR_NO_CONTROLLER);
    EXPECT_EQ(type, WPAD_DEV_NOT_FOUND);
    EXPECT_EQ(WPADProbe(0, &type), WPAD_ERR_NONE);
    EXPECT_EQ(type, WPAD_DEV_CORE);
}

// trig holds the bits newly held since the previous read, and release holds the bits no longer
// held. For example, going from A to A+B gives trig B, and going from A+B to none gives release
// A|B.
TEST_F(PadScriptTest, ButtonsGivePressesAndReleasesAgainstThePreviousRead) {
    Play("0 0 type=core buttons=A\n"
         "1 0 buttons=A+B\n"
         "2 0 buttons=-\n");
    s32 count = 0;
    KPADStatus first = ReadOne(0, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(first.hold, KPAD_BUTTON_A);
    EXPECT_EQ(first.trig, KPAD_BUTTON_A);
    KPADStatus second = ReadOne(0, count);
    EXPECT_EQ(second.hold, KPAD_BUTTON_A | KPAD_BUTTON_B);
    EXPECT_EQ(second.trig, KPAD_BUTTON_B);
    EXPECT_EQ(second.release, 0u);
    KPADStatus third = ReadOne(0, count);
    EXPECT_EQ(third.hold, 0u);
    EXPECT_EQ(third.release, KPAD_BUTTON_A | KPAD_BUTTON_B);
}

// Frames 1 and 2 have no line, so frame 0's values repeat. The frame 3 line sets only pos, so the
// stick keeps 0.75.
TEST_F(PadScriptTest, ValuesHoldUntilALaterLineChangesThem) {
    Play("0 0 type=nunchuk pos=0.5,-0.25 acc=0.1,-1,0.2 stick=0.75,-0.5 nacc=0,0,1\n"
         "3 0 pos=-1,1\n");
    s32 count = 0;
    for (int frame = 0; frame < 3; ++frame) {
        KPADStatus sample = ReadOne(0, count);
        EXPECT_FLOAT_EQ(sample.pos.x, 0.5f);
        EXPECT_FLOAT_EQ(sample.pos.y, -0.25f);
        EXPECT_FLOAT_EQ(sample.acc.z, 0.2f);
        EXPECT_EQ(sample.data_format, WPAD_FMT_FREESTYLE_ACC_DPD);
        EXPECT_FLOAT_EQ(sample.ex_status.fs.stick.x, 0.75f);
        EXPECT_FLOAT_EQ(sample.ex_status.fs.acc.z, 1.0f);
    }
    KPADStatus moved = ReadOne(0, count);
    EXPECT_FLOAT_EQ(moved.pos.x, -1.0f);
    EXPECT_FLOAT_EQ(moved.ex_status.fs.stick.x, 0.75f);
}

// A core remote has no extension, so the script's stick is dropped and the data format is
// CORE_ACC_DPD.
TEST_F(PadScriptTest, ARemoteAloneSendsNoStick) {
    Play("0 0 type=core stick=0.75,0.5\n");
    s32 count = 0;
    KPADStatus sample = ReadOne(0, count);
    EXPECT_EQ(sample.data_format, WPAD_FMT_CORE_ACC_DPD);
    EXPECT_FLOAT_EQ(sample.ex_status.fs.stick.x, 0.0f);
}

// Only the first and last lines are accepted. Comment-only lines are not counted, and a trailing #
// comment is ignored.
TEST_F(PadScriptTest, BadLinesAreLeftOutAndTheRestPlays) {
    script.Parse("0 0 type=core buttons=A\n"
                 "1 0 buttons=Q\n"         // no such button
                 "1 7 buttons=B\n"         // no such channel
                 "x 0 buttons=B\n"         // no frame
                 "1 0 pos=1\n"             // too few values
                 "1 0 weights=1,2,3,4,5\n" // too many values
                 "2 0 battery=300\n"       // out of range
                 "  # only a comment\n"
                 "2 0 buttons=1+2 # held\n");
    // Frame 1's lines were all rejected, so the second read keeps A, and the third read plays
    // frame 2's 1+2.
    EXPECT_EQ(script.GetLineCount(), 2);
    PadHost::Get().SetSource(&script);
    s32 count = 0;
    EXPECT_EQ(ReadOne(0, count).hold, KPAD_BUTTON_A);
    EXPECT_EQ(ReadOne(0, count).hold, KPAD_BUTTON_A);
    EXPECT_EQ(ReadOne(0, count).hold, KPAD_BUTTON_1 | KPAD_BUTTON_2);
}

// Frames must not go back within a channel: "3 0" after "5 0" is rejected, while "3 1" is accepted
// because it is on another channel.
TEST_F(PadScriptTest, ALineBeforeAnEarlierFrameOfItsChannelIsLeftOut) {
    script.Parse("5 0 type=core\n3 0 buttons=A\n3 1 type=core\n");
    EXPECT_EQ(script.GetLineCount(), 2);
}

// A remote busy identifying an extension still sends samples, of a device not known yet; one
// whose transfer failed sends none.
TEST_F(PadScriptTest, BusyProbesReadADeviceNotKnownYetAndFailedTransfersNothing) {
    // The probe values are -2 (busy), -3 (transfer error) and 0 (none), as the checks below
    // confirm.
    Play("0 0 type=core buttons=A\n1 0 probe=-2\n2 0 probe=-3\n3 0 probe=0\n");
    s32 count = 0;
    ReadOne(0, count);
    u32 type = 0;
    EXPECT_EQ(WPADProbe(0, &type), WPAD_ERR_BUSY);
    // While busy the remote still sends a sample, but its device type is UNKNOWN.
    const KPADStatus busy = ReadOne(0, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(busy.dev_type, WPAD_DEV_UNKNOWN);
    EXPECT_EQ(WPADProbe(0, &type), WPAD_ERR_TRANSFER);
    ReadOne(0, count);
    // After a transfer error the read fills no samples.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(WPADProbe(0, &type), WPAD_ERR_NONE);
}

// Callback records; PadCallbackTest::SetUp clears them because these globals outlive each test.
std::vector<std::pair<s32, s32>> connections;
std::vector<std::pair<s32, s32>> extensions;
std::vector<std::pair<s32, s32>> temperatures;

void RecordConnection(s32 chan, s32 reason) {
    connections.emplace_back(chan, reason);
}
void RecordExtension(s32 chan, s32 result) {
    extensions.emplace_back(chan, result);
}
void RecordTemperature(s32 chan, s32 result) {
    temperatures.emplace_back(chan, result);
}
// As the board's owner does: the extension callback is registered from the connection's.
void RegisterExtensionOnConnect(s32 chan, s32 reason) {
    RecordConnection(chan, reason);
    if (reason == WPAD_ERR_NONE) {
        WPADSetExtensionCallback(chan, RecordExtension);
    }
}

// Frame probes and then reads a channel, as a game's frame does, so probe-driven callbacks get
// their chance to run.
class PadCallbackTest : public PadScriptTest {
protected:
    void SetUp() override {
        PadScriptTest::SetUp();
        connections.clear();
        extensions.clear();
        temperatures.clear();
    }
    void Frame(s32 chan) {
        u32 type = 0;
        WPADProbe(chan, &type);
        s32 count = 0;
        ReadOne(chan, count);
    }
};

// The board appears only at frame 1, so the first frame sees no connection. An extension callback
// registered inside the connection callback still fires for the same attach.
TEST_F(PadCallbackTest, CallbacksComeAtTheReadAfterTheirCause) {
    Play("1 3 type=board weights=10,10,10,10 temp=20\n");
    KPADSetConnectCallback(3, RegisterExtensionOnConnect);
    Frame(3);
    EXPECT_TRUE(connections.empty());
    Frame(3);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0], std::make_pair(3, WPAD_ERR_NONE));
    ASSERT_EQ(extensions.size(), 1u);
    EXPECT_EQ(extensions[0], std::make_pair(3, static_cast<s32>(WPAD_DEV_BALANCE_CHECKER)));

    // The temperature request does not call back at once, though WPADRead already returns the
    // script's temperature and weights. The callback comes on the next frame, and only once.
    WPADControlBLC(3, WPAD_BLCMD_TEMPERATURE, RecordTemperature);
    EXPECT_TRUE(temperatures.empty());
    WPADBLStatus status = {};
    WPADRead(3, &status);
    EXPECT_EQ(status.temp, 20);
    EXPECT_EQ(status.press[0], PadBoardRawFromKg(10.0));
    Frame(3);
    ASSERT_EQ(temperatures.size(), 1u);
    EXPECT_EQ(temperatures[0].second, WPAD_ERR_NONE);
    Frame(3);
    EXPECT_EQ(temperatures.size(), 1u);
}

// After WPADDisconnect the channel stays gone even though the script still describes it; it
// returns only when a later line names it. The connection callback first reports NO_CONTROLLER and
// then NONE, three calls in all.
TEST_F(PadCallbackTest, ADisconnectedChannelReturnsOnlyWhenAttachedAnew) {
    Play("0 0 type=core\n3 0 type=core\n");
    KPADSetConnectCallback(0, RecordConnection);
    Frame(0);
    WPADDisconnect(0);
    Frame(0);
    u32 type = 0;
    EXPECT_EQ(WPADProbe(0, &type), WPAD_ERR_NO_CONTROLLER);
    Frame(0);
    EXPECT_EQ(WPADProbe(0, &type), WPAD_ERR_NONE);
    Frame(0);
    ASSERT_EQ(connections.size(), 3u);
    EXPECT_EQ(connections[1].second, WPAD_ERR_NO_CONTROLLER);
    EXPECT_EQ(connections[2].second, WPAD_ERR_NONE);
}

// Records every Motor call PadHost forwards, so the test can count them.
class RecordingSource : public PadScript {
public:
    void Motor(s32 chan, bool on) override { motors.emplace_back(chan, on); }
    std::vector<std::pair<s32, bool>> motors;
};

// The repeated RUMBLE changes nothing, so only two calls reach the source, one for each state
// change.
TEST_F(PadScriptTest, TheMotorReachesTheSourceOnChangesOnly) {
    RecordingSource source;
    PadHost::Get().SetSource(&source);
    WPADControlMotor(2, WPAD_MOTOR_RUMBLE);
    WPADControlMotor(2, WPAD_MOTOR_RUMBLE);
    EXPECT_TRUE(PadHost::Get().IsMotorOn(2));
    WPADControlMotor(2, WPAD_MOTOR_STOP);
    EXPECT_FALSE(PadHost::Get().IsMotorOn(2));
    EXPECT_EQ(source.motors, (std::vector<std::pair<s32, bool>>{{2, true}, {2, false}}));
}

}  // namespace

namespace {

// accs gives three readings for frame 0, and KPADRead returns them newest first, so the last one
// listed (z = 3.5) comes first. The frame 3 line has only two values and is rejected, so frame 3
// repeats frame 2's single reading.
TEST_F(PadScriptTest, AFramesSeveralMotionReadingsComeNewestFirst) {
    Play("0 0 type=core buttons=B accs=0,0,1;0,0,2;0,0,3.5\n"
         "2 0 acc=0,-1,0\n"
         "3 0 accs=1,2\n"                      // not a reading: the line is left out
         "4 0 accs=0,0,9\n");
    KPADStatus samples[KPAD_MAX_READ_BUFS] = {};
    ASSERT_EQ(KPADRead(0, samples, KPAD_MAX_READ_BUFS), 3);
    EXPECT_EQ(samples[0].acc.z, 3.5f);
    EXPECT_EQ(samples[1].acc.z, 2.0f);
    EXPECT_EQ(samples[2].acc.z, 1.0f);
    EXPECT_EQ(samples[2].hold, KPAD_BUTTON_B);
    EXPECT_EQ(samples[0].trig, KPAD_BUTTON_B);
    EXPECT_EQ(samples[1].trig, 0u);  // a press belongs to the newest reading only
    // The readings hold until a later line changes them; a reader with less room gets the newest.
    ASSERT_EQ(KPADRead(0, samples, 2), 2);
    EXPECT_EQ(samples[1].acc.z, 2.0f);
    EXPECT_EQ(KPADRead(0, samples, KPAD_MAX_READ_BUFS), 1);
    EXPECT_EQ(samples[0].acc.y, -1.0f);
    EXPECT_EQ(KPADRead(0, samples, KPAD_MAX_READ_BUFS), 1);
    EXPECT_EQ(KPADRead(0, samples, KPAD_MAX_READ_BUFS), 1);
    EXPECT_EQ(samples[0].acc.z, 9.0f);
}

// The line has KPAD_MAX_READ_BUFS + 1 readings, one more than fits, so the whole line is rejected
// and nothing is counted.
TEST_F(PadScriptTest, MoreReadingsThanARemoteSendsLeaveTheLineOut) {
    std::string line = "0 0 type=core accs=0,0,0";
    for (int i = 0; i < KPAD_MAX_READ_BUFS; ++i) {
        line += ";0,0,1";
    }
    Play((line + "\n").c_str());
    EXPECT_EQ(script.GetLineCount(), 0);
}

// A line's keys play in their order, and a key touches only its own fields: what earlier
// lines set stays.
TEST_F(PadScriptTest, ALinePlaysItsKeysInOrderAndKeepsWhatItDoesNotSet) {
    // Keys are applied left to right on each line. On frame 2, probe=-2 is overridden by
    // type=none's NO_CONTROLLER.
    script.Parse("0 0 type=classic buttons=A stick=0.5,-0.5 weights=10,20,30,40 temp=3 battery=7\n"
                 "1 0 type=core probe=-2\n"
                 "2 0 probe=-2 type=none\n"
                 "3 0 accs=0,0,1;0,0,2 err=-1\n"
                 "4 0 acc=0,1,0 pos=0.25,0.75 nacc=1,2,3\n");
    // NextFrame is called directly, bypassing PadHost, to inspect the raw per-frame input.
    PadChannelInput frames[5];
    for (PadChannelInput& input : frames) {
        script.NextFrame(0, input);
    }
    EXPECT_EQ(frames[0].devType, u32(WPAD_DEV_CLASSIC));
    EXPECT_EQ(frames[0].probe, WPAD_ERR_NONE);
    // attachment goes 1, 2, 3 on frames 0 to 2, where type is set, and stays at 3 on frames 3 and
    // 4, which set no type.
    EXPECT_EQ(frames[0].attachment, 1u);
    EXPECT_EQ(frames[1].devType, u32(WPAD_DEV_CORE));
    EXPECT_EQ(frames[1].probe, -2);
    EXPECT_EQ(frames[1].attachment, 2u);
    EXPECT_EQ(frames[1].hold, KPAD_BUTTON_A);
    EXPECT_EQ(frames[1].stick[1], -0.5f);
    EXPECT_EQ(frames[2].probe, WPAD_ERR_NO_CONTROLLER);
    EXPECT_EQ(frames[2].devType, u32(WPAD_DEV_CORE));  // a device gone keeps its type
    EXPECT_EQ(frames[2].attachment, 3u);
    // With two readings, the older one goes to earlierAcc and the newest to acc. A single acc on
    // frame 4 resets earlierAccCount to 0.
    EXPECT_EQ(frames[3].earlierAccCount, 1);
    EXPECT_EQ(frames[3].earlierAcc[0][2], 1.0f);
    EXPECT_EQ(frames[3].acc[2], 2.0f);
    EXPECT_EQ(frames[3].err, -1);
    EXPECT_EQ(frames[3].attachment, 3u);
    EXPECT_EQ(frames[4].earlierAccCount, 0);
    EXPECT_EQ(frames[4].acc[1], 1.0f);
    EXPECT_EQ(frames[4].pos[1], 0.75f);
    EXPECT_EQ(frames[4].nunchukAcc[2], 3.0f);
    // weights=10,20,30,40 from frame 0 still holds at frame 4, so press[3] is 40 kg in raw units.
    EXPECT_EQ(frames[4].press[3], PadBoardRawFromKg(40.0f));
    EXPECT_EQ(frames[4].temp, 3);
    EXPECT_EQ(frames[4].battery, 7);
    EXPECT_EQ(frames[4].hold, KPAD_BUTTON_A);
}

// A script is read when it is given: the frames that play it read no text.
TEST_F(PadScriptTest, PlayingALineAllocatesNothing) {
    std::string text = "0 0 type=core\n";
    for (int frame = 1; frame < 200; ++frame) {
        text += std::to_string(frame) + " 0 buttons=" + (frame % 2 == 0 ? "A+B" : "-") +
                " acc=0.4,0,-0.9 accs=0,0,1;0,0,2 pos=0.1,0.2 weights=1,2,3,4 probe=0\n";
    }
    script.Parse(text);
    PadChannelInput input;
    // The first frame is played before counting starts, so only the steady playback of frames 1 to
    // 199 is measured.
    script.NextFrame(0, input);
    const u64 before = GetHeapAllocationCount();
    for (int frame = 1; frame < 200; ++frame) {
        script.NextFrame(0, input);
    }
    // No heap allocation is counted while the remaining 199 frames play.
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
    // Frame 199 is odd, so its buttons are "-". accs follows acc on the line, so acc[2] is the
    // newer reading's 2.
    EXPECT_EQ(input.hold, 0u);
    EXPECT_EQ(input.acc[2], 2.0f);
}

} // namespace

namespace {

// The program's answer to the script's waits: the one state it names active, and every name
// it was asked.
std::string activeState;
// IsActive logs every name the script asks about and answers true only for the name in
// activeState.
std::vector<std::string> askedStates;

bool IsActive(const char* name) {
    askedStates.push_back(name);
    return activeState == name;
}

// The hook is installed for every test, and Hold returns the newest sample's held buttons.
class PadScriptWaitTest : public PadScriptTest {
protected:
    void SetUp() override {
        PadScriptTest::SetUp();
        activeState.clear();
        askedStates.clear();
        script.SetStateHook(IsActive);
    }
    u32 Hold(s32 chan) {
        s32 count = 0;
        return ReadOne(chan, count).hold;
    }
};

// The clock stands after the wait's frame on every channel, what was set held on; the next
// frame plays on the first read after the state is active.
TEST_F(PadScriptWaitTest, AWaitHoldsEveryChannelUntilTheStateIsActive) {
    Play("0 0 type=core buttons=B\n"
         "0 1 type=core\n"
         "1 wait=MainMenuState\n"
         "1 1 buttons=2\n"
         "2 0 buttons=A\n"
         "2 1 buttons=1\n"
         "3 0 buttons=-\n");
    // Frame 0 plays on the first read of each channel.
    EXPECT_EQ(Hold(0), KPAD_BUTTON_B);
    EXPECT_EQ(Hold(1), 0u);
    EXPECT_EQ(Hold(0), KPAD_BUTTON_B);
    // Frame 1's lines still play on the wait's own frame; the clock stops after them.
    EXPECT_EQ(Hold(1), KPAD_BUTTON_2);
    activeState = "LogoState";
    for (int frame = 0; frame < 50; ++frame) {
        ASSERT_EQ(Hold(0), KPAD_BUTTON_B) << frame;
        ASSERT_EQ(Hold(1), KPAD_BUTTON_2) << frame;
    }
    EXPECT_EQ(askedStates.back(), "MainMenuState");
    activeState = "MainMenuState";
    // On the first reads after the state is active, both channels play frame 2.
    EXPECT_EQ(Hold(0), KPAD_BUTTON_A);
    EXPECT_EQ(Hold(1), KPAD_BUTTON_1);
    // Once met, a wait is not asked again: the state may leave.
    activeState.clear();
    // Frame 3 releases channel 0, while channel 1 keeps 1 because no later line changes it.
    EXPECT_EQ(Hold(0), 0u);
    EXPECT_EQ(Hold(1), KPAD_BUTTON_1);
}

// Frames after a wait count from the state's arrival: a press a settling time later.
TEST_F(PadScriptWaitTest, LinesAfterAWaitCountFromTheStatesArrival) {
    Play("0 0 type=core\n"
         "10 wait=MenuState\n"
         "40 0 buttons=A\n"
         "41 wait=RaceState\n"
         "42 0 buttons=-\n"
         "44 0 buttons=PLUS\n");
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_EQ(Hold(0), 0u) << frame;
    }
    activeState = "MenuState";
    // The wait is at frame 10 and the press at frame 40, 30 frames later. reads starts at 1 to
    // count the first Hold, so the press shows on the 30th read.
    int reads = 1;
    while (Hold(0) == 0 && reads < 100) {
        ++reads;
    }
    EXPECT_EQ(reads, 30);
    // Held through the second wait.
    activeState = "SomewhereElse";
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_EQ(Hold(0), KPAD_BUTTON_A) << frame;
    }
    activeState = "RaceState";
    // The first read after RaceState plays frame 42, then frame 43 (no line), then frame 44's
    // PLUS.
    EXPECT_EQ(Hold(0), 0u);
    EXPECT_EQ(Hold(0), 0u);
    EXPECT_EQ(Hold(0), KPAD_BUTTON_PLUS);
}

// Nobody to ask: the wait never ends and the run meets its frame limit.
TEST_F(PadScriptWaitTest, WithoutAHookAWaitHoldsForEver) {
    // With no hook the wait at frame 0 is never met, so frame 1's A never plays.
    script.SetStateHook(nullptr);
    Play("0 0 type=core\n0 wait=MainMenuState\n1 0 buttons=A\n");
    for (int frame = 0; frame < 1000; ++frame) {
        ASSERT_EQ(Hold(0), 0u) << frame;
    }
}

// The file names passed to the shot hook, in the order the shots were taken.
std::vector<std::string> shotFiles;

void RecordShot(const char* file) { shotFiles.push_back(file); }

// A shot is taken on the read of remote 0 that plays its frame; a wait holds it as it holds
// the lines, and the other remotes' reads take none.
TEST_F(PadScriptWaitTest, AShotIsTakenWhenRemoteZeroPlaysItsFrame) {
    shotFiles.clear();
    script.SetShotHook(RecordShot);
    Play("0 0 type=core\n"
         "0 1 type=core\n"
         "2 shot=first.png\n"
         "3 wait=MenuState\n"
         "4 shot=second.png\n"
         "4 shot=third.png\n");
    // These two reads play frames 0 and 1. Reads of channel 1 move no shot, so the third read of
    // channel 0 plays frame 2's shot.
    Hold(0);
    Hold(0);
    for (int read = 0; read < 10; ++read) {
        Hold(1);
    }
    EXPECT_TRUE(shotFiles.empty());
    Hold(0);
    EXPECT_EQ(shotFiles, std::vector<std::string>{"first.png"});
    for (int read = 0; read < 20; ++read) {
        Hold(0);
    }
    EXPECT_EQ(shotFiles.size(), 1u) << "held by the wait";
    activeState = "MenuState";
    // A single read of remote 0 plays frame 4, and both of its shots are taken in line order.
    Hold(0);
    EXPECT_EQ(shotFiles, (std::vector<std::string>{"first.png", "second.png", "third.png"}));
    script.SetShotHook(nullptr);
}

TEST_F(PadScriptWaitTest, BadWaitLinesAreLeftOut) {
    struct Case {
        const char* text;
        int lines;
    };
    // Waits and shots take exactly one word after '=' and a frame number of 0 or more. They are
    // checked against earlier lines of their own kind, while a channel line is checked only
    // against its own channel's earlier lines.
    const Case cases[] = {
        {"3 wait=MainMenuState\n", 1},
        {"3 wait=MainMenuState # comment\n", 1},
        {"3 wait=\n", 0},                             // no state
        {"3 wait=MainMenuState 0 buttons=A\n", 0},    // more after the state
        {"wait=MainMenuState\n", 0},                  // no frame
        {"-1 wait=MainMenuState\n", 0},               // no frame
        {"5 wait=A\n3 wait=B\n", 1},                  // before an earlier wait
        {"5 wait=A\n5 wait=B\n3 0 type=core\n", 3},   // channels keep their own order
        {"3 shot=menu.png\n", 1},
        {"3 shot=\n", 0},                             // no file
        {"3 shot=menu.png race.png\n", 0},            // more after the file
        {"5 shot=a.png\n3 shot=b.png\n", 1},         // before an earlier shot
    };
    for (const Case& test : cases) {
        // A fresh script for each case, so line counts do not build up from one case to the next.
        PadScript parsed;
        parsed.Parse(test.text);
        EXPECT_EQ(parsed.GetLineCount(), test.lines) << test.text;
    }
}

}  // namespace
