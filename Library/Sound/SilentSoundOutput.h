#pragma once
#include "Library/Sound/SoundOutput.h"

// The output of a machine without the platform's sound: the archive knows no label, so no
// event gets a sample and no stream is created; everything else is accepted and ignored.
class SilentSoundOutput : public SoundOutput {
public:
    unsigned long FindSoundId(const char*) override { return NO_ID; }
    bool LoadGroup(const char*) override { return false; }
    int SaveHeap() override { return ++level; }
    void SetHeapLevel(int newLevel) override { level = newLevel; }
    int StartSound(unsigned long, int) override { return NO_HANDLE; }
    int HoldSound(int, unsigned long) override { return NO_HANDLE; }
    bool IsAttached(int) override { return false; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPitch(int, float) override {}
    void SetPan(int, float) override {}
    void SetOutputLine(int, int) override {}
    void Pause(int, bool, int) override {}
    bool IsPaused(int) override { return false; }
    void Update() override {}

private:
    int level = 0;
};
