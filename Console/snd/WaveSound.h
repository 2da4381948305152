#pragma once
#include "Console/snd/BasicSound.h"

namespace snd {

// A sample sound: plays sound data the player loaded into the sound heap (one OpenAL
// buffer), once or looping as the archive says.
class WaveSound : public BasicSound {
public:
    void Start(u32 soundId, u32 buffer, bool loop);
    u32 GetBuffer() const { return buffer; }

protected:
    bool HasEnded() const override;
    // The buffer is the source's until the source stops, gliding out included.
    void OnSourceStopped() override { buffer = 0; }

private:
    u32 buffer = 0;
};

}  // namespace snd
