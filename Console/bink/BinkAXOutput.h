#pragma once
#include "Console/bink/BinkSoundOutput.h"
#include "Console/os/OSTypes.h"

#include <vector>

class BinkAXTrack;

// The codec's sound output over the console's mixer (Console/ax): each video's sound is a
// voice of the mix while the mixer runs; without it videos play silent. A track closed while
// heard is kept until it has glided out of the mix.
class BinkAXOutput : public BinkSoundOutput {
public:
    static BinkAXOutput* Get();

    BinkAXOutput() = default;
    ~BinkAXOutput() override;
    BinkAXOutput(const BinkAXOutput&) = delete;
    BinkAXOutput& operator=(const BinkAXOutput&) = delete;

    u32 GetSampleRate() const override;
    BinkSoundTrack* OpenTrack() override;
    void CloseTrack(BinkSoundTrack* track) override;
    void Update() override;

private:
    struct Track {
        BinkAXTrack* track;
        // The mixer's session the track was made in.
        u32 session;
    };
    // Made in the mixer's running session: its OpenAL names are still its own.
    static bool IsCurrent(const Track& entry);
    void DeleteClosedTracks();

    std::vector<Track> open;
    std::vector<Track> closing;
};
