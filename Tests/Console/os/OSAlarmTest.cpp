/*
 * Tests the alarm calls with a handler that records each call in a Calls block reached through the
 * alarm's userData. Each test arms an alarm, sets it one-shot or periodic, and waits with
 * WaitUntil for the count to reach a value. GiveOtherThreadsTime then leaves room for a late or
 * extra call to show. Handlers run on another thread, so the fields the tests read while a handler
 * may run are atomic.
 */
#include "Console/os/OSAlarm.h"
#include "Console/os/OSInterrupt.h"
#include "Tests/Console/os/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

struct Calls {
    std::atomic<int> count{0};
    std::atomic<OSTime> lastTime{0};
    std::atomic<bool> inside{false};
    // It starts true and goes false if any call gets a null context, so it holds across every
    // call.
    std::atomic<bool> sawContext{true};
    OSTime busyTicks = 0;  // how long each call lasts
};

Calls& CallsOf(OSAlarm* alarm) {
    return *static_cast<Calls*>(alarm->userData);
}

void RecordCall(OSAlarm* alarm, OSContext* context) {
    Calls& calls = CallsOf(alarm);
    calls.inside = true;
    if (context == nullptr) {
        calls.sawContext = false;
    }
    calls.lastTime = OSGetTime();
    // The sleep keeps the handler running, so a test can cancel while inside is true.
    if (calls.busyTicks > 0) {
        OSSleepTicks(calls.busyTicks);
    }
    calls.inside = false;
    // Last: once a test sees the count, the handler no longer touches what the test owns.
    ++calls.count;
}

// This must come before any OSSetAlarm, since RecordCall reads userData.
void Arm(OSAlarm& alarm, Calls& calls) {
    OSCreateAlarm(&alarm);
    alarm.userData = &calls;
}

TEST(OSAlarm, OneShotFiresOnceAfterItsDelay) {
    Calls calls;
    OSAlarm alarm;
    Arm(alarm, calls);
    const OSTime delay = OSMillisecondsToTicks(2);
    const OSTime setAt = OSGetTime();
    OSSetAlarm(&alarm, delay, RecordCall);

    ASSERT_TRUE(WaitUntil([&] { return calls.count == 1; }));
    EXPECT_GE(calls.lastTime - setAt, delay);
    EXPECT_TRUE(calls.sawContext);
    GiveOtherThreadsTime();
    EXPECT_EQ(calls.count, 1);
}

TEST(OSAlarm, PeriodicFiresUntilCancelled) {
    Calls calls;
    OSAlarm alarm;
    Arm(alarm, calls);
    OSSetPeriodicAlarm(&alarm, OSGetTime(), OSMillisecondsToTicks(1), RecordCall);
    ASSERT_TRUE(WaitUntil([&] { return calls.count >= 3; }));

    OSCancelAlarm(&alarm);
    const int countAtCancel = calls.count;
    GiveOtherThreadsTime();
    EXPECT_EQ(calls.count, countAtCancel);
}

TEST(OSAlarm, CancelWaitsForARunningHandler) {
    Calls calls;
    calls.busyTicks = OSMillisecondsToTicks(5);
    OSAlarm alarm;
    Arm(alarm, calls);
    OSSetPeriodicAlarm(&alarm, OSGetTime(), OSMillisecondsToTicks(1), RecordCall);
    ASSERT_TRUE(WaitUntil([&] { return calls.inside.load(); }));

    OSCancelAlarm(&alarm);
    // OSCancelAlarm must return only after the running handler has finished; the handler's 5 ms
    // sleep keeps that window wide.
    EXPECT_FALSE(calls.inside);
    const int countAtCancel = calls.count;
    GiveOtherThreadsTime();
    EXPECT_EQ(calls.count, countAtCancel);
}

TEST(OSAlarm, HandlersRunWithInterruptsDisabled) {
    Calls calls;
    OSAlarm alarm;
    Arm(alarm, calls);
    // While interrupts are disabled, a zero-delay alarm must not fire; it runs only once they are
    // restored.
    const BOOL level = OSDisableInterrupts();
    OSSetAlarm(&alarm, 0, RecordCall);
    GiveOtherThreadsTime();
    EXPECT_EQ(calls.count, 0);
    OSRestoreInterrupts(level);
    EXPECT_TRUE(WaitUntil([&] { return calls.count == 1; }));
}

TEST(OSAlarm, SettingAgainReplacesThePendingCall) {
    Calls calls;
    OSAlarm alarm;
    Arm(alarm, calls);
    OSSetAlarm(&alarm, OSSecondsToTicks(60.0), RecordCall);
    // The count reaching 1 within the wait shows that the zero-delay setting replaced the
    // 60-second one.
    OSSetAlarm(&alarm, 0, RecordCall);
    ASSERT_TRUE(WaitUntil([&] { return calls.count == 1; }));
    OSCancelAlarm(&alarm);
}

// A fired one-shot alarm is no longer the stand-in's: its owner may free it without
// cancelling it (the sanitizer build would see the alarm thread read it afterwards).
TEST(OSAlarm, AFiredOneShotAlarmMayBeFreedWithoutCancelling) {
    Calls calls;
    auto alarm = std::make_unique<OSAlarm>();
    Arm(*alarm, calls);
    OSSetAlarm(alarm.get(), 0, RecordCall);
    ASSERT_TRUE(WaitUntil([&] { return calls.count == 1; }));
    alarm.reset();

    // A later alarm that still fires shows the alarm thread keeps working after the fired alarm
    // was freed.
    Calls laterCalls;
    OSAlarm later;
    Arm(later, laterCalls);
    OSSetAlarm(&later, OSMillisecondsToTicks(1), RecordCall);
    EXPECT_TRUE(WaitUntil([&] { return laterCalls.count == 1; }));
}

}  // namespace
