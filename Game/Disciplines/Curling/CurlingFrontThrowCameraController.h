#pragma once
#include "Game/Disciplines/Curling/CurlingThrowCameraController.h"

// The front view: a fixed eye ahead of the thrower looking back at the throw.
class CurlingFrontThrowCameraController : public CurlingThrowCameraController {
public:
    CurlingFrontThrowCameraController()
        : CurlingThrowCameraController("CurlingFrontThrowCameraController", Vector3(0.0f, 2.0f, -17.5f),
                                       Vector3(0.0f, -1.0f, -10.0f)) {}
    ~CurlingFrontThrowCameraController() override = default;
};
