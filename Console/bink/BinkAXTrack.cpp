#include "Console/bink/BinkAXTrack.h"

#include "Console/ax/AX.h"

#include <AL/al.h>

namespace {

constexpr s64 BYTES_PER_FRAME = 2 * sizeof(s16);

}  // namespace

BinkAXTrack::BinkAXTrack() {
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        return;
    }
    source = name;
    // The picture's sound is not placed in space.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

BinkAXTrack::~BinkAXTrack() {
    if (source != 0) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        ALuint name = source;
        alDeleteSources(1, &name);
    }
    for (u32 buffer : buffers) {
        ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }
}

void BinkAXTrack::Abandon() {
    source = 0;
    buffers.clear();
    freeBuffers.clear();
}

void BinkAXTrack::Reclaim() {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint name = 0;
        alSourceUnqueueBuffers(source, 1, &name);
        ALint bytes = 0;
        alGetBufferi(name, AL_SIZE, &bytes);
        reclaimedFrames += bytes / BYTES_PER_FRAME;
        freeBuffers.push_back(name);
    }
}

u32 BinkAXTrack::TakeBuffer() {
    if (!freeBuffers.empty()) {
        const u32 buffer = freeBuffers.back();
        freeBuffers.pop_back();
        return buffer;
    }
    if (buffers.size() >= MAX_BUFFERS) {
        return 0;
    }
    ALuint name = 0;
    alGetError();
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    buffers.push_back(name);
    return name;
}

void BinkAXTrack::Queue(const s16* frames, u32 frameCount) {
    if (source == 0 || frameCount == 0) {
        return;
    }
    Reclaim();
    const u32 buffer = TakeBuffer();
    if (buffer == 0) {
        return;
    }
    alBufferData(buffer, AL_FORMAT_STEREO16, frames, ALsizei(frameCount * BYTES_PER_FRAME), ALsizei(AX_OUTPUT_RATE));
    ALuint name = buffer;
    alSourceQueueBuffers(source, 1, &name);
    if (!paused && !IsPlaying()) {
        alSourcePlay(source);
    }
    Update();
}

void BinkAXTrack::SetVolume(s32 volume) {
    gain = float(volume) / 32768.0f;
    if (!paused && !rising) {
        ApplyGain(gain);
    }
}

void BinkAXTrack::ApplyGain(float value) {
    if (source != 0) {
        alSourcef(source, AL_GAIN, value);
    }
}

void BinkAXTrack::Pause(bool pause) {
    if (source == 0 || pause == paused) {
        paused = pause;
        return;
    }
    paused = pause;
    if (pause) {
        // The source runs on silent until the mix has glided it to 0: pausing it now would
        // cut the wave short.
        rising = false;
        ApplyGain(0.0f);
        pausedRunning = IsPlaying();
        BeginGlide();
        return;
    }
    if (pausedRunning && MixMovesSinceGlide() == 0) {
        // Back before the mix played the gain of 0: it never left.
        pausedRunning = false;
        ApplyGain(gain);
        return;
    }
    if (pausedRunning) {
        HoldWherePaused();
    }
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0) {
        // At the gain of 0 first: Update raises it once the mix has played the source, so
        // the mix glides up from silence.
        ApplyGain(0.0f);
        alSourcePlay(source);
        rising = true;
        BeginGlide();
    } else {
        ApplyGain(gain);
    }
}

void BinkAXTrack::Update() {
    if (source == 0) {
        return;
    }
    if (pausedRunning && MixMovesSinceGlide() >= AXMixWatch::SURELY_PLAYED) {
        HoldWherePaused();
    }
    if (rising && MixMovesSinceGlide() >= 1) {
        rising = false;
        ApplyGain(gain);
    }
}

// Pauses the source that ran on silent and takes it back to where the pause was asked,
// within what is still queued.
void BinkAXTrack::HoldWherePaused() {
    pausedRunning = false;
    alSourcePause(source);
    const s64 offset = glideWatch.GetStart() - reclaimedFrames;
    if (offset >= 0) {
        alSourcei(source, AL_SAMPLE_OFFSET, ALint(offset));
    }
}

void BinkAXTrack::Flush() {
    if (source == 0) {
        return;
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    freeBuffers = buffers;
    reclaimedFrames = 0;
    pausedRunning = false;
    if (rising) {
        rising = false;
        ApplyGain(gain);
    }
}

bool BinkAXTrack::IsHeard() {
    if (source == 0 || !IsPlaying()) {
        return false;
    }
    // Paused, and the mix has played the gain of 0 already.
    return !(paused && MixMovesSinceGlide() >= AXMixWatch::SURELY_PLAYED);
}

void BinkAXTrack::BeginClose() {
    ApplyGain(0.0f);
    BeginGlide();
}

bool BinkAXTrack::HasLeftMix() {
    return source == 0 || MixMovesSinceGlide() >= AXMixWatch::SURELY_PLAYED;
}

bool BinkAXTrack::IsPlaying() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

s64 BinkAXTrack::GetPosition() const {
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return reclaimedFrames + offset;
}

void BinkAXTrack::BeginGlide() {
    glideWatch.Start(GetPosition());
}

int BinkAXTrack::MixMovesSinceGlide() {
    // The offset of a source that ran out says nothing any more.
    const bool playing = IsPlaying();
    return glideWatch.Moves(playing, playing ? GetPosition() : 0);
}
