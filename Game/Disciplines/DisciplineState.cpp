#include "Game/Disciplines/DisciplineState.h"

DisciplineState* DisciplineState::singleInstance = nullptr;

DisciplineState::DisciplineState() {
    singleInstance = this;
}

DisciplineState::~DisciplineState() {
    if (singleInstance == this) {
        singleInstance = nullptr;
    }
}

void DisciplineState::TriggerCheckpoint(float, float) {}
