#pragma once

// The race's physics clock: a frame runs as many whole steps of STEP_TIME as its time holds
// and one shorter step for the rest, so that every frame simulates exactly its own time and
// carries nothing into the next.
//
// Subtracting the step from a float accumulator leaves crumbs: 0.02 s gives eight steps and a
// rest of about 2e-9 s. A rest step moves and accelerates as a whole step does, so such a
// crumb would run nine steps of motion per eight of time; a rest below MIN_REMAINDER counts
// as none.
class FixedStepLoop {
public:
    static constexpr float STEP_TIME = 0.0025f;
    static constexpr float MIN_REMAINDER = 1e-6f;

    FixedStepLoop() = delete;

    // Adds deltaTime to physicsTime, runs step(length) for each step and leaves physicsTime
    // at 0; answers the number of steps run.
    template <typename StepFunction>
    static int Run(float& physicsTime, float deltaTime, StepFunction&& step) {
        physicsTime += deltaTime;
        int steps = 0;
        while (physicsTime >= STEP_TIME) {
            step(STEP_TIME);
            physicsTime -= STEP_TIME;
            ++steps;
        }
        if (physicsTime >= MIN_REMAINDER) {
            step(physicsTime);
            ++steps;
        }
        physicsTime = 0.0f;
        return steps;
    }
};
