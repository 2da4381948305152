/*
 * Polls every remote channel each frame and keeps the newest KPAD samples, the pointer and stick
 * positions with their previous values, a connection counter and a motor countdown per channel.
 * Init starts the remote library and then the board. Exit shuts down both and clears all channel
 * state. Update probes and reads each channel before the board updates. The rumble alarm thread
 * shares the motor flags and timers, so every change to them runs with interrupts disabled.
 */
#include "Library/Input/wii/WiiInput.h"

#include <cstring>

#include "Console/os/OSInterrupt.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Platform/MemoryLayer.h"

#include <cmath>

namespace {

constexpr float POINTER_PLAY_RADIUS = 0.05f;
constexpr float POINTER_SENSITIVITY = 0.5f;

bool IsNunchukFormat(u8 format) {
    return format >= WPAD_FMT_FREESTYLE && format <= WPAD_FMT_FREESTYLE_ACC_DPD;
}

}  // namespace

// The board's owner is made first so that it is destroyed after this class, whose destructor
// still shuts it down.
WiiInput::WiiInput() {
    BalanceBoardInput::Instance();
}

WiiInput::~WiiInput() {
    Exit();
}

void WiiInput::Init() {
    if (isInitialized) {
        return;
    }
    WPADRegisterBLCWorkarea(workarea);
    WPADRegisterAllocator(PadAlloc, PadFree);
    KPADInit();
    for (int channel = 0; channel < MAX_CONTROLLERS; ++channel) {
        EnableAimMode(channel, true);
        KPADSetPosParam(channel, POINTER_PLAY_RADIUS, POINTER_SENSITIVITY);
    }
    // The board's Init spins until the remote library reports it is set up, so it has to come
    // after KPADInit.
    BalanceBoardInput::Instance()->Init();
    isInitialized = true;
}

void WiiInput::Exit() {
    if (isInitialized) {
        // ForgetChannels below runs even when Init never did, so the destructor always leaves the
        // channels zeroed.
        BalanceBoardInput::Instance()->Exit();
        WPADShutdown();
        isInitialized = false;
    }
    ForgetChannels();
}

// With the remote library shut down every channel's session is over: what the next session
// reads, counts and times starts from nothing, as at power-on.
void WiiInput::ForgetChannels() {
    for (int channel = 0; channel < MAX_CONTROLLERS; ++channel) {
        pointerEnabled[channel] = true;
        reads[channel] = 0;
        probeResults[channel] = 0;
        padType[channel] = 0;
        std::memset(pads[channel], 0, sizeof(pads[channel]));
        padConnected[channel] = 0;
        required[channel] = false;
        active[channel] = true;
        isMotorStarted[channel] = false;
        motorRunningTime[channel] = 0.0f;
        aim[channel] = Movement2d();
        stick[channel] = Movement2d();
    }
    activeControllerCount = 0;
    homeMenuShown = false;
}

void WiiInput::Update(float deltaTime) {
    // The count starts at the maximum, and each channel without a controller takes one off: with
    // two empty channels it ends two below MAX_CONTROLLERS.
    activeControllerCount = MAX_CONTROLLERS;
    for (int channel = 0; channel < MAX_CONTROLLERS; ++channel) {
        UpdateChannel(channel, deltaTime);
    }
    BalanceBoardInput::Instance()->Update(deltaTime);
}

void WiiInput::UpdateChannel(int channel, float deltaTime) {
    // KPADRead may overwrite the sample, so the type is kept first; a busy probe puts it back, and
    // a busy channel does not seem to change device.
    const u32 previousType = pads[channel][0].dev_type;
    probeResults[channel] = WPADProbe(channel, &padType[channel]);
    reads[channel] = KPADRead(channel, pads[channel], SAMPLES);
    switch (probeResults[channel]) {
    case WPAD_ERR_BUSY:
        pads[channel][0].dev_type = previousType;
        break;
    case WPAD_ERR_TRANSFER:
        break;
    case WPAD_ERR_NONE:
        TakePresentSample(channel);
        CountConnection(channel);
        break;
    case WPAD_ERR_NO_CONTROLLER:
        // Only a missing controller resets the connection counter and lowers the active count.
        padConnected[channel] = 0;
        --activeControllerCount;
        break;
    default:
        CountConnection(channel);
        break;
    }
    // The rumble alarm switches motors from its own thread under the interrupt lock.
    const BOOL level = OSDisableInterrupts();
    if (isMotorStarted[channel]) {
        motorRunningTime[channel] -= deltaTime;
        // The countdown is checked after subtracting: a motor started for 0.1 s with 0.04 s frames
        // has 0.06, 0.02, then -0.02 left, and it stops on the third frame.
        if (motorRunningTime[channel] <= 0.0f) {
            StopMotor(channel);
        }
    }
    OSRestoreInterrupts(level);
}

// The pointer and stick move only in frames in which the probe answers 0.
void WiiInput::TakePresentSample(int channel) {
    const KPADStatus& newest = pads[channel][0];
    Movement2d& pointer = aim[channel];
    // The old position is saved first, and GetAimDelta returns last minus current, so a move from
    // x 0.2 to 0.5 gives dx -0.3.
    pointer.lastX = pointer.x;
    pointer.lastY = pointer.y;
    pointer.x = newest.pos.x;
    pointer.y = newest.pos.y;
    float stickX = 0.0f;
    float stickY = 0.0f;
    // Without a nunchuk data format the stick reads 0, so unplugging the nunchuk centres the
    // stick.
    if (IsNunchukFormat(newest.data_format)) {
        stickX = newest.ex_status.fs.stick.x;
        stickY = newest.ex_status.fs.stick.y;
    }
    Movement2d& nunchuk = stick[channel];
    nunchuk.lastX = nunchuk.x;
    nunchuk.lastY = nunchuk.y;
    nunchuk.x = stickX;
    nunchuk.y = stickY;
}

