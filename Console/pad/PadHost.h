#pragma once
#include "Console/os/OSTypes.h"
#include "Console/pad/KPAD.h"
#include "Console/pad/PadChannelInput.h"
#include "Console/pad/PadSource.h"

// The host side of the remote libraries: the four channels, each with the frame its source
// gave last, the held buttons of the previous read (for pressed and released), the motor, the
// callbacks and the events waiting for them. A channel moves to its next frame once per
// KPADRead; a probe before the read already sees that frame.
class PadHost {
public:
    static constexpr s32 CHANNELS = 4;

    static PadHost& Get();

    // Null: no source, every channel empty. The source is not owned.
    void SetSource(PadSource* source);
    PadSource* GetSource() const { return source; }
    // Back to the state of a fresh program (tests).
    void Reset();

    s32 Probe(s32 chan, u32* type);
    s32 Read(s32 chan, KPADStatus* samples, u32 length);
    void ReadBoard(s32 chan, WPADBLStatus& status);
    void Disconnect(s32 chan);
    void Motor(s32 chan, bool on);
    // The program's time of the frame whose reads come next, for the source (a remote's motion
    // comes at its own rate in time, not one reading a frame).
    void SetFrameTime(f32 seconds);
    bool IsMotorOn(s32 chan) const;
    void SetConnectCallback(s32 chan, KPADConnectCallback callback);
    WPADExtensionCallback SetExtensionCallback(s32 chan, WPADExtensionCallback callback);
    void AskTemperature(s32 chan, WPADCallback callback);
    void SetDataFormat(s32 chan, u32 format);
    u32 GetDataFormat(s32 chan) const;
    void SetPointer(s32 chan, bool on);
    bool IsPointerOn(s32 chan) const;
    bool IsValid(s32 chan) const { return chan >= 0 && chan < CHANNELS; }

private:
    struct Channel {
        PadChannelInput input;
        bool advanced = false;
        bool connected = false;
        bool disconnected = false;
        u32 attachment = 0;
        u32 connectedType = WPAD_DEV_NOT_FOUND;
        u32 prevHold = 0;
        bool motor = false;
        bool pointer = true;
        bool formatSet = false;
        u32 format = WPAD_FMT_CORE_ACC_DPD;
        KPADConnectCallback connectCallback = nullptr;
        WPADExtensionCallback extensionCallback = nullptr;
        WPADCallback temperatureCallback = nullptr;
        bool connectPending = false;
        s32 connectReason = 0;
        bool extensionPending = false;
        bool temperaturePending = false;
    };

    void Advance(s32 chan);
    void NoteConnection(s32 chan);
    void DeliverEvents(s32 chan);
    bool IsPresent(const Channel& channel) const;
    void FillSample(Channel& channel, KPADStatus& sample) const;
    // The frame's earlier readings into the samples after the first, as far as they fit;
    // answers how many.
    static s32 FillEarlierSamples(const PadChannelInput& in, KPADStatus* samples, u32 length);

    PadSource* source = nullptr;
    Channel channels[CHANNELS];
};
