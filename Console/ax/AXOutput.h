#pragma once
#include "Console/ax/AX.h"

#include <chrono>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

// The OpenAL Soft device and context the mixer's voices play into (see AX.h for the kinds).
// Opening makes the context current for the process; closing releases both.
class AXOutput {
public:
    AXOutput() = default;
    AXOutput(const AXOutput&) = delete;
    AXOutput& operator=(const AXOutput&) = delete;
    ~AXOutput();

    // Opens the requested kind; a device that cannot be opened gives the null output. False
    // only when not even a loopback device could be made (OpenAL Soft without its extension).
    bool Open(AXOutputKind requested, u32 channels);
    void Close();
    bool IsOpen() const { return context != nullptr; }

    AXOutputKind GetKind() const { return kind; }
    u32 GetChannels() const { return channels; }
    bool Render(f32* out, u32 frames);
    void DrainByClock();

private:
    bool OpenDevice();
    bool OpenLoopback(u32 channelCount);

    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    AXOutputKind kind = AX_OUTPUT_NULL;
    u32 channels = 2;
    std::chrono::steady_clock::time_point lastDrain;
    std::vector<f32> scratch;
};
