#pragma once
#include <memory>

// The smoothed frame time: the mean of the last samples taken into a ring. A sample over
// MAX_SAMPLE (a stall: disc error, loading) is left out, and the result never exceeds
// MAX_SAMPLE, so one long frame never makes the game jump by more than that. The ring is
// allocated once; measuring allocates nothing.
class FrameTimeRing {
public:
    static constexpr float MAX_SAMPLE = 0.1f;
    static constexpr float START_SAMPLE = 1.0f / 30.0f;

    // A ring of size slots, each START_SAMPLE; a size below 1 counts as 1.
    explicit FrameTimeRing(int size);

    // Takes one sample (seconds; below 0 counts as 0) and answers the frame time.
    float Measure(float sample);

    int GetSize() const { return size; }
    int GetCount() const { return count; }

private:
    float Smoothed() const;

    int size;
    std::unique_ptr<float[]> ring;
    int writeIndex = 0;
    int count = 0;
};
