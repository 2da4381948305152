/*
 * Builds streams with placement new in fixed places, finding a free place by a linear scan. It
 * ends them by an explicit destructor call, so taking and giving a stream never touches the heap.
 */
#include "Library/Sound/AudioStreamPool.h"

#include "Library/Debug/Debug.h"

#include <new>

AudioStreamPool::~AudioStreamPool() {
    // Free places hold null, which IndexOf never matches, so Give skips them.
    for (Place& place : places) {
        Give(place.stream);
    }
}

AudioStream* AudioStreamPool::Take(unsigned long soundId) {
    for (Place& place : places) {
        if (place.stream == nullptr) {
            place.stream = new (place.bytes) AudioStream(soundId);
            ++taken;
            return place.stream;
        }
    }
    Error("Audio streams: all %d places are taken; no stream is made\n", CAPACITY);
    return nullptr;
}

bool AudioStreamPool::Give(AudioStream* stream) {
    const int index = IndexOf(stream);
    if (index < 0) {
        return false;
    }
    // The explicit destructor call pairs with the placement new in Take; the bytes are reused by
    // the next stream.
    stream->~AudioStream();
    places[index].stream = nullptr;
    --taken;
    return true;
}

int AudioStreamPool::IndexOf(const AudioStream* stream) const {
    for (int index = 0; index < CAPACITY; ++index) {
        if (stream != nullptr && places[index].stream == stream) {
            return index;
        }
    }
    return -1;
}
