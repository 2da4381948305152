/*
 * Sets up a directional sun and two look-at cameras with perspective lenses in the constructor.
 * Build makes the textures, meshes and techniques, registers both cameras with the camera manager
 * on stack 0 and makes the front one active. RenderFrame starts the blend to the side camera on
 * frame 0, then moves the cameras by one frame time and draws. Release undoes Build; it runs at
 * the start of Build and in the destructor, so Build can be called again.
 */
#include "Tools/SceneDemo/DemoScene.h"

#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/LitVertexColorsTechnique.h"
#include "Library/Graphics/Texture.h"
#include "Library/Math/Math.h"
#include "Tools/SceneDemo/DemoTextures.h"

namespace {

constexpr int STACK = 0;
constexpr float FOV = Math::PI * 0.3f;
constexpr float NEAR_CLIP = 1.0f;
constexpr float FAR_CLIP = 200.0f;
const Color AMBIENT(0.3f, 0.3f, 0.35f, 1.0f);

// Nulled after dropping its reference, so a second Release does not drop it again.
void RemoveTexture(Texture*& texture) {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

}  // namespace

DemoScene::DemoScene()
    : frontLens(FOV, 1.0f, NEAR_CLIP, FAR_CLIP), sideLens(FOV * 0.8f, 1.0f, NEAR_CLIP, FAR_CLIP) {
    sun.Enable(true);
    sun.SetType(Light::LIGHTTYPE_DIRECTIONAL);
    sun.direction = Vector3(-0.6f, -0.5f, 0.6f);
    // The direction is normalized after it is set, because (-0.6, -0.5, 0.6) is not unit length.
    sun.direction.Normalize();
    sun.SetDiffuse(Color(1.0f, 0.95f, 0.85f, 1.0f));
    sun.SetAmbient(AMBIENT);

    frontView.position = Vector3(0.0f, 4.0f, -12.0f);
    frontView.target = Vector3(0.0f, 1.0f, 0.0f);
    sideView.position = Vector3(11.0f, 6.0f, -3.0f);
    sideView.target = Vector3(-1.0f, 0.5f, 1.0f);
    front.SetViewController(&frontView);
    front.SetProjectionController(&frontLens);
    side.SetViewController(&sideView);
    side.SetProjectionController(&sideLens);
}

DemoScene::~DemoScene() {
    Release();
}

bool DemoScene::Build(int frames) {
    Release();
    // Doubled by the ground's technique under the sun.
    snow = DemoTextures::Checker(64, 16, Color(0.45f, 0.47f, 0.52f, 1.0f), Color(0.34f, 0.38f, 0.47f, 1.0f));
    wood = DemoTextures::Checker(32, 4, Color(0.75f, 0.5f, 0.25f, 1.0f), Color(0.55f, 0.33f, 0.15f, 1.0f));
    stone = DemoTextures::Checker(32, 8, Color(0.8f, 0.8f, 0.8f, 1.0f), Color(0.45f, 0.45f, 0.5f, 1.0f));
    ground = DemoMesh::Ground(20.0f, 8.0f);
    crate = DemoMesh::Box(Vector3(1.5f, 1.5f, 1.5f));
    block = DemoMesh::Box(Vector3(1.0f, 2.5f, 1.0f));
    // The ground is lit through the technique's own doubled light, the crate multiplies the
    // light into its texture, and the block tints its texture red without light.
    groundTechnique = std::make_unique<LitVertexColorsTechnique>(AMBIENT, Color::WHITE, false, true, false, false);
    crateTechnique = std::make_unique<BlendTechnique>(true, true, false, false, false);
    blockTechnique = std::make_unique<ColorTechnique>(Color(1.0f, 0.55f, 0.5f, 1.0f), true);

    CameraManager* const cameras = CameraManager::Instance();
    cameras->AddCamera(&front, FRONT_CAMERA, STACK);
    cameras->AddCamera(&side, SIDE_CAMERA, STACK);
    // Brings the front camera up to date before it is made active without a blend.
    front.Update(0.0f);
    cameras->SetActiveCamera(&front, false, 0.0f, STACK);
    // Frame 0 starts the blend, so it spans the frame steps after it: 61 frames give a blend of 60
    // × 1/60 = 1 second.
    blendTime = static_cast<float>(frames - 1) * FRAME_TIME;
    // Only the textures and the meshes are checked here; the techniques are not.
    return snow != nullptr && wood != nullptr && stone != nullptr && ground->IsBuilt() && crate->IsBuilt() &&
           block->IsBuilt();
}

void DemoScene::Release() {
    CameraManager* const cameras = CameraManager::Instance();
    cameras->RemoveCamera(&front, STACK);
    cameras->RemoveCamera(&side, STACK);
    groundTechnique.reset();
    crateTechnique.reset();
    blockTechnique.reset();
    ground.reset();
    crate.reset();
    block.reset();
    RemoveTexture(snow);
    RemoveTexture(wood);
    RemoveTexture(stone);
}

void DemoScene::RenderFrame(int frame) {
    CameraManager* const cameras = CameraManager::Instance();
    // The blend to the side view starts only on the first frame, and later frames just advance it.
    if (frame == 0) {
        cameras->SetActiveCamera(&side, true, blendTime, STACK);
    }
    cameras->UpdateActiveCameras(FRAME_TIME);
    cameras->Update(FRAME_TIME);
    if (Camera* const camera = cameras->GetActiveCamera(STACK)) {
        camera->Apply();
    }
    DrawMeshes();
}

void DemoScene::DrawMeshes() const {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The sun is light 0 only while the meshes draw, and it is cleared afterwards.
    graphics->SetActiveLight(0, const_cast<Light*>(&sun));
    RenderStatesBuffer lit;
    lit.Set(RenderStates::LIGHTING, 1);
    lit.Set(RenderStates::AMBIENT, AMBIENT);
    ground->Render(Matrix4::IDENTITY, snow, groundTechnique.get());
    // The crate is turned 0.5 radians about the y axis and moved to CRATE_POSITION.
    crate->Render(Matrix4::CreateRotationY(0.5f) * Matrix4::CreateTranslation(CRATE_POSITION), wood,
                  crateTechnique.get());
    // Lighting is set on for the ground and the crate, and off for the block.
    lit.Set(RenderStates::LIGHTING, 0);
    block->Render(Matrix4::CreateTranslation(BLOCK_POSITION), stone, blockTechnique.get());
    lit.Reset();
    graphics->SetActiveLight(0, nullptr);
}
