#include "Library/Input/wii/BalanceBoardInput.h"

#include "Console/os/OSReport.h"
#include "Console/os/OSTime.h"
#include "Console/pad/KPAD.h"
#include "Console/wbc/WBC.h"

#include <cstring>

namespace {

constexpr OSTime WAIT_STEP = 10;
// Far beyond any answer of a board that is there at all.
constexpr OSTime WAIT_LIMIT = OSSecondsToTicks(5.0);
constexpr OSTime CALIBRATION_RETRY = OSMillisecondsToTicks(500);

// The pointing-sensor modes and data formats set when an extension is plugged in.
constexpr u32 DPD_OFF = 0;
constexpr u32 DPD_STANDARD = 1;
constexpr u32 DPD_EXTENDED = 3;

// What an extension plugged into the channel sets up, and how it is reported.
struct ExtensionSetting {
    u32 result;
    u32 dpd;
    u32 format;
    const char* report;
};

constexpr ExtensionSetting EXTENSION_SETTINGS[] = {
    {WPAD_DEV_FUTURE, DPD_EXTENDED, WPAD_FMT_CORE_ACC_DPD, "Extension is not useful on channel%d.\n"},
    {WPAD_DEV_NOT_SUPPORTED, DPD_EXTENDED, WPAD_FMT_CORE_ACC_DPD, "Extension is not useful on channel%d.\n"},
    {WPAD_DEV_CORE, DPD_EXTENDED, WPAD_FMT_CORE_ACC_DPD, "Extension removed on channel%d.\n"},
    {WPAD_DEV_FREESTYLE, DPD_STANDARD, WPAD_FMT_FREESTYLE_ACC_DPD, "Freestyle initialized on channel%d.\n"},
    {WPAD_DEV_CLASSIC, DPD_STANDARD, WPAD_FMT_CLASSIC_ACC_DPD, "Classicstyle initialized on channel%d.\n"},
    {WPAD_DEV_BALANCE_CHECKER, DPD_OFF, WPAD_FMT_BALANCE_CHECKER, "Balance Wii board initialized on channel%d.\n"},
};

void ZeroFour(double* values) {
    for (int i = 0; i < 4; ++i) {
        values[i] = 0.0;
    }
}

}  // namespace

void BalanceBoardInput::Init() {
    if (isInitialized) {
        return;
    }
    KPADSetConnectCallback(CHANNEL, ConnectCallback);
    while (WPADGetStatus() != WPAD_STATE_SETUP) {
    }
    isInitialized = true;
    isTemperatureUpdated = false;
    isZeroPointSet = false;
    std::memset(&status, 0, sizeof(status));
    ZeroFour(weight);
}

// The remote library shuts down after this and drops every connection, so the board's session
// ends with it: a later Init starts from no board, as at power-on, never from a stale zero
// point or a connection that is gone.
bool BalanceBoardInput::Exit() {
    status = {};
    isTemperatureUpdated = false;
    isTemperatureAnswered = false;
    isZeroPointSet = false;
    isConnected = false;
    isReady = false;
    isZeroPointCommandIssued = false;
    zeroPointWaitTime = 0.0f;
    numZeroPointSamples = 0;
    isReconnectIssued = false;
    isActivated = false;
    isStandingOn = false;
    ZeroFour(weight);
    ZeroFour(zero);
    isCalibrating = false;
    isRequired = false;
    isInitialized = false;
    return true;
}

void BalanceBoardInput::Activate() {
    isActivated = true;
    u32 type = WPAD_DEV_NOT_FOUND;
    if (WPADProbe(CHANNEL, &type) == WPAD_ERR_NONE && type != WPAD_DEV_BALANCE_CHECKER) {
        WPADDisconnect(CHANNEL);
    }
}

void BalanceBoardInput::Deactivate() {
    isActivated = false;
    u32 type = WPAD_DEV_NOT_FOUND;
    if (WPADProbe(CHANNEL, &type) == WPAD_ERR_NONE && type == WPAD_DEV_BALANCE_CHECKER) {
        WPADDisconnect(CHANNEL);
    }
}

bool BalanceBoardInput::IsPaired() const {
    return WPADIsRegisteredBLC() != 0;
}

bool BalanceBoardInput::IsCalibrationFunctionInited() const {
    return WBCGetCalibrationStatus() != 0;
}

void BalanceBoardInput::ConnectCallback(s32 chan, s32 reason) {
    BalanceBoardInput* board = Instance();
    board->isConnected = false;
    board->isReady = false;
    if (reason != WPAD_ERR_NONE) {
        OSReport("Channel%d is disconnected.\n", static_cast<int>(chan));
        return;
    }
    board->OnConnect(chan);
}

