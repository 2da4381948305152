#pragma once
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Library/Util/String.h"

// A camera cut: the camera of that name becomes the active one at once; a camera element of
// the name restarts its path at the given position first. Ends as soon as it starts.
class CutsceneCameraAction : public CutsceneAction {
public:
    void Start() override;
    void Serialize(Serializer* serializer, const char* name) override;

    String cameraName;
    // Where on its path a camera element starts, taken modulo 1.
    float cameraSplinePos = 0.0f;
};
