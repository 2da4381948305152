#pragma once
#include "Console/bink/BinkSoundOutput.h"

// The codec's sound output over the console's mixer (Console/ax): each video's sound is a
// voice of the mix while the mixer runs; without it videos play silent.
class BinkAXOutput : public BinkSoundOutput {
public:
    static BinkAXOutput* Get();

    u32 GetSampleRate() const override;
    BinkSoundTrack* OpenTrack() override;
    void CloseTrack(BinkSoundTrack* track) override;
};