void BalanceBoardInput::OnConnect(s32 chan) {
    u32 type = WPAD_DEV_NOT_FOUND;
    WPADProbe(chan, &type);
    if (chan != CHANNEL) {
        return;
    }
    const bool isBoard = type == WPAD_DEV_BALANCE_CHECKER;
    if (!isActivated) {
        if (isBoard) {
            OSReport("Channel%d Balance Board not activated.\n", static_cast<int>(chan));
            WPADDisconnect(chan);
        } else {
            OSReport("Channel%d (Wii Remote) is connected.\n", static_cast<int>(chan));
        }
        return;
    }
    if (!isBoard) {
        OSReport("Channel%d is reserved for Balance Wii board.\n", static_cast<int>(chan));
        WPADDisconnect(chan);
        return;
    }
    AcceptBoard(chan);
}

// A board whose calibration set-up the board library refuses cannot give weights: it stays
// not connected (its message asks for it) instead of halting the program.
void BalanceBoardInput::AcceptBoard(s32 chan) {
    if (WBCSetupCalibration() < 0) {
        OSReport("Balance Wii board FATAL ERROR!!\n");
        return;
    }
    OSReport("Channel%d (Balance Board) is connected.\n", static_cast<int>(chan));
    WPADSetExtensionCallback(chan, ExtensionCallback);
    isConnected = true;
}

void BalanceBoardInput::ExtensionCallback(s32 chan, s32 result) {
    const int channel = static_cast<int>(chan);
    if (result == static_cast<s32>(WPAD_DEV_UNKNOWN)) {
        OSReport("Initializing extension on channel%d...\n", channel);
        return;
    }
    for (const ExtensionSetting& setting : EXTENSION_SETTINGS) {
        if (result != static_cast<s32>(setting.result)) {
            continue;
        }
        WPADControlDpd(chan, setting.dpd, nullptr);
        WPADSetDataFormat(chan, setting.format);
        if (setting.result == WPAD_DEV_BALANCE_CHECKER) {
            WPADControlBLC(chan, WPAD_BLCMD_ON, nullptr);
            if (Instance()->isZeroPointSet) {
                Instance()->isReconnectIssued = true;
            }
        }
        OSReport(setting.report, channel);
        return;
    }
}

// A request that failed (the board left) or a sample in error tells nothing about the
// board's temperature: an empty record would read as a valid 0 degrees and let a zero-point
// measurement start on no temperature at all.
void BalanceBoardInput::TemperatureCallback(s32 chan, s32 result) {
    BalanceBoardInput* board = Instance();
    if (result != WPAD_ERR_NONE) {
        board->isTemperatureAnswered = true;
        return;
    }
    WPADBLStatus sample = {};
    WPADRead(chan, &sample);
    if (sample.err != 0) {
        board->isTemperatureAnswered = true;
        return;
    }
    if (sample.temp != WPAD_BL_TEMP_UNKNOWN_HIGH && sample.temp != WPAD_BL_TEMP_UNKNOWN_LOW) {
        board->status.temp = sample.temp;
        board->isTemperatureUpdated = true;
        board->isTemperatureAnswered = true;
        return;
    }
    WPADControlBLC(chan, WPAD_BLCMD_TEMPERATURE, TemperatureCallback);
}

// The bounds are kept by the clock: a sleep on the host lasts far longer than the few ticks
// asked for, so adding up the steps asked for would stretch five seconds into many minutes.
bool BalanceBoardInput::WaitForBoard(const bool& flag) {
    const OSTime start = OSGetTime();
    while (!flag && OSGetTime() - start < WAIT_LIMIT) {
        KPADStatus scratch[KPAD_MAX_READ_BUFS];
        KPADRead(CHANNEL, scratch, KPAD_MAX_READ_BUFS);
        if (flag) {
            break;
        }
        OSSleepTicks(WAIT_STEP);
    }
    return flag;
}

void BalanceBoardInput::UpdateTemperature(bool doWait) {
    if (!isConnected) {
        return;
    }
    isTemperatureUpdated = false;
    isTemperatureAnswered = false;
    WPADControlBLC(CHANNEL, WPAD_BLCMD_TEMPERATURE, TemperatureCallback);
    // An answer without a temperature ends the wait too: none is coming for this request,
    // and waiting on would hold the program for the whole bound.
    if (doWait) {
        WaitForBoard(isTemperatureAnswered);
    }
}

