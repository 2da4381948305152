#include "Console/pad/PadHost.h"

#include "Console/os/OSInterrupt.h"

#include <algorithm>
#include <cstring>

namespace {

// Until the program chooses a format, the channel sends the one its device needs, so a
// nunchuk's stick reaches the program without a set-up step.
u32 DefaultFormat(u32 devType) {
    switch (devType) {
    case WPAD_DEV_FREESTYLE:
        return WPAD_FMT_FREESTYLE_ACC_DPD;
    case WPAD_DEV_CLASSIC:
        return WPAD_FMT_CLASSIC_ACC_DPD;
    case WPAD_DEV_BALANCE_CHECKER:
        return WPAD_FMT_BALANCE_CHECKER;
    default:
        return WPAD_FMT_CORE_ACC_DPD;
    }
}

bool IsNunchukFormat(u32 format) {
    return format >= WPAD_FMT_FREESTYLE && format <= WPAD_FMT_FREESTYLE_ACC_DPD;
}

}  // namespace

PadHost& PadHost::Get() {
    static PadHost host;
    return host;
}

void PadHost::SetSource(PadSource* newSource) {
    source = newSource;
}

void PadHost::Reset() {
    source = nullptr;
    for (Channel& channel : channels) {
        channel = Channel();
    }
}

bool PadHost::IsPresent(const Channel& channel) const {
    return channel.input.probe != WPAD_ERR_NO_CONTROLLER && !channel.disconnected;
}

void PadHost::Advance(s32 chan) {
    Channel& channel = channels[chan];
    PadChannelInput next;
    if (source != nullptr) {
        source->NextFrame(chan, next);
    }
    channel.input = next;
    channel.advanced = true;
    // A device attached anew after a disconnection comes back, and so does one the player
    // presses something on. The press only wakes it: the program does not see it as pressed.
    if (channel.disconnected && (next.attachment != channel.attachment || next.wake)) {
        channel.disconnected = false;
        channel.prevHold = next.hold;
    }
    channel.attachment = next.attachment;
    NoteConnection(chan);
}

// A device arriving, leaving or changing type raises the connection callback at the next read;
// a device with an extension then raises the extension callback.
void PadHost::NoteConnection(s32 chan) {
    Channel& channel = channels[chan];
    const bool present = IsPresent(channel);
    const u32 type = present ? channel.input.devType : WPAD_DEV_NOT_FOUND;
    if (present == channel.connected && type == channel.connectedType) {
        return;
    }
    const bool arrived = present && !channel.connected;
    channel.connected = present;
    channel.connectedType = type;
    channel.formatSet = false;
    if (arrived || !present) {
        channel.connectPending = true;
        channel.connectReason = present ? WPAD_ERR_NONE : WPAD_ERR_NO_CONTROLLER;
    }
    channel.extensionPending = present && type != WPAD_DEV_CORE;
}

void PadHost::DeliverEvents(s32 chan) {
    Channel& channel = channels[chan];
    if (channel.connectPending) {
        channel.connectPending = false;
        if (channel.connectCallback != nullptr) {
            channel.connectCallback(chan, channel.connectReason);
        }
    }
    // The connection callback may register the extension callback for this very device.
    if (channel.extensionPending && channel.extensionCallback != nullptr) {
        channel.extensionPending = false;
        channel.extensionCallback(chan, static_cast<s32>(channel.connectedType));
    }
    if (channel.temperaturePending) {
        channel.temperaturePending = false;
        WPADCallback callback = channel.temperatureCallback;
        channel.temperatureCallback = nullptr;
        if (callback != nullptr) {
            callback(chan, channel.connected ? WPAD_ERR_NONE : WPAD_ERR_NO_CONTROLLER);
        }
    }
}

s32 PadHost::Probe(s32 chan, u32* type) {
    if (!IsValid(chan)) {
        return WPAD_ERR_NO_CONTROLLER;
    }
    Channel& channel = channels[chan];
    if (!channel.advanced) {
        Advance(chan);
    }
    if (!IsPresent(channel)) {
        if (type != nullptr) {
            *type = WPAD_DEV_NOT_FOUND;
        }
        return WPAD_ERR_NO_CONTROLLER;
    }
    if (type != nullptr) {
        *type = channel.input.devType;
    }
    return channel.input.probe;
}

void PadHost::FillSample(Channel& channel, KPADStatus& sample) const {
    const PadChannelInput& in = channel.input;
    std::memset(&sample, 0, sizeof(sample));
    sample.hold = in.hold;
    sample.trig = in.hold & ~channel.prevHold;
    sample.release = channel.prevHold & ~in.hold;
    sample.acc = {in.acc[0], in.acc[1], in.acc[2]};
    sample.pos = {in.pos[0], in.pos[1]};
    sample.dpd_valid_fg = channel.pointer && in.pointerValid ? 1 : 0;
    sample.dev_type = in.devType;
    sample.wpad_err = in.err;
    sample.data_format = static_cast<u8>(GetDataFormat(static_cast<s32>(&channel - channels)));
    if (IsNunchukFormat(sample.data_format)) {
        sample.ex_status.fs.stick = {in.stick[0], in.stick[1]};
        sample.ex_status.fs.acc = {in.nunchukAcc[0], in.nunchukAcc[1], in.nunchukAcc[2]};
    }
}

