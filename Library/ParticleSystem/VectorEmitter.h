#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Vector3.h"

// Source of one start position or velocity of a particle per draw. The type number is what a
// settings file stores to choose the kind; the identifier tags a secondary emitter with its
// owner so that the owner can take it out again.
class VectorEmitter : public Object {
public:
    enum Type : int {
        VECTOR_EMITTER_POINT = 0,
        VECTOR_EMITTER_BOX = 1,
        VECTOR_EMITTER_SPHERE = 2,
        VECTOR_EMITTER_CIRCLE = 3,
        VECTOR_EMITTER_MESH = 4,
    };

    virtual Vector3 Create() = 0;
    virtual Type GetType() const { return type; }
    // Takes over the type, the identifier and the fields of an emitter of the same kind.
    virtual void Refresh(VectorEmitter* other) = 0;
    virtual void SetType(Type newType) { type = newType; }

    void* identifier = nullptr;

protected:
    void RefreshBase(const VectorEmitter& other) {
        type = other.type;
        identifier = other.identifier;
    }

    Type type = VECTOR_EMITTER_POINT;
};
