#pragma once
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/Lighting/Light.h"

#include <filesystem>
#include <memory>

class GrannyModel;
class Technique;

// The skinned demo's world: the sample disc's character written into a disc folder of its own,
// loaded through the model runtime, playing its "Move" animation blended with "Idle", seen from
// the side under a low sun. Every frame advances the model by FRAME_TIME, so frame n shows the
// animations at (n + 1) x FRAME_TIME seconds.
class DemoCharacter {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;
    static constexpr const char* CAMERA = "SkinnedDemo";

    DemoCharacter();
    ~DemoCharacter();
    DemoCharacter(const DemoCharacter&) = delete;
    DemoCharacter& operator=(const DemoCharacter&) = delete;

    // Needs a started graphics manager; false when the files cannot be written or loaded.
    bool Build();
    void Release();
    // Advances the model one frame, applies the camera and draws the character.
    void RenderFrame(int frame);
    GrannyModel* GetModel() const { return model.get(); }

private:
    Light sun;
    LookAtController view;
    PerspectiveController lens;
    Camera camera;
    std::filesystem::path disc;
    std::unique_ptr<GrannyModel> model;
    std::unique_ptr<Technique> technique;
};
