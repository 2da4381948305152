// Feeds arbitrary bytes to the input-mapping reader as the player's mapping file, then has the
// live source read every channel for a few frames over what was read, with a different set of
// the mapped keys held each frame (no window and no game pad: only the mapping drives it).
// Every value read must lie in the range the mapping documents and every reading the source
// hands on must be a number: a value outside, like any out-of-bounds access, undefined
// behaviour or hang, is a finding.

#include "Console/pad/PadChannelInput.h"
#include "Console/pad/PadLiveMapping.h"
#include "Console/pad/PadLiveSource.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int MAPPING_FRAMES = PadLiveMapping::KEY_COUNT + 4;
constexpr s32 MAPPING_CHANNELS = 4;

// The mapped keys held this frame, by the key's place in the mapping.
const PadLiveMapping* heldMapping = nullptr;
std::uint32_t heldKeys = 0;

bool HeldInFrame(s32 key) {
    for (int index = 0; index < PadLiveMapping::KEY_COUNT; ++index) {
        if (heldMapping->keys[index] == key && (heldKeys & (1u << index)) != 0) {
            return true;
        }
    }
    return false;
}

bool Within(f32 value, f32 low, f32 high) {
    return value >= low && value <= high;
}

void CheckRanges(const PadLiveMapping& mapping) {
    if (!Within(mapping.tiltAngle, 0.0f, 90.0f) || !Within(mapping.pointerReach, 0.1f, 4.0f) ||
        !Within(mapping.swingStrength, 0.0f, 10.0f) || mapping.swingFrames < 1 || mapping.swingFrames > 60 ||
        !Within(mapping.bodyWeight, 0.0f, 150.0f) || !Within(mapping.leanShare, 0.0f, 1.0f) ||
        mapping.stepFrames < 1 || mapping.stepFrames > 600) {
        std::abort();
    }
}

void CheckReading(const PadChannelInput& input) {
    const f32 values[] = {input.pos[0], input.pos[1], input.acc[0], input.acc[1], input.acc[2],
                          input.stick[0], input.stick[1]};
    for (const f32 value : values) {
        if (!std::isfinite(value)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PadLiveMapping mapping;
    mapping.Parse(std::string(reinterpret_cast<const char*>(data), size));
    CheckRanges(mapping);
    PadLiveSource source(mapping);
    heldMapping = &mapping;
    source.SetKeyQuery(HeldInFrame);
    for (int frame = 0; frame < MAPPING_FRAMES; ++frame) {
        // Every key alone, then pairs and the whole set, so that swings, steps and tilts
        // start and end.
        heldKeys = frame < PadLiveMapping::KEY_COUNT ? (1u << frame) * 3u : ~0u;
        for (s32 chan = 0; chan < MAPPING_CHANNELS; ++chan) {
            PadChannelInput input;
            source.NextFrame(chan, input);
            CheckReading(input);
        }
    }
    heldMapping = nullptr;
    return 0;
}
