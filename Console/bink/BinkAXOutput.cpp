#include "Console/bink/BinkAXOutput.h"

#include "Console/ax/AX.h"
#include "Console/bink/BinkAXTrack.h"

BinkAXOutput* BinkAXOutput::Get() {
    static BinkAXOutput output;
    return &output;
}

u32 BinkAXOutput::GetSampleRate() const {
    return AX_OUTPUT_RATE;
}

BinkSoundTrack* BinkAXOutput::OpenTrack() {
    if (!AXIsInit()) {
        return nullptr;
    }
    BinkAXTrack* track = new BinkAXTrack();
    if (!track->IsValid()) {
        delete track;
        return nullptr;
    }
    return track;
}

void BinkAXOutput::CloseTrack(BinkSoundTrack* track) {
    delete track;
}
