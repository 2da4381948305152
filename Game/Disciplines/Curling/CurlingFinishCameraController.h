#pragma once
#include "Game/Disciplines/Curling/CurlingSlideCameraController.h"

class CurlingSettings;

// The finish view over the house: centred half way between the target stone and the house
// while the stone is shown, on the house alone once it is removed.
class CurlingFinishCameraController : public CurlingSlideCameraController {
public:
    explicit CurlingFinishCameraController(CurlingSettings* newSettings)
        : CurlingSlideCameraController("CurlingFinishCameraController"), settings(newSettings) {}
    ~CurlingFinishCameraController() override = default;

    CurlingSettings* settings;

protected:
    Vector3 CalcCentre() const override;
};
