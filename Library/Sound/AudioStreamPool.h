#pragma once
#include "Library/Sound/AudioStream.h"

#include <array>

// Room for the audio streams alive at once, made in place: the music channels' streams (a new
// one for every piece of music or commentator's line) and the game states' free loops take
// nothing from the heaps, so that a line the commentator starts in a race allocates nothing.
class AudioStreamPool {
public:
    // The three channels and the loops of a state and of the one that follows it, with room to
    // spare; a stream asked for past it is reported and refused.
    static constexpr int CAPACITY = 16;

    AudioStreamPool() = default;
    // Ends the streams still taken.
    ~AudioStreamPool();
    AudioStreamPool(const AudioStreamPool&) = delete;
    AudioStreamPool& operator=(const AudioStreamPool&) = delete;

    // A new stream of the archive sound, or null when every place is taken.
    AudioStream* Take(unsigned long soundId);
    // Ends a stream of this pool and frees its place; false for any other pointer.
    bool Give(AudioStream* stream);
    int GetTakenCount() const { return taken; }

private:
    // A place's room, and the stream made in it (null while the place is free).
    struct Place {
        alignas(AudioStream) unsigned char bytes[sizeof(AudioStream)];
        AudioStream* stream;
    };

    // The place of a stream of this pool, -1 for any other pointer (null included).
    int IndexOf(const AudioStream* stream) const;

    std::array<Place, CAPACITY> places{};
    int taken = 0;
};
