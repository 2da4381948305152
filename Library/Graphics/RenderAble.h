#pragma once

// Anything that can be drawn in one call; game states keep lists of these to draw after the
// game elements.
class RenderAble {
public:
    virtual ~RenderAble() = default;
    virtual void Render() = 0;
};
