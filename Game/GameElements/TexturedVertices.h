#pragma once
#include "Library/Graphics/3d/PrimitiveType.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"

#include <span>

// Points with texture coordinates that the course's stripes and sprites draw in one colour,
// straight to the hardware.
struct TexturedVertex {
    Vector3 position;
    Vector2 uv;
};

class TexturedVertices {
public:
    TexturedVertices() = delete;

    // Sends the vertices as one primitive of the type; the render states are the caller's.
    static void Send(PrimitiveType type, std::span<const TexturedVertex> vertices, const Color& color);
};
