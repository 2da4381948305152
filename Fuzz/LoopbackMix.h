#pragma once
#include "Console/ax/AX.h"
#include "Console/snd/SoundSystem.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/wii/WiiSound.h"

#include <cstdint>
#include <vector>

// A few of the game's sound frames, each mixed into the loopback output (which the target asked
// for with AXSetOutputRequest): the stream thread reads the playing streams' blocks from the
// disc as it goes.
inline void MixIntoLoopback() {
    constexpr int MIX_STEPS = 6;
    constexpr std::uint32_t MIX_FRAMES = 2048;
    std::vector<float> out(MIX_FRAMES);
    for (int step = 0; step < MIX_STEPS; ++step) {
        WiiSound::Instance()->Update(0.05f);
        SampleManager::Instance()->Update(0.05f);
        snd::SoundSystem::WaitForStreamService();
        AXRenderLoopback(out.data(), MIX_FRAMES);
    }
}
