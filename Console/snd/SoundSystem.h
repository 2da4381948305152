#pragma once
#include "Console/os/OSTypes.h"

namespace snd {

class StreamThread;

// The sound library's system: its threads. Needs the mixer (AXInit) running.
class SoundSystem {
public:
    // Starts the stream thread. The priorities of the console's sound and disc threads are
    // taken but not applied, as with every host thread (Console/os/OSThread.h).
    static void InitSoundSystem(s32 soundThreadPriority, s32 dvdThreadPriority);
    static void ShutdownSoundSystem();
    static bool IsInitialized();
    static StreamThread& GetStreamThread();
    // Host only: returns once every playing stream has read and queued what it has room for,
    // so a test that renders the mix itself never outruns the reader.
    static void WaitForStreamService();
};

}  // namespace snd
