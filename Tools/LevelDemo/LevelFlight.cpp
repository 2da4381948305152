#include "Tools/LevelDemo/LevelFlight.h"

#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Math.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <cmath>

namespace {

constexpr float FOV = Math::PI * 0.35f;
constexpr float NEAR_CLIP = 0.5f;
constexpr float FAR_CLIP = 300.0f;
// The camera keeps this high above the snow and looks this far ahead.
constexpr float EYE_HEIGHT = 9.0f;
constexpr float LOOK_AHEAD = 25.0f;

}  // namespace

LevelFlight::LevelFlight() : lens(FOV, 1.0f, NEAR_CLIP, FAR_CLIP) {
    camera.SetViewController(&view);
    camera.SetProjectionController(&lens);
}

LevelFlight::~LevelFlight() {
    Release();
}

bool LevelFlight::Build(int frameCount) {
    Release();
    frames = frameCount > 1 ? frameCount : 1;
    TextureManager::Instance()->Init();
    level = StreamingModelManager::Instance()->Load(SampleLevelModel::MODEL_FILE, SampleLevelModel::TEXTURE_PATH);
    if (level == nullptr) {
        return false;
    }
    level->EnableFrustumCulling(true);
    return true;
}

void LevelFlight::Release() {
    RenderQueue::Instance()->Clear(0);
    if (level != nullptr) {
        level->RemoveReference();
        level = nullptr;
    }
    StreamingModelManager::Instance()->Exit();
}

Vector3 LevelFlight::EyeAt(float t) {
    const float half = SampleLevelModel::SIZE / 2;
    const float x = 0.35f * half * std::sin(t * 2.0f * Math::PI);
    const float z = -half + 5.0f + t * (SampleLevelModel::SIZE - 40.0f);
    return Vector3(x, SampleLevelModel::Height(x, z) + EYE_HEIGHT, z);
}

Vector3 LevelFlight::TargetAt(float t) {
    const Vector3 eye = EyeAt(t);
    const float z = eye.z + LOOK_AHEAD;
    return Vector3(eye.x * 0.5f, SampleLevelModel::Height(eye.x * 0.5f, z), z);
}

void LevelFlight::RenderFrame(int frame) {
    const float t = frames > 1 ? float(frame) / float(frames - 1) : 0.0f;
    view.position = EyeAt(t);
    view.target = TargetAt(t);
    DrawThrough(camera);
}

void LevelFlight::DrawThrough(Camera& viewer) {
    viewer.Update(FRAME_TIME);
    viewer.Apply();
    if (level == nullptr) {
        return;
    }
    Frustum frustum;
    frustum.FromMatrix4(viewer.viewMatrix * viewer.projectionMatrix);
    frustum.Normalize();
    level->SetCameraPosition(viewer.position);
    level->SetCullingFrustum(frustum);
    level->Render();
    RenderQueue* queue = RenderQueue::Instance();
    queue->ResetPolyCounter();
    queue->Flush(0);
    drawnPolygons = queue->GetPolyCount();
}
