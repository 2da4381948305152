#pragma once
#include "Library/Base/Object.h"

// Source of one start value of a particle per draw (life time, size, angle and their rates).
// The type number is what a settings file stores to choose the kind.
class FloatEmitter : public Object {
public:
    enum Type : int {
        FLOAT_EMITTER_CONSTANT = 0,
        FLOAT_EMITTER_LINEAR = 1,
    };

    virtual float Create() = 0;
    virtual int GetType() const { return type; }
    // The largest value Create can return; the colour table is sized by the longest life.
    virtual float GetMaxValue() const = 0;
    // Takes over the type and the fields of an emitter of the same kind.
    virtual void Refresh(FloatEmitter* other) = 0;
    virtual void SetType(int newType) { type = newType; }

protected:
    int type = FLOAT_EMITTER_CONSTANT;
};
