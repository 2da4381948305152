#pragma once
#include "Console/pad/WPAD.h"
#include "Library/Util/Singleton.h"

// Owns the balance board on channel 3: its connection and activation by the game, the zero
// point (the empty board's sensor values), temperature updates, the four sensor weights, the
// total, whether someone stands on it, and the battery. The remote library's callbacks arrive
// on the main thread while WiiInput::Update reads the channels, so the flags they set are
// plain fields.
class BalanceBoardInput : public Singleton<BalanceBoardInput> {
public:
    static constexpr s32 CHANNEL = 3;
    static constexpr float ZERO_POINT_TIME = 2.0f;
    // Weights below this on any sensor mean the zero point drifted: it is applied again.
    static constexpr double DRIFT_LIMIT = -2.0;
    // The raw battery value from which the low-battery message may close.
    static constexpr u8 BATTERY_OK = 110;

    void Init();
    bool Exit();
    bool Update(float deltaTime);
    void Activate();
    void Deactivate();

    bool IsConnected() const { return isConnected; }
    bool IsReady() const { return isReady; }
    bool IsActivated() const { return isActivated; }
    bool IsPaired() const;
    bool IsCalibrationFunctionInited() const;
    bool IsStandingOn() const { return isStandingOn; }
    bool IsZeroPointSet() const { return isZeroPointSet; }
    const double* GetZeroPoint() const { return zero; }
    void ReadStatus();
    // 0.0001 (never 0) unless someone stands on a ready board.
    float GetWeightValue(u8 index) const;
    // The temperature-corrected total; 1.0 when there is none, so callers may divide by it.
    float GetWeightValue();
    void UpdateTemperature(bool doWait);
    void SetZeroPoint(bool doWait);
    int GetBatteryLevel();
    bool ShouldCloseLowBatteryMessage();

    bool isCalibrating = false;
    bool isRequired = false;

    static void ConnectCallback(s32 chan, s32 reason);
    static void ExtensionCallback(s32 chan, s32 result);
    static void TemperatureCallback(s32 chan, s32 result);

private:
    friend class Singleton<BalanceBoardInput>;
    BalanceBoardInput() = default;

    void OnConnect(s32 chan);
    void AcceptBoard(s32 chan);
    void SampleZeroPoint();
    void FinishZeroPoint();
    // Waits for a callback that only a read of the channel delivers here: reads the board's
    // channel between the sleeps, and gives up after a bound rather than hang the program.
    static bool WaitForBoard(const bool& flag);

    bool isInitialized = false;
    WPADBLStatus status = {};
    bool isTemperatureUpdated = false;
    // The board answered the last temperature request, with a temperature or without one.
    bool isTemperatureAnswered = false;
    bool isZeroPointSet = false;
    bool isConnected = false;
    bool isReady = false;
    bool isZeroPointCommandIssued = false;
    float zeroPointWaitTime = 0.0f;
    s32 numZeroPointSamples = 0;
    bool isReconnectIssued = false;
    bool isActivated = false;
    bool isStandingOn = false;
    double weight[4] = {};
    double zero[4] = {};
};
