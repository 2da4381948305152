#pragma once
#include "Library/Util/Singleton.h"

// The helpers that draw 3D shapes (lines, boxes, spheres, axes) in immediate mode for debug
// views and editors. So far it is brought up and down with the renderer; the shapes come with
// the rest of 3D rendering.
class Render3d : public Singleton<Render3d> {
public:
    // Once the immediate drawing is up (after RenderImmediate::Init); answers true.
    bool Init();
    // Answers true.
    bool Exit();

    bool IsInitialized() const { return isInitialized; }

private:
    friend class Singleton<Render3d>;
    Render3d() = default;

    bool isInitialized = false;
};
