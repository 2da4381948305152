/*
 * Keeps a fixed ring of recent frame times and answers their mean, capped at MAX_SAMPLE.
 */
#include "Library/Platform/wii/FrameTimeRing.h"

FrameTimeRing::FrameTimeRing(int ringSize) : size(ringSize < 1 ? 1 : ringSize), ring(new float[size]) {
    for (int i = 0; i < size; ++i) {
        ring[i] = START_SAMPLE;
    }
}

float FrameTimeRing::Measure(float sample) {
    // The negated test also turns NaN into 0.
    if (!(sample >= 0.0f)) {
        sample = 0.0f;
    }
    // A 0.25 s stall is not stored; the mean of the kept samples is answered.
    if (sample <= MAX_SAMPLE) {
        ring[writeIndex] = sample;
        writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
        if (count < size) {
            ++count;
        }
    }
    const float smoothed = Smoothed();
    return smoothed > MAX_SAMPLE ? MAX_SAMPLE : smoothed;
}

float FrameTimeRing::Smoothed() const {
    if (size == 1) {
        return ring[0];
    }
    // Only before the first kept sample; a single slot answers START_SAMPLE instead.
    if (count == 0) {
        return MAX_SAMPLE;
    }
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        sum += ring[i];
    }
    return sum / static_cast<float>(count);
}
