/*
 * Covers smaller rules of the remote input, the mapper registry and the rumble: the pointer
 * switch, clearing the buttons, removing a mapper registered twice, and how rumble slots, motors
 * and the settings' pattern count behave. The rumble fixture loads no settings and stops the
 * alarm, so only the test's DoUpdate calls move the default "Unknown" pattern.
 */
#include "ScriptedPads.h"

#include "Library/Debug/Debug.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WiiInputPointer, SwitchingThePointerRemembersItsState) {
    ScriptedPads pads("0 0 type=core\n");
    WiiInput* input = WiiInput::Instance();
    const struct {
        bool enable;
    } steps[] = {{false}, {true}, {false}, {true}};
    for (const auto& step : steps) {
        input->EnableDPD(0, step.enable);
        EXPECT_EQ(PadHost::Get().IsPointerOn(0), step.enable) << step.enable;
    }
}

TEST(WiiInputButtons, ClearingThePadInputSwallowsPressesHoldsAndReleases) {
    // Channel 0 presses A in frame 1 and channel 1 lets go in frame 1 of the B it held in frame 0,
    // so after two frames there is a press on one channel and a release on the other to clear.
    ScriptedPads pads("0 0 type=core\n1 0 buttons=A\n0 1 type=core buttons=B\n1 1 buttons=-\n");
    WiiInput* input = WiiInput::Instance();
    ScriptedPads::Frames(2);
    ASSERT_EQ(input->GetButtonsTriggered(0), KPAD_BUTTON_A);
    ASSERT_EQ(input->GetButtonsReleased(1), KPAD_BUTTON_B);
    input->ClearPadInput();
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_EQ(input->GetButtons(channel), 0u) << channel;
        EXPECT_EQ(input->GetButtonsTriggered(channel), 0u) << channel;
        EXPECT_EQ(input->GetButtonsReleased(channel), 0u) << channel;
    }
}

class MapperStub : public InputMapper {
public:
    explicit MapperStub(float answer) : answer(answer) {}
    float ReadInput(int, int) override { return answer; }
    void Update(float) override {}

private:
    float answer;
};

TEST(InputControllerRegistry, UnregisteringADuplicateRemovesItsFirstEntry) {
    MapperStub a(1.0f);
    MapperStub b(2.0f);
    InputController* controller = InputController::Instance();
    controller->RegisterInputMapper(&a);
    controller->RegisterInputMapper(&b);
    controller->RegisterInputMapper(&a);
    // The list was a, b, a; removing a takes out its first entry and leaves b, a, so b now answers
    // first with 2 and two entries remain.
    controller->UnregisterInputMapper(&a);
    EXPECT_EQ(controller->ReadInput(1, 0), 2.0f);
    EXPECT_EQ(controller->GetMapperCount(), 2u);
    // The stubs are locals while the controller singleton outlives the test, hence the Exit at the
    // end.
    controller->Exit();
}

// Rumble with the one pattern of a fresh start ("Unknown": 0.1 s on, 0.1 s off, sets of
// 0.3 s, 1 s long), stepped by the test alone.
class RumbleRules : public testing::Test {
protected:
    RumbleRules() : pads("0 0 type=core\n0 1 type=core\n") {
        rumble->Init();
        rumble->EndRumbleAlarm();
    }
    ~RumbleRules() override { rumble->Exit(); }

    void StartMotorOfPlayer0() {
        rumble->PlayRumble("Unknown", 0, true);
        // 0.05 s lies within the pattern's first 0.1 s on, so the motor must be running.
        rumble->DoUpdate(0.05f);
        ASSERT_TRUE(PadHost::Get().IsMotorOn(0));
    }

    ScriptedPads pads;
    ForceFeedback* rumble = ForceFeedback::Instance();
};

TEST_F(RumbleRules, ASingularPatternAlreadyPlayingIsNotRestarted) {
    rumble->PlayRumble("Unknown", 0, false);
    rumble->DoUpdate(0.25f);
    rumble->DoUpdate(0.25f);
    // The 1 s pattern stands at 0.5 s after two 0.25 s steps; since it is already playing, neither
    // its time nor its loop flag changes.
    rumble->PlaySingularRumble("Unknown", 0, true);
    const ActiveRumble* slot = rumble->FindActiveRumble("Unknown", 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_FLOAT_EQ(slot->currentTime, 0.5f);
    EXPECT_FALSE(slot->isLooped);
}

TEST_F(RumbleRules, EndingOrResettingTheRumbleStopsTheMotors) {
    const struct {
        const char* name;
        void (*stop)(ForceFeedback* rumble);
    } cases[] = {{"ResetRumbles", [](ForceFeedback* rumble) { rumble->ResetRumbles(); }},
                 {"Exit", [](ForceFeedback* rumble) { rumble->Exit(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts the motor anew, so Exit, run second, also finds a running motor; the
        // fixture's destructor then calls Exit once more.
        StartMotorOfPlayer0();
        c.stop(rumble);
        EXPECT_FALSE(PadHost::Get().IsMotorOn(0));
        EXPECT_FALSE(WiiInput::Instance()->IsMotorStarted(0));
        EXPECT_EQ(rumble->FindActiveRumble("Unknown", 0), nullptr);
    }
}

TEST_F(RumbleRules, ThePatternCountOfTheSettingsIsKeptInRange) {
    const struct {
        int count;
        int kept;
        bool warned;
    } cases[] = {{-1, 0, true}, {ForceFeedback::MAX_PATTERNS, ForceFeedback::MAX_PATTERNS, false},
                 {ForceFeedback::MAX_PATTERNS + 1, ForceFeedback::MAX_PATTERNS, true}};
    for (const auto& c : cases) {
        // Each case reads a section with only a Count: -1 keeps 0 patterns and warns, MAX_PATTERNS
        // is kept without a warning, and one more is cut to MAX_PATTERNS with a warning.
        const std::string text =
            "[Rumble] \"Force Feedback\"\n{\n\"Count\" " + std::to_string(c.count) + "\n}\n";
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned int>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer reader(&file, false);
        const int warnings = Debug::Instance()->GetWarningCount();
        rumble->Serialize(&reader, "Force Feedback");
        EXPECT_EQ(rumble->GetConfigCount(), c.kept) << c.count;
        EXPECT_EQ(Debug::Instance()->GetWarningCount() > warnings, c.warned) << c.count;
    }
}

}  // namespace