s32 PadHost::Read(s32 chan, KPADStatus* samples, u32 length) {
    if (!IsValid(chan)) {
        return 0;
    }
    Channel& channel = channels[chan];
    if (!channel.advanced) {
        Advance(chan);
    }
    // The callbacks probe the channel: they see the frame being read.
    DeliverEvents(chan);
    channel.advanced = false;
    const bool busy = channel.input.probe == WPAD_ERR_BUSY;
    if (!IsPresent(channel) || (channel.input.probe != WPAD_ERR_NONE && !busy) || samples == nullptr ||
        length == 0) {
        return 0;
    }
    FillSample(channel, samples[0]);
    // A remote busy identifying what is plugged into it still sends samples, but what it is
    // reads as not known yet until it has finished.
    if (busy) {
        samples[0].dev_type = WPAD_DEV_UNKNOWN;
    }
    channel.prevHold = channel.input.hold;
    return 1 + FillEarlierSamples(channel.input, samples, length);
}

s32 PadHost::FillEarlierSamples(const PadChannelInput& in, KPADStatus* samples, u32 length) {
    // Sample 0 is the newest; the earlier ones follow newest first, with the buttons as held
    // and no presses or releases of their own.
    const s32 room = static_cast<s32>(length) - 1;
    const s32 count = std::clamp(in.earlierAccCount, 0, std::min(room, PadChannelInput::MAX_EARLIER_ACC));
    for (s32 i = 1; i <= count; ++i) {
        const f32* const acc = in.earlierAcc[in.earlierAccCount - i];
        samples[i] = samples[0];
        samples[i].trig = 0;
        samples[i].release = 0;
        samples[i].acc = {acc[0], acc[1], acc[2]};
    }
    return count;
}

void PadHost::ReadBoard(s32 chan, WPADBLStatus& status) {
    std::memset(&status, 0, sizeof(status));
    if (!IsValid(chan)) {
        return;
    }
    const Channel& channel = channels[chan];
    if (!IsPresent(channel) || channel.input.devType != WPAD_DEV_BALANCE_CHECKER) {
        return;
    }
    status.err = channel.input.err;
    std::memcpy(status.press, channel.input.press, sizeof(status.press));
    status.temp = channel.input.temp;
    status.battery = channel.input.battery;
}

void PadHost::Disconnect(s32 chan) {
    if (!IsValid(chan)) {
        return;
    }
    Channel& channel = channels[chan];
    channel.disconnected = true;
    Motor(chan, false);
    NoteConnection(chan);
}

// The rumble alarm switches motors from its own thread under the interrupt lock; every
// other switch (a disconnection, the shutdown) takes the same lock.
void PadHost::Motor(s32 chan, bool on) {
    if (!IsValid(chan)) {
        return;
    }
    const BOOL level = OSDisableInterrupts();
    if (channels[chan].motor != on) {
        channels[chan].motor = on;
        if (source != nullptr) {
            source->Motor(chan, on);
        }
    }
    OSRestoreInterrupts(level);
}

void PadHost::SetFrameTime(f32 seconds) {
    if (source != nullptr) {
        source->SetFrameTime(seconds);
    }
}

bool PadHost::IsMotorOn(s32 chan) const {
    if (!IsValid(chan)) {
        return false;
    }
    const BOOL level = OSDisableInterrupts();
    const bool on = channels[chan].motor;
    OSRestoreInterrupts(level);
    return on;
}

void PadHost::SetConnectCallback(s32 chan, KPADConnectCallback callback) {
    if (IsValid(chan)) {
        channels[chan].connectCallback = callback;
    }
}

WPADExtensionCallback PadHost::SetExtensionCallback(s32 chan, WPADExtensionCallback callback) {
    if (!IsValid(chan)) {
        return nullptr;
    }
    WPADExtensionCallback old = channels[chan].extensionCallback;
    channels[chan].extensionCallback = callback;
    return old;
}

void PadHost::AskTemperature(s32 chan, WPADCallback callback) {
    if (IsValid(chan)) {
        channels[chan].temperatureCallback = callback;
        channels[chan].temperaturePending = true;
    }
}

void PadHost::SetDataFormat(s32 chan, u32 format) {
    if (IsValid(chan)) {
        channels[chan].format = format;
        channels[chan].formatSet = true;
    }
}

u32 PadHost::GetDataFormat(s32 chan) const {
    if (!IsValid(chan)) {
        return WPAD_FMT_CORE_ACC_DPD;
    }
    const Channel& channel = channels[chan];
    return channel.formatSet ? channel.format : DefaultFormat(channel.input.devType);
}

void PadHost::SetPointer(s32 chan, bool on) {
    if (IsValid(chan)) {
        channels[chan].pointer = on;
    }
}

bool PadHost::IsPointerOn(s32 chan) const {
    return IsValid(chan) && channels[chan].pointer;
}
