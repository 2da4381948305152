#include "Console/snd/SoundSystem.h"

#include "Console/snd/StreamThread.h"

namespace snd {

StreamThread& SoundSystem::GetStreamThread() {
    static StreamThread thread;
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
