/*
 * Terrain queries cast a ray into the active level's collision world through Level::Intersect,
 * walk the hits nearest first, and take the first one that lies on a static triangle mesh other
 * than the excluded one. The camera helper builds on the point query, then casts a line-of-sight
 * ray again and again while it lifts the eye. Camera creation and destruction pair the camera
 * manager with the casts that hold a view controller. The three render forms share one pass loop,
 * and the blend, stretch and time helpers are plain arithmetic. Every query on a thread reuses
 * that thread's hit list, so a caller must finish reading one result before it casts the next ray.
 */
#include "Game/World/DisciplineHelper.h"

#include "Game/GameElements/CrashTriggerArea.h"
#include "Game/GameElements/JumpTriggerArea.h"
#include "Game/Physics/Physics.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/Model.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Technique.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Math.h"
#include "Library/Math/Ray.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The normal handed back when no terrain is hit.
const Vector3 UP(0.0f, 1.0f, 0.0f);

// Hits of the ray in the active level's collision world, nearest first; none without a level.
// The list is the thread's own, kept from ray to ray and valid until its next ray.
const std::vector<Level::IntersectionResult>& Hits(const Ray& ray, bool findSectors) {
    // The list is built once per thread from Physics::HitList and cleared on every call.
    // Level::Intersect appends and then sorts the whole vector, so without the clear the hits of
    // earlier rays would be mixed into this one's.
    thread_local std::vector<Level::IntersectionResult> hits = Physics::HitList<Level::IntersectionResult>();
    hits.clear();
    // Without an active level the list stays empty, and every caller takes that as no terrain.
    if (const Level* level = World::Instance()->activeLevel) {
        level->Intersect(ray, hits, findSectors);
    }
    return hits;
}

// The ray that finds the terrain of a point: from the reach above it to the reach below it.
Ray TerrainRay(const Vector3& inPos) {
    const float reach = DisciplineHelper::TERRAIN_RAY_REACH;
    // For a point at y = 10 the ray starts at y = 510 and runs 1000 down to y = −490.
    return Ray(inPos + Vector3(0.0f, reach, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 2.0f * reach, false);
}

// The static triangle mesh the hit lies on, unless it is the one left out; else null.
const StaticTriangleMesh* TerrainMesh(const Level::IntersectionResult& hit, const StaticTriangleMesh* excludeMesh) {
    // The dynamic_cast gives null for any body that is not a static triangle mesh, so such hits
    // are passed over just like the excluded mesh.
    const auto* mesh = dynamic_cast<const StaticTriangleMesh*>(hit.body);
    return mesh != excludeMesh ? mesh : nullptr;
}

} // namespace

bool DisciplineHelper::CalcTerrain(const Vector3& inPos, Vector3& outPos, Vector3& outNormal,
                                   const StaticTriangleMesh* excludeMesh) {
    // The defaults are set first, so a miss leaves the point itself and the up vector.
    outPos = inPos;
    outNormal = UP;
    // The hits are ordered by distance from the ray start, and the ray starts above the point, so
    // the first accepted hit is the uppermost surface.
    for (const Level::IntersectionResult& hit : Hits(TerrainRay(inPos), false)) {
        if (const StaticTriangleMesh* mesh = TerrainMesh(hit, excludeMesh)) {
            outNormal = mesh->GetTriangleNormalBarycentric(hit.triangleIndex, hit.position);
            outPos = hit.position;
            return true;
        }
    }
    return false;
}

bool DisciplineHelper::CalcTerrain(const Vector3& inPos, Vector3& outPos) {
    Vector3 normal;
    // The normal is thrown away and no mesh is left out.
    return CalcTerrain(inPos, outPos, normal, nullptr);
}

Vector3 DisciplineHelper::CalcTerrain(const Vector3& inPos) {
    Vector3 terrain;
    // The result flag is ignored: on a miss CalcTerrain has already set terrain to inPos.
    CalcTerrain(inPos, terrain);
    return terrain;
}

