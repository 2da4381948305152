#pragma once
#include "Library/Graphics/Technique.h"

// A technique that draws nothing and counts its passes, for tests that ask how often something
// was drawn. One count for the whole test program: each test sets it to 0 before it draws.
class PassCounter : public Technique {
public:
    static inline int passes = 0;

    PassCounter() : Technique(1) {}
    bool Pass(unsigned int, RenderStatesBuffer*) override {
        ++passes;
        return true;
    }
};
