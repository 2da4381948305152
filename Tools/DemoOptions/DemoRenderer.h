#pragma once
#include "Console/gx/GXColor.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"

#include <functional>

// The graphics manager as the demos that draw through the renderer run it, on the device the
// demo's options started: every presented frame starts from one clear colour and the far
// plane, and alpha is written so that screenshots are opaque. Destroying it takes the
// graphics manager and the device down.
class DemoRenderer {
public:
    explicit DemoRenderer(const GXColor& clear);
    ~DemoRenderer();
    DemoRenderer(const DemoRenderer&) = delete;
    DemoRenderer& operator=(const DemoRenderer&) = delete;

    // Draws up to frames frames, each through draw(frame) between the frame's begin and its
    // presentation, while the window stays open; false when a frame cannot begin.
    bool Run(int frames, const std::function<void(int)>& draw);

private:
    RenderStatesBuffer frameStates;
};
