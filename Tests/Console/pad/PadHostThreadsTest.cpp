#include "Console/os/OSInterrupt.h"
#include "Console/pad/PadHost.h"
#include "Console/pad/WPAD.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The rumble alarm switches the motors from its own thread under the interrupt lock while the
// main thread disconnects channels, which switches their motors off (under ThreadSanitizer a
// switch without the lock is a reported race).
TEST(PadHostThreadsTest, DisconnectingSwitchesTheMotorUnderTheAlarmsLock) {
    PadHost::Get().Reset();
    constexpr int SWITCHES = 2000;
    std::thread alarm([] {
        for (int turn = 0; turn < SWITCHES; ++turn) {
            const BOOL level = OSDisableInterrupts();
            WPADControlMotor(1, turn % 2 == 0 ? WPAD_MOTOR_RUMBLE : WPAD_MOTOR_STOP);
            OSRestoreInterrupts(level);
        }
    });
    for (int turn = 0; turn < SWITCHES; ++turn) {
        WPADDisconnect(1);
    }
    alarm.join();
    WPADDisconnect(1);
    EXPECT_FALSE(PadHost::Get().IsMotorOn(1));
    PadHost::Get().Reset();
}

}  // namespace
