#include "Tools/LevelDemo/LevelFlight.h"

#include "Game/GameElements/CourseElements.h"
#include "Game/GameElements/Lensflares.h"
#include "Game/Physics/Physics.h"
#include "Game/VisualFx/GameTechniques.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Library/File/FileSystem.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Math.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <cmath>

namespace {

constexpr float FOV = Math::PI * 0.35f;
// The camera looks this far ahead.
constexpr float LOOK_AHEAD = 25.0f;
// The camera swings this part of the course's half width to either side of its middle.
constexpr float SWING = 0.6f;

// The shortcuts a level's files are named through while it loads.
const char* const SHORTCUTS[][2] = {
    {"<CP>", "common"},
    {"<PP>", "wii"},
    {"<LP>", SampleLevel::LEVEL_FOLDER},
    {"<PLP>", SampleLevel::PLATFORM_LEVEL_FOLDER},
    {"<TP>", "Textures"},
};

}  // namespace

LevelFlight::LevelFlight() : lens(FOV, 1.0f, 0.5f, 300.0f) {
    camera.SetViewController(&view);
    camera.SetProjectionController(&lens);
}

LevelFlight::~LevelFlight() {
    Release();
}

bool LevelFlight::Build(int frameCount, float endOfFlight) {
    Release();
    frames = frameCount > 1 ? frameCount : 1;
    end = endOfFlight;
    for (const auto& shortcut : SHORTCUTS) {
        FileSystem::Instance()->SetShortcut(shortcut[0], shortcut[1], false);
    }
    TextureManager::Instance()->Init();
    // The course's props draw through the library's techniques, the pickups' glow through the
    // game's gate-marker one: without it the glow has no passes and never draws.
    GameTechniques::Register();
    TechniqueManager::Instance()->Init();
    Physics::Instance()->Init();
    Sector::Register();
    SectorGeometry::Register();
    StartPosition::Register();
    CourseElements::Register();
    Lensflares::Register();
    World* const world = World::Instance();
    world->Init();
    built = true;
    // The program reads the crowd's resources at start, before any level chooses from them.
    crowd.Load();
    world->LoadLevel(SampleLevel::NAME);
    Level* const level = world->activeLevel;
    if (level == nullptr || level->GetSectors().empty()) {
        return false;
    }
    // As the end of a state switch does: the crowd's pictures and its shadows on the level.
    crowd.Start();
    // As the game states do once a level is in: the sectors are culled from here on.
    level->frustumCullingEnabled = true;
    lens.nearClip = level->nearPlane;
    lens.farClip = level->farPlane;
    return true;
}

void LevelFlight::Release() {
    RenderQueue::Instance()->Clear(0);
    if (!built) {
        return;
    }
    World::Instance()->Exit();
    crowd.Release();
    TechniqueManager::Instance()->Exit();
    // The game's builder goes with the flight, so that whatever runs next starts from the
    // library's own techniques.
    TechniqueManager::Instance()->SetShaderBuilder(nullptr);
    Physics::Instance()->Exit();
    for (const auto& shortcut : SHORTCUTS) {
        FileSystem::Instance()->RemoveShortcut(shortcut[0]);
    }
    built = false;
}

Level* LevelFlight::GetLevel() const {
    return World::Instance()->activeLevel;
}

Vector3 LevelFlight::EyeAt(float t) {
    const float half = SampleLevelModel::SIZE / 2;
    // Within the course's walls, as a rider rides it: wider swings leave the course and pass
    // the huts beside it close enough to fill the picture's edge.
    const float x = SWING * SampleCourse::COURSE_HALF_WIDTH * std::sin(t * 2.0f * Math::PI);
    const float z = -half + 5.0f + t * (SampleLevelModel::SIZE - 40.0f);
    return Vector3(x, SampleLevelModel::Height(x, z) + EYE_HEIGHT, z);
}

Vector3 LevelFlight::TargetAt(float t) {
    const Vector3 eye = EyeAt(t);
    const float z = eye.z + LOOK_AHEAD;
    return Vector3(eye.x * 0.5f, SampleLevelModel::Height(eye.x * 0.5f, z), z);
}

void LevelFlight::RenderFrame(int frame) {
    const float t = frames > 1 ? end * float(frame) / float(frames - 1) : 0.0f;
    // The planned path gives the place; the level's own terrain gives the height.
    Vector3 eye = EyeAt(t);
    terrainHeight = DisciplineHelper::CalcTerrain(eye).y;
    eye.y = terrainHeight + EYE_HEIGHT;
    view.position = eye;
    view.target = DisciplineHelper::CalcTerrain(TargetAt(t));
    DrawThrough(camera);
}

void LevelFlight::DrawThrough(Camera& viewer) {
    viewer.Update(FRAME_TIME);
    viewer.Apply();
    World* const world = World::Instance();
    world->SetCameraPosition(viewer.position);
    world->Update(FRAME_TIME);
    // The crowd culls its spectators against this frame's view.
    if (Level* const level = GetLevel()) {
        SetFrustum(*level, viewer);
    }
    crowd.Update(viewer, FRAME_TIME);
    GameElementContainer::Instance()->Update(FRAME_TIME);
    DrawLevel(viewer);
}

void LevelFlight::SetFrustum(Level& level, const Camera& viewer) {
    Frustum frustum;
    frustum.FromMatrix4(viewer.viewMatrix * viewer.projectionMatrix);
    frustum.Normalize();
    level.currentCameraFrustum = frustum;
}

unsigned LevelFlight::DrawLevel(const Camera& viewer) {
    Level* const level = GetLevel();
    if (level == nullptr) {
        return 0;
    }
    SetFrustum(*level, viewer);
    World* const world = World::Instance();
    // The sky lies far beyond the fog's end: fogged, it would be the fog's flat colour.
    world->RenderBackground();
    // Fog turns depth back into distance with the projection in force, so it is set once the
    // frame's camera is.
    RenderStatesBuffer fog;
    if (level->useFog && level->allowFog) {
        fog.Set(RenderStates::FOG, 1);
        fog.Set(RenderStates::FOG_COLOR, level->fogColor);
        fog.Set(RenderStates::FOG_START, level->fogStartFader.GetFadeValue());
        fog.Set(RenderStates::FOG_END, level->fogEndFader.GetFadeValue());
    }
    drawnBatches = world->RenderLevel();
    // The spectators drawn as meshes show this frame's poses.
    crowd.Skin();
    // The level's elements over it (the course, the forest, the crowd, the sun's flares), as a
    // game state draws them: their opaque part, then everything transparent, the level's included.
    GameElementContainer* const elements = GameElementContainer::Instance();
    elements->RenderOpaque();
    elements->RenderTransparent();
    RenderQueue* const queue = RenderQueue::Instance();
    queue->Flush(0);
    world->RenderTransparent();
    drawnPolygons = queue->GetPolyCount();
    fog.Reset();
    return drawnBatches;
}
