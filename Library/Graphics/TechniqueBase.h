#pragma once
#include "Library/Graphics/RenderStatesFwd.h"

// A recipe of render states in one or more passes. A drawer calls Begin with the outer buffer
// (states for every pass), Pass for each pass with its own buffer, draws, then End; the drawer
// resets the buffers, the technique never does. End undoes what the technique changed outside
// the buffers (texture matrices, lights).
class TechniqueBase {
public:
    TechniqueBase() = default;
    virtual ~TechniqueBase() = default;
    TechniqueBase(const TechniqueBase&) = delete;
    TechniqueBase& operator=(const TechniqueBase&) = delete;

    virtual int GetPassCount() = 0;
    virtual bool Begin(RenderStatesBuffer* buffer);
    virtual bool Pass(unsigned int pass, RenderStatesBuffer* buffer) = 0;
    virtual void End() {}
    virtual bool IsSupported() = 0;

    // For drawers that use only the first pass: Begin and Pass 0 into one buffer; answers what
    // Pass answered.
    bool BeginSinglePass(RenderStatesBuffer* buffer);
};