bool DisciplineHelper::CalcBobTerrain(const Vector3& inPos, const Vector3& rayDirection, Vector3& outPos,
                                      Vector3& outNormal, const StaticTriangleMesh* excludeMesh) {
    outPos = inPos;
    outNormal = UP;
    const Ray ray(inPos, rayDirection, BOB_TERRAIN_REACH, true);
    for (const Level::IntersectionResult& hit : Hits(ray, true)) {
        const StaticTriangleMesh* mesh = TerrainMesh(hit, excludeMesh);
        // The test is strict, so a hit exactly BOB_TERRAIN_REACH away is rejected even though the
        // ray is that long.
        if (mesh != nullptr && (hit.position - inPos).Length() < BOB_TERRAIN_REACH) {
            outNormal = mesh->GetTriangleNormalBarycentric(hit.triangleIndex, hit.position);
            outPos = hit.position;
            return true;
        }
    }
    return false;
}

void DisciplineHelper::HandleCameraTerrain(Vector3& position, Vector3& target, float /*unused*/) {
    const Vector3 clearance(0.0f, CAMERA_TERRAIN_CLEARANCE, 0.0f);
    // The eye starts at the camera's own ground plus clearance, not at the camera's height. A
    // camera at y = 20 over ground at y = 5 starts testing from y = 5.5.
    Vector3 eye = CalcTerrain(position) + clearance;
    const Vector3 targetGround = CalcTerrain(target) + clearance;
    target.y = std::max(target.y, targetGround.y);
    for (int step = 0; step < MAX_CAMERA_LIFT_STEPS; ++step) {
        const Vector3 toTarget = target - eye;
        const float distance = toTarget.Length();
        // An eye on the target sees it; a zero direction would make no ray.
        if (distance == 0.0f || Hits(Ray(eye, toTarget, distance, true), false).empty()) {
            break;
        }
        // Each blocked step lifts the eye by 0.25. After all 200 steps it stands 50 above where it
        // started.
        eye.y += CAMERA_LIFT_STEP;
    }
    // The camera is only ever raised, never lowered, and x and z stay as given. In the example, an
    // eye that gets a clear view at 12.5 leaves the camera at 20.
    position.y = std::max(position.y, eye.y);
}

void DisciplineHelper::Blend(const Vector3& a, const Vector3& b, float t, Vector3& out) {
    out.Interpolate(a, b, t);
}

void DisciplineHelper::Blend(float a, float b, float t, float& out) {
    out = Blend(a, b, t);
}

float DisciplineHelper::Blend(float a, float b, float t) {
    // Example of extrapolation: a = 2, b = 4, t = 1.5 gives 2·(−0.5) + 4·1.5 = 5.
    return a * (1.0f - t) + b * t;
}

bool DisciplineHelper::IsInCrashTrigger(const Vector3& inPos, const std::vector<CrashTriggerArea*>& areas,
                                        CrashTriggerArea*& element) {
    // find_if stops at the first match, so when areas overlap the earlier one in the vector wins.
    const auto found = std::find_if(areas.begin(), areas.end(),
                                    [&inPos](const CrashTriggerArea* area) { return area->IsInside(inPos); });
    element = found != areas.end() ? *found : nullptr;
    return element != nullptr;
}

bool DisciplineHelper::IsInJumpTrigger(const Vector3& inPos, const std::vector<JumpTriggerArea*>& areas,
                                       JumpTriggerArea*& element, bool activeJumpTrigger) {
    // isActive is tested first, so an area with the other flag is never asked IsInside.
    const auto found = std::find_if(areas.begin(), areas.end(), [&](const JumpTriggerArea* area) {
        return area->isActive == activeJumpTrigger && area->IsInside(inPos);
    });
    element = found != areas.end() ? *found : nullptr;
    return element != nullptr;
}

float DisciplineHelper::Stretch(float value, float inMin, float inMax, float outMin, float outMax) {
    return Math::Stretch(value, inMin, inMax, outMin, outMax);
}

