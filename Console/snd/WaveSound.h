#pragma once
#include "Console/snd/BasicSound.h"

namespace snd {

// A sample sound: plays sound data the player loaded into the sound heap (one OpenAL
// buffer), once or looping as the archive says. The buffer stays on the source after the sound
// has ended, so that playing the same sound again on it attaches nothing (see
// KeepsDataWhenStopped); it is taken off by Cut, before the buffer is deleted.
class WaveSound : public BasicSound {
public:
    void Start(u32 soundId, u32 buffer, bool loop);
    // The buffer on the source, whether it plays or not; 0 for none.
    u32 GetBuffer() const { return attached; }

protected:
    bool HasEnded() const override;
    bool KeepsDataWhenStopped() const override { return true; }
    void OnDataDetached() override { attached = 0; }

private:
    u32 attached = 0;
};

}  // namespace snd
