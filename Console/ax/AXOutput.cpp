/*
 * Opens, renders and drains the OpenAL Soft output behind the mixer. Open first closes any earlier
 * output. It then tries the default device when one is asked for, and otherwise, or when that
 * fails, a loopback device whose entry points are looked up at run time. Close releases the
 * context, then the device, and resets the kind to null. Render pulls frames from a loopback
 * device. DrainByClock calls Render with a scratch buffer sized to the time the steady clock says
 * has passed, so the null output keeps pace with real time.
 */
#include "Console/ax/AXOutput.h"

#include "Console/os/OSReport.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace {

// These are extension functions, so they are looked up at run time with no device. Null means the
// library does not offer them.
LPALCLOOPBACKOPENDEVICESOFT LoopbackOpen() {
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

LPALCRENDERSAMPLESSOFT LoopbackRender() {
    return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
}

}  // namespace

AXOutput::~AXOutput() {
    Close();
}

bool AXOutput::Open(AXOutputKind requested, u32 channelCount) {
    // Closing first means a second Open never keeps the earlier device or context.
    Close();
    if (requested == AX_OUTPUT_DEVICE && OpenDevice()) {
        kind = AX_OUTPUT_DEVICE;
        return true;
    }
    if (requested == AX_OUTPUT_DEVICE)
        OSReport("AX: no sound device, the mix goes to the null output\n");
    if (!OpenLoopback(channelCount)) {
        OSReportWarning("AX: OpenAL Soft offers no loopback device; sound is off\n");
        return false;
    }
    // A device request that reached this point becomes the null output.
    kind = requested == AX_OUTPUT_LOOPBACK ? AX_OUTPUT_LOOPBACK : AX_OUTPUT_NULL;
    // The drain clock starts when the output opens, so the first drain covers only the time since
    // then.
    lastDrain = std::chrono::steady_clock::now();
    return true;
}

bool AXOutput::OpenDevice() {
    device = alcOpenDevice(nullptr);
    if (device == nullptr)
        return false;
    const ALCint attributes[] = {ALC_FREQUENCY, static_cast<ALCint>(AX_OUTPUT_RATE), 0};
    context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        Close();
        return false;
    }
    // A device output counts as stereo whatever channel count was asked for.
    channels = 2;
    return true;
}

bool AXOutput::OpenLoopback(u32 channelCount) {
    const LPALCLOOPBACKOPENDEVICESOFT open = LoopbackOpen();
    if (open == nullptr)
        return false;
    device = open(nullptr);
    if (device == nullptr)
        return false;
    // Any count other than 1 becomes 2. For example, a request for 6 opens stereo.
    channels = channelCount == 1 ? 1 : 2;
    // No head-related filter: the loopback output must be the plain mix, so that a test can
    // predict it.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 static_cast<ALCint>(AX_OUTPUT_RATE),
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        Close();
        return false;
    }
    return true;
}

void AXOutput::Close() {
    if (context != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device != nullptr) {
        alcCloseDevice(device);
        device = nullptr;
    }
    // After Close the kind reads null, which is also what AXGetOutputKind reports when nothing is
    // open.
    kind = AX_OUTPUT_NULL;
}

bool AXOutput::Render(f32* out, u32 frames) {
    if (kind != AX_OUTPUT_LOOPBACK && kind != AX_OUTPUT_NULL)
        return false;
    if (device == nullptr)
        return false;
    LoopbackRender()(device, out, static_cast<ALCsizei>(frames));
    return true;
}

void AXOutput::DrainByClock() {
    if (kind != AX_OUTPUT_NULL || device == nullptr)
        return;
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - lastDrain).count();
    // For example, 60 ms since the last drain gives 0.06 × 48000 = 2880 frames. 200 ms would give
    // 9600 frames, but the count is capped at 4800.
    const u32 frames = static_cast<u32>(
        std::min<double>(seconds * AX_OUTPUT_RATE, AX_NULL_OUTPUT_MAX_FRAMES));
    if (frames == 0)
        return;
    // Only whole frames are taken off the clock, so no time is lost to rounding.
    lastDrain += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / AX_OUTPUT_RATE));
    // After a capped drain the clock jumps to now, so the time beyond the cap is dropped rather
    // than rendered over later calls.
    if (seconds * AX_OUTPUT_RATE > AX_NULL_OUTPUT_MAX_FRAMES)
        lastDrain = now;
    // The buffer holds frames times channels floats, because the loopback device renders
    // interleaved samples.
    scratch.resize(static_cast<size_t>(frames) * channels);
    Render(scratch.data(), frames);
}
