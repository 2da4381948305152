#pragma once
#include "Console/pad/KPAD.h"
#include "Console/pad/WPAD.h"
#include "Library/Util/Singleton.h"

// The one owner of the remote libraries. Once a frame it reads the four channels and keeps,
// per channel, the newest samples, the pointer and nunchuk stick with their previous frame's
// position, the probed device type, a connection counter, the rumble motor with its run time,
// and whether the game needs the remote and lets it stay connected. Everything above reads the
// remotes through here; the frame update also drives the balance board's.
class WiiInput : public Singleton<WiiInput> {
public:
    enum DeviceType : u32 {
        DEVICE_CORE = 0,
        DEVICE_NUNCHUK = 1,
        DEVICE_CLASSIC = 2,
        DEVICE_FUTURE = 0xFB,
        DEVICE_NOT_SUPPORTED = 0xFC,
        DEVICE_NOT_FOUND = 0xFD,
        DEVICE_UNKNOWN = 0xFF,
    };

    static constexpr int MAX_CONTROLLERS = 4;
    static constexpr int SAMPLES = KPAD_MAX_READ_BUFS;
    // The probe's type of the balance board, which has no enumerator of its own.
    static constexpr u32 BALANCE_BOARD_TYPE = WPAD_DEV_BALANCE_CHECKER;

    ~WiiInput() override;

    void Init();
    void Exit();
    void Update(float deltaTime);

    u32 GetButtons(int channel) const { return pads[channel][0].hold; }
    u32 GetButtonsTriggered(int channel) const { return pads[channel][0].trig; }
    u32 GetButtonsReleased(int channel) const { return pads[channel][0].release; }
    // Later readers in the same frame do not see these presses again.
    void RemoveTriggered(int channel, u32 mask) { pads[channel][0].trig &= ~mask; }
    void GetAimPosition(int channel, float& x, float& y) const;
    // Previous minus current position.
    void GetAimDelta(int channel, float& dx, float& dy) const;
    void GetAcceleration(int channel, float& x, float& y, float& z) const;
    void GetAcceleration(int channel, int sample, float& x, float& y, float& z) const;
    int GetReads(int channel) const { return reads[channel]; }
    // Leaves the outputs alone for a sample in error; 0, 0, 0 without a nunchuk.
    void GetNunchukAcceleration(int channel, float& x, float& y, float& z) const;
    void GetStickPosition(int channel, float& x, float& y) const;
    void GetStickLastPosition(int channel, float& x, float& y) const;
    u32 GetDeviceType(int channel) const { return padType[channel]; }
    // Present for at least three updates.
    bool IsPadConnectionDone(int channel) const { return padConnected[channel] > 2; }
    int GetMaxControllers() const { return MAX_CONTROLLERS; }
    int GetActiveControllerCount() const { return activeControllerCount; }
    KPADStatus* GetKPADStatusRaw(int channel, int sample) { return &pads[channel][sample]; }
    s32 GetProbeResultRaw(int channel) const { return probeResults[channel]; }
    bool IsRequired(int channel) const { return required[channel]; }
    void SetRequired(int channel, bool value) { required[channel] = value; }
    void SetActive(int channel, bool value) { active[channel] = value; }
    void SetAllActive(bool value);
    bool IsMotorStarted(int channel) const { return isMotorStarted[channel]; }

    void EnableDPD(int channel, bool enable);
    void EnableAimMode(int channel, bool enable);
    // A call on a running motor only replaces the remaining time.
    void StartMotor(int channel, float seconds);
    void StopMotor(int channel);
    // A balance board on channel 3 is never disconnected here.
    void Disconnect(int channel);
    void ClearPadInput();
    // While the home-button menu is shown inactive remotes stay connected; the entry point
    // tells this class when the menu opens and closes.
    void SetHomeMenuShown(bool shown) { homeMenuShown = shown; }

    // The rotation about the remote's long axis, -pi..pi, from an acceleration.
    static float CalcRotationX(float x, float y, float z);
    static void* PadAlloc(u32 size);
    static u8 PadFree(void* block);

private:
    friend class Singleton<WiiInput>;
    WiiInput();

    struct Movement2d {
        float lastX = 0.0f;
        float lastY = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
    };

    void UpdateChannel(int channel, float deltaTime);
    void TakePresentSample(int channel);
    void CountConnection(int channel);
    void DisconnectInactive();
    void ForgetChannels();

    bool isInitialized = false;
    bool pointerEnabled[MAX_CONTROLLERS] = {true, true, true, true};
    s32 reads[MAX_CONTROLLERS] = {};
    s32 probeResults[MAX_CONTROLLERS] = {};
    u32 padType[MAX_CONTROLLERS] = {};
    KPADStatus pads[MAX_CONTROLLERS][SAMPLES] = {};
    s32 padConnected[MAX_CONTROLLERS] = {};
    bool required[MAX_CONTROLLERS] = {};
    bool active[MAX_CONTROLLERS] = {true, true, true, true};
    bool isMotorStarted[MAX_CONTROLLERS] = {};
    float motorRunningTime[MAX_CONTROLLERS] = {};
    Movement2d aim[MAX_CONTROLLERS];
    Movement2d stick[MAX_CONTROLLERS];
    s32 activeControllerCount = 0;
    bool homeMenuShown = false;
    alignas(32) u8 workarea[WPAD_BLC_WORKAREA_SIZE] = {};
};
