#pragma once
#include "Game/Disciplines/DisciplineState.h"

// A discipline without a race of its own: what the course elements' tests stand up as the
// running discipline, and the base of the tests' own disciplines.
class BareDiscipline : public DisciplineState {
public:
    bool OnInit() override { return true; }
    bool OnUpdate(float) override { return true; }
    const char* GetClassName() override { return "BareDisciplineState"; }
};