Camera* DisciplineHelper::CreateCamera(const char* name, CameraController* viewController,
                                       PerspectiveController* perspectiveController, Cast* cast) {
    auto* camera = new Camera();
    camera->SetName(name);
    CameraManager::Instance()->AddCamera(camera, name, 0);
    camera->SetViewController(viewController);
    camera->SetProjectionController(perspectiveController);
    // Only the view controller can join the cast. The perspective controller never does.
    if (cast != nullptr && viewController != nullptr) {
        cast->AddMember(viewController, name, false, false);
    }
    return camera;
}

void DisciplineHelper::DestroyCamera(Camera*& camera, bool deleteViewController) {
    if (camera == nullptr) {
        return;
    }
    // When deleteViewController is false, the controller is left alone and stays with whoever owns
    // it.
    if (CameraController* controller = deleteViewController ? camera->GetViewController() : nullptr) {
        CastManager* const casts = CastManager::Instance();
        // FindCastFromObject is asked again after each removal, so the controller leaves every
        // cast that holds it before it is deleted.
        while (Cast* cast = casts->FindCastFromObject(controller)) {
            cast->RemoveMember(controller);
        }
        delete controller;
    }
    delete camera;
    // The caller's pointer is cleared, so a second call does nothing.
    camera = nullptr;
}

void DisciplineHelper::RenderPasses(TechniqueManager::TechniqueType techniqueType,
                                    const Parameters& techniqueParameters, float opacity,
                                    const std::function<void(Technique*)>& draw) {
    TechniqueManager* const techniques = TechniqueManager::Instance();
    Technique* const technique = techniques->GetTechnique(techniqueType);
    int passCount = 0;
    // With no technique for the type, passCount stays 0: Begin and End still run, but draw is
    // never called.
    if (technique != nullptr) {
        passCount = technique->GetPassCount();
        technique->SetBlendWeight(opacity);
    }
    // The outer buffer spans Begin to End, and each pass gets its own inner buffer. Each is reset
    // when its span closes: inner after its draw, outer after End.
    RenderStatesBuffer outer;
    techniques->Begin(techniqueType, &outer, &techniqueParameters);
    for (int pass = 0; pass < passCount; ++pass) {
        RenderStatesBuffer inner;
        techniques->Pass(pass, &inner);
        draw(technique);
        inner.Reset();
    }
    techniques->End();
    outer.Reset();
}

void DisciplineHelper::TechniqueRender(Mesh* mesh, TechniqueManager::TechniqueType techniqueType,
                                       const Parameters& techniqueParameters, float opacity) {
    RenderPasses(techniqueType, techniqueParameters, opacity, [mesh](Technique* technique) { mesh->Render(technique); });
}

void DisciplineHelper::TechniqueRender(Model* model, TechniqueManager::TechniqueType techniqueType,
                                       const Parameters& techniqueParameters, float opacity) {
    RenderPasses(techniqueType, techniqueParameters, opacity,
                 [model](Technique* technique) { model->Render(technique); });
}

void DisciplineHelper::TechniqueRender(std::vector<Model*> models, TechniqueManager::TechniqueType techniqueType,
                                       const Parameters& techniqueParameters, float opacity) {
    // The vector is a by-value parameter, so capturing it by reference is valid for the whole
    // synchronous call.
    RenderPasses(techniqueType, techniqueParameters, opacity, [&models](Technique* technique) {
        for (Model* model : models) {
            model->Render(technique);
        }
    });
}

void DisciplineHelper::GetTimeString(float time, int& minutes, int& seconds, int& hundredths) {
    // Example: 125.678 s gives minutes = floor(2.09) = 2, rest = 5.678, seconds = 5, hundredths =
    // 67. Both outputs are truncated, not rounded. A negative time such as −5 gives minutes −1 and
    // seconds 55.
    minutes = static_cast<int>(std::floor(time / 60.0f));
    const float rest = time - 60.0f * static_cast<float>(minutes);
    seconds = static_cast<int>(rest);
    hundredths = static_cast<int>(100.0f * (rest - std::trunc(rest)));
}
