#pragma once
#include "Library/Math/Vector3.h"

// The running discipline as the course elements see it: which phase it is in, where the
// player is, and where passed checkpoints are reported. The one running discipline makes
// itself known through singleInstance for as long as it exists.
class DisciplineState {
public:
    // The phases of a discipline; the course elements only test for the post-game phase.
    enum Phase : int {
        PHASE_POSTGAME = 8,
    };

    // The discipline that runs, or null outside a discipline.
    static DisciplineState* singleInstance;

    DisciplineState();
    virtual ~DisciplineState();
    DisciplineState(const DisciplineState&) = delete;
    DisciplineState& operator=(const DisciplineState&) = delete;

    // A checkpoint was passed; the discipline judges the time against the two limits.
    virtual void TriggerCheckpoint(float goodTime, float badTime);

    Phase phase{};
    // The position that checkpoints test.
    Vector3 playerPosition;
};
