#pragma once
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"

class AttributeStream;
class Batch;
class VertexUnit;

// A cube of side 2 about the origin, each face its own colour with one brighter corner, kept
// on the device as a vertex unit, an index stream and a display-list batch. The render demo and
// the showcase both draw it.
//
// The hardware's colour channel takes either the light or the vertex colour, so Render draws
// the cube twice: first its vertex colours, then the lit white surface multiplied into them
// (blend destination colour x source, depth equal).
class DemoCube {
public:
    DemoCube() = default;
    ~DemoCube() { Release(); }
    DemoCube(const DemoCube&) = delete;
    DemoCube& operator=(const DemoCube&) = delete;

    // Needs a started graphics manager; false when the device refuses a buffer.
    bool Build();
    void Release();
    bool IsBuilt() const { return batch != nullptr; }

    // View and projection looking from eye at target, with the screen's shape.
    static void SetCamera(const Vector3& eye, const Vector3& target);

    // Under the current view and projection, lit by the active lights over the ambient colour.
    void Render(const Matrix4& world, const Color& ambient) const;

private:
    VertexDescriptor layout;
    VertexUnit* unit = nullptr;
    AttributeStream* indices = nullptr;
    Batch* batch = nullptr;
};
