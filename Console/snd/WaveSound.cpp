/*
 * Starts a sample sound by binding its buffer to the source and playing it once or looping.
 */
#include "Console/snd/WaveSound.h"

#include <AL/al.h>

namespace snd {

void WaveSound::Start(u32 soundId, u32 waveBuffer, bool loop) {
    // OpenAL does not allow AL_BUFFER to be changed on a playing or paused source, so the source
    // is stopped first.
    StopSource();
    // Replaying the buffer already on the source skips the rebind.
    if (attached != waveBuffer) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(waveBuffer));
        attached = waveBuffer;
    }
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    Begin(soundId);
    alSourcePlay(source);
}

bool WaveSound::HasEnded() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

}  // namespace snd
