/*
 * Fills, empties and runs the fixed table of start-up and shut-down steps; Set and Run ignore
 * places outside the table.
 */
#include "Library/Main/ProgramSteps.h"

void ProgramSteps::Set(Step step, Action action) {
    if (IsStep(step)) {
        actions[step] = std::move(action);
    }
}

void ProgramSteps::Clear() {
    for (Action& action : actions) {
        action = nullptr;
    }
}

void ProgramSteps::Run(Step first, Step last) const {
    if (!IsStep(first) || !IsStep(last)) {
        return;
    }
    // The range is inclusive, and a first place after the last runs nothing. An empty place
    // neither runs nor reaches the observer.
    for (int step = first; step <= last; ++step) {
        if (actions[step] == nullptr) {
            continue;
        }
        // A copy: a step may replace the table's entries while it runs.
        const Action action = actions[step];
        action();
        if (observer != nullptr) {
            observer(static_cast<Step>(step));
        }
    }
}