void BalanceBoardInput::SetZeroPoint(bool doWait) {
    if (!isConnected) {
        return;
    }
    isZeroPointSet = false;
    UpdateTemperature(doWait);
    if (!doWait) {
        isZeroPointCommandIssued = true;
        zeroPointWaitTime = 0.0f;
        ZeroFour(zero);
        numZeroPointSamples = 0;
        return;
    }
    // Timed by the clock, as WaitForBoard is.
    const OSTime start = OSGetTime();
    OSTime lastSetUp = start;
    while (!IsCalibrationFunctionInited() && OSGetTime() - start < WAIT_LIMIT) {
        OSSleepTicks(WAIT_STEP);
        if (OSGetTime() - lastSetUp >= CALIBRATION_RETRY) {
            lastSetUp = OSGetTime();
            WBCSetupCalibration();
        }
    }
    if (!IsCalibrationFunctionInited()) {
        return;
    }
    ReadStatus();
    for (int i = 0; i < 4; ++i) {
        zero[i] = status.press[i];
    }
    WBCSetZEROPoint(zero, 4);
    isZeroPointSet = true;
}

void BalanceBoardInput::ReadStatus() {
    isStandingOn = false;
    std::memset(&status, 0, sizeof(status));
    if (!isConnected || !IsCalibrationFunctionInited()) {
        return;
    }
    WPADRead(CHANNEL, &status);
    if (status.err == 0 && WBCRead(&status, weight, 4) == 1) {
        isStandingOn = true;
    }
}

void BalanceBoardInput::SampleZeroPoint() {
    ReadStatus();
    for (int i = 0; i < 4; ++i) {
        zero[i] += status.press[i];
    }
    ++numZeroPointSamples;
}

void BalanceBoardInput::FinishZeroPoint() {
    isZeroPointCommandIssued = false;
    zeroPointWaitTime = 0.0f;
    if (!isZeroPointSet) {
        SampleZeroPoint();
        for (int i = 0; i < 4; ++i) {
            zero[i] /= numZeroPointSamples;
        }
    }
    WBCSetZEROPoint(zero, 4);
    isZeroPointSet = true;
    isReady = true;
}

bool BalanceBoardInput::Update(float deltaTime) {
    if (!isActivated) {
        return true;
    }
    if (isReconnectIssued) {
        if (IsCalibrationFunctionInited()) {
            UpdateTemperature(false);
            isZeroPointCommandIssued = true;
            isReconnectIssued = false;
        }
        return true;
    }
    if (isZeroPointCommandIssued) {
        if (!isTemperatureUpdated || !IsCalibrationFunctionInited()) {
            zeroPointWaitTime = 0.0f;
            if (!isZeroPointSet) {
                ZeroFour(zero);
                numZeroPointSamples = 0;
            }
        } else {
            zeroPointWaitTime += deltaTime;
            if (zeroPointWaitTime < ZERO_POINT_TIME) {
                if (!isZeroPointSet) {
                    SampleZeroPoint();
                }
            } else {
                FinishZeroPoint();
            }
        }
    }
    if (isConnected && isReady) {
        ReadStatus();
        for (double value : weight) {
            if (value < DRIFT_LIMIT) {
                WBCSetZEROPoint(zero, 4);
                break;
            }
        }
    }
    return true;
}

float BalanceBoardInput::GetWeightValue(u8 index) const {
    if (isStandingOn && isReady && index < 4) {
        return static_cast<float>(weight[index]);
    }
    return 0.0001f;
}

float BalanceBoardInput::GetWeightValue() {
    if (!isStandingOn || !isReady) {
        return 1.0f;
    }
    const double total = ((weight[0] + weight[1]) + weight[2]) + weight[3];
    double corrected = 0.0;
    const s32 result = WBCGetTGCWeight(total, &corrected, &status);
    if (result == WBC_ERROR_BAD_WEIGHT || result == WBC_ERROR_NOT_READY) {
        return 1.0f;
    }
    if (result == WBC_ERROR_NEED_TEMPERATURE) {
        UpdateTemperature(true);
        return 1.0f;
    }
    return static_cast<float>(corrected);
}

int BalanceBoardInput::GetBatteryLevel() {
    if (!isConnected || !isActivated) {
        return 0;
    }
    ReadStatus();
    return WBCGetBatteryLevel(status.battery);
}

bool BalanceBoardInput::ShouldCloseLowBatteryMessage() {
    ReadStatus();
    return status.battery >= BATTERY_OK;
}
