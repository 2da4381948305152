#pragma once

// The draws emitters make of the program's one generator, so that a seeded sequence places
// the same particles on every run.
class UniformDraw {
public:
    // [0, 1]: one draw divided by its largest value.
    static float Unit();
    // [-1, 1]: 2 x (Unit() - 0.5).
    static float Signed();
};
