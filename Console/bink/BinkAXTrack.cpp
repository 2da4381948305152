#include "Console/bink/BinkAXTrack.h"

#include "Console/ax/AX.h"

#include <AL/al.h>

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

void BinkAXTrack::Reclaim() {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint name = 0;
        alSourceUnqueueBuffers(source, 1, &name);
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
    alBufferData(buffer, AL_FORMAT_STEREO16, frames, ALsizei(frameCount * 2 * sizeof(s16)), ALsizei(AX_OUTPUT_RATE));
    ALuint name = buffer;
    alSourceQueueBuffers(source, 1, &name);
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (!paused && state != AL_PLAYING) {
        alSourcePlay(source);
    }
}

void BinkAXTrack::SetVolume(s32 volume) {
    if (source != 0) {
        alSourcef(source, AL_GAIN, float(volume) / 32768.0f);
    }
}

void BinkAXTrack::Pause(bool pause) {
    paused = pause;
    if (source == 0) {
        return;
    }
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (pause) {
        alSourcePause(source);
    } else if (queued > 0) {
        alSourcePlay(source);
    }
}

void BinkAXTrack::Flush() {
    if (source == 0) {
        return;
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    freeBuffers = buffers;
}
