#include "Console/snd/SoundSystem.h"

#include "Console/snd/StreamThread.h"

namespace snd {

// Never destroyed, like the mixer: whoever owns the player may shut it down after this
// file's statics would have gone.
StreamThread& SoundSystem::GetStreamThread() {
    static StreamThread& thread = *new StreamThread();
    return thread;
}

void SoundSystem::InitSoundSystem(s32 /*soundThreadPriority*/, s32 /*dvdThreadPriority*/) {
    GetStreamThread().Start();
}

void SoundSystem::ShutdownSoundSystem() {
    GetStreamThread().Stop();
}

bool SoundSystem::IsInitialized() {
    return GetStreamThread().IsRunning();
}

void SoundSystem::WaitForStreamService() {
    GetStreamThread().Flush();
}

}  // namespace snd
