#include "Console/ax/AX.h"

#include "Console/ax/AXOutput.h"

namespace {

struct Mixer {
    AXOutput output;
    AXOutputKind requestedKind = AX_OUTPUT_DEVICE;
    u32 requestedChannels = 2;
    u32 session = 0;
    bool initialised = false;
};

// Never destroyed: the sound library's objects may shut down after the statics of this file
// would have been, and AXQuit must still find the mixer then.
Mixer& GetMixer() {
    static Mixer& mixer = *new Mixer();
    return mixer;
}

}  // namespace

void AXInit() {
    Mixer& mixer = GetMixer();
    if (mixer.initialised)
        return;
    mixer.output.Open(mixer.requestedKind, mixer.requestedChannels);
    ++mixer.session;
    mixer.initialised = true;
}

void AXQuit() {
    Mixer& mixer = GetMixer();
    mixer.output.Close();
    mixer.initialised = false;
}

BOOL AXIsInit() {
    return GetMixer().initialised ? TRUE : FALSE;
}

u32 AXGetSession() {
    return GetMixer().session;
}

void AXSetOutputRequest(AXOutputKind kind, u32 channels) {
    GetMixer().requestedKind = kind;
    GetMixer().requestedChannels = channels;
}

AXOutputKind AXGetOutputKind() {
    return GetMixer().output.GetKind();
}

u32 AXGetOutputChannels() {
    return GetMixer().output.GetChannels();
}

BOOL AXRenderLoopback(f32* out, u32 frames) {
    AXOutput& output = GetMixer().output;
    if (output.GetKind() != AX_OUTPUT_LOOPBACK)
        return FALSE;
    return output.Render(out, frames) ? TRUE : FALSE;
}

void AXUpdateOutput() {
    GetMixer().output.DrainByClock();
}
