#pragma once
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/LookAtController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Tools/SceneDemo/DemoMesh.h"

#include <memory>

class Technique;
class Texture;

// The scene demo's world: a checkered snow field with two textured boxes on it under a low
// sun, each of the three drawn with its own library technique, seen by a camera that blends
// from a view from the front to a view from the side over the demo's run, through the camera
// manager as the game states' cameras are.
class DemoScene {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;
    static constexpr const char* FRONT_CAMERA = "SceneDemoFront";
    static constexpr const char* SIDE_CAMERA = "SceneDemoSide";
    // The centres of the two boxes standing on the ground.
    static constexpr Vector3 CRATE_POSITION{-2.5f, 1.5f, 1.0f};
    static constexpr Vector3 BLOCK_POSITION{2.5f, 2.5f, 2.0f};

    DemoScene();
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Needs a started graphics manager. The camera blend takes the frames' whole time; false
    // when the device refuses a buffer or a texture.
    bool Build(int frames);
    void Release();

    // Moves the cameras by one frame, applies the active one and draws the three meshes; the
    // first frame starts the blend to the side view.
    void RenderFrame(int frame);

private:
    void DrawMeshes() const;

    Light sun;
    LookAtController frontView;
    LookAtController sideView;
    PerspectiveController frontLens;
    PerspectiveController sideLens;
    Camera front;
    Camera side;
    float blendTime = 0.0f;

    std::unique_ptr<DemoMesh> ground;
    std::unique_ptr<DemoMesh> crate;
    std::unique_ptr<DemoMesh> block;
    Texture* snow = nullptr;
    Texture* wood = nullptr;
    Texture* stone = nullptr;
    std::unique_ptr<Technique> groundTechnique;
    std::unique_ptr<Technique> crateTechnique;
    std::unique_ptr<Technique> blockTechnique;
};