void WiiInput::CountConnection(int channel) {
    if (!IsPadConnectionDone(channel)) {
        ++padConnected[channel];
    }
    DisconnectInactive();
}

void WiiInput::DisconnectInactive() {
    // While the home menu is shown, no channel is disconnected for being inactive.
    if (homeMenuShown) {
        return;
    }
    for (int channel = 0; channel < MAX_CONTROLLERS; ++channel) {
        if (!active[channel]) {
            Disconnect(channel);
        }
    }
}

void WiiInput::GetAimPosition(int channel, float& x, float& y) const {
    x = aim[channel].x;
    y = aim[channel].y;
}

void WiiInput::GetAimDelta(int channel, float& dx, float& dy) const {
    dx = aim[channel].lastX - aim[channel].x;
    dy = aim[channel].lastY - aim[channel].y;
}

void WiiInput::GetAcceleration(int channel, float& x, float& y, float& z) const {
    GetAcceleration(channel, 0, x, y, z);
}

void WiiInput::GetAcceleration(int channel, int sample, float& x, float& y, float& z) const {
    const Vec& acc = pads[channel][sample].acc;
    x = acc.x;
    y = acc.y;
    z = acc.z;
}

void WiiInput::GetNunchukAcceleration(int channel, float& x, float& y, float& z) const {
    const KPADStatus& newest = pads[channel][0];
    // On a read error the outputs keep the values the caller passed in.
    if (newest.wpad_err != 0) {
        return;
    }
    if (!IsNunchukFormat(newest.data_format)) {
        x = y = z = 0.0f;
        return;
    }
    x = newest.ex_status.fs.acc.x;
    y = newest.ex_status.fs.acc.y;
    z = newest.ex_status.fs.acc.z;
}

void WiiInput::GetStickPosition(int channel, float& x, float& y) const {
    x = stick[channel].x;
    y = stick[channel].y;
}

void WiiInput::GetStickLastPosition(int channel, float& x, float& y) const {
    x = stick[channel].lastX;
    y = stick[channel].lastY;
}

void WiiInput::SetAllActive(bool value) {
    for (bool& flag : active) {
        flag = value;
    }
}

void WiiInput::EnableDPD(int channel, bool enable) {
    // The library is called only when the state changes; ForgetChannels resets pointerEnabled to
    // true.
    if (enable && !pointerEnabled[channel]) {
        KPADEnableDPD(channel);
    } else if (!enable && pointerEnabled[channel]) {
        KPADDisableDPD(channel);
    }
    pointerEnabled[channel] = enable;
}

void WiiInput::EnableAimMode(int channel, bool enable) {
    if (enable) {
        KPADEnableAimingMode(channel);
    } else {
        KPADDisableAimingMode(channel);
    }
}

void WiiInput::StartMotor(int channel, float seconds) {
    const BOOL level = OSDisableInterrupts();
    motorRunningTime[channel] = seconds;
    // A running motor only gets a new countdown, and the rumble command goes out once per start.
    if (!isMotorStarted[channel]) {
        isMotorStarted[channel] = true;
        WPADControlMotor(channel, WPAD_MOTOR_RUMBLE);
    }
    OSRestoreInterrupts(level);
}

void WiiInput::StopMotor(int channel) {
    const BOOL level = OSDisableInterrupts();
    motorRunningTime[channel] = 0.0f;
    isMotorStarted[channel] = false;
    WPADControlMotor(channel, WPAD_MOTOR_STOP);
    OSRestoreInterrupts(level);
}

void WiiInput::Disconnect(int channel) {
    // Channels 0 to 2 are dropped outright. On channel 3 a device is dropped only if the probe
    // finds one that is not BALANCE_BOARD_TYPE, so the board stays connected.
    if (channel < 3) {
        WPADDisconnect(channel);
        return;
    }
    u32 type = DEVICE_NOT_FOUND;
    if (WPADProbe(channel, &type) == WPAD_ERR_NONE && type != BALANCE_BOARD_TYPE) {
        WPADDisconnect(channel);
    }
}

void WiiInput::ClearPadInput() {
    for (auto& channel : pads) {
        channel[0].hold = 0;
        channel[0].trig = 0;
        channel[0].release = 0;
    }
}

// Returns the signed angle of the vector (z, -y) from the -y direction and ignores x: y -1, z 0
// gives 0, and z 1 or -1 with y 0 gives pi/2 or -pi/2. A near-zero vector gives 0.
float WiiInput::CalcRotationX(float, float y, float z) {
    const float u = z;
    const float v = -y;
    const float lengthSquared = u * u + v * v;
    if (lengthSquared < 0.0001f) {
        return 0.0f;
    }
    const float length = std::sqrt(lengthSquared);
    // The ratio is clamped because rounding can push it just past ±1, where acos returns NaN.
    const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, v / length)));
    return u / length < 0.0f ? -angle : angle;
}

// The remote library's own blocks come from the second arena, as its buffers must.
void* WiiInput::PadAlloc(u32 size) {
    PushHint(HEAPHINT_MEM2, false);
    // The hint is pushed only around this one allocation.
    void* block = new u8[size];
    PopHint();
    return block;
}

u8 WiiInput::PadFree(void* block) {
    delete[] static_cast<u8*>(block);
    return 1;
}
