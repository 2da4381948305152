/*
 * Keeps the real time and polygon count of each world update in two parallel ring buffers of
 * HISTORY_SIZE slots; currentIdx is the next slot to write and currentCount stops at HISTORY_SIZE.
 */
#include "Library/Debug/FPSHistory.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr float START_FRAME_TIME = 1000.0f;
constexpr u32 POLY_AVERAGE_FRAMES = 10;
constexpr float START_POLY_COUNT = 100000.0f;

}  // namespace

FPSHistory::FPSHistory() : polyCountAvg(POLY_AVERAGE_FRAMES, START_POLY_COUNT) {
    std::fill(std::begin(ringBuffer), std::end(ringBuffer), START_FRAME_TIME);
    std::fill(std::begin(ringBufferPolyCount), std::end(ringBufferPolyCount), 0u);
    timer.Start();
}

void FPSHistory::Update(float /*deltaTime*/) {
    // The real time, measured here, not the frame time the game runs on (which is smoothed
    // and capped).
    lastFrameTime = timer.GetElapsedSeconds();
    ringBuffer[currentIdx] = lastFrameTime;
    timer.Start();
    ringBufferPolyCount[currentIdx] = polyCountSource != nullptr ? polyCountSource() : 0u;
    currentIdx = (currentIdx + 1) % HISTORY_SIZE;
    currentCount = std::min(currentCount + 1, HISTORY_SIZE);
}

u32 FPSHistory::GetPolyCount(u32 framesAgo) const {
    // Steps back from the last slot written; with currentIdx 5, framesAgo 0 gives (5 + 80 - 1 - 0)
    // % 80 = 4, and framesAgo 80 reads the same slot as 0.
    return ringBufferPolyCount[(currentIdx + HISTORY_SIZE - 1u - framesAgo % HISTORY_SIZE) % HISTORY_SIZE];
}
