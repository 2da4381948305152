#pragma once
#include "Console/os/OSTypes.h"

namespace snd {

// The speakers of the four remotes. This machine has none: setting one up only records it,
// and sounds sent to a speaker play in the main mix (see BasicSound).
class RemoteSpeakerManager {
public:
    static constexpr int REMOTE_COUNT = 4;
    typedef void (*SetupCallback)(int index, bool success);

    static RemoteSpeakerManager& GetInstance();

    // The callback, when given, hears at once that the speaker is ready.
    void Setup(int index, SetupCallback callback);
    void Shutdown(int index);
    bool IsSetup(int index) const;

private:
    bool speakers[REMOTE_COUNT] = {};
};

}  // namespace snd
