#pragma once
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Vector3.h"

#include <functional>
#include <vector>

class Camera;
class CrashTriggerArea;
class JumpTriggerArea;
class Mesh;
class Model;
class Parameters;
class Technique;
class CameraController;
class Cast;
class PerspectiveController;
class StaticTriangleMesh;

// What the disciplines, the course elements and their effects share: where the terrain is
// under a point and which way it faces, keeping a camera above the terrain with a free line of
// sight, blends, range mapping and the split of a race time for display. Static functions
// only; it holds no data. The terrain is whatever static triangle mesh the active level's
// collision world holds; without an active level there is no terrain.
class DisciplineHelper {
public:
    // The terrain query reaches this far above and below the point.
    static constexpr float TERRAIN_RAY_REACH = 500.0f;
    // How far along its direction the bob looks for terrain (a hit must be strictly closer).
    static constexpr float BOB_TERRAIN_REACH = 10.0f;
    // The camera and its target stay this far above their terrain.
    static constexpr float CAMERA_TERRAIN_CLEARANCE = 0.5f;
    // The camera rises in these steps until it sees its target, at most this many times: a
    // target inside collision geometry is never in sight, and the camera then keeps the last
    // height tried.
    static constexpr float CAMERA_LIFT_STEP = 0.25f;
    static constexpr int MAX_CAMERA_LIFT_STEPS = 200;

    DisciplineHelper() = delete;

    // The uppermost terrain surface from TERRAIN_RAY_REACH above the point down to as far below
    // it (a point under an overhang gets the overhang), skipping excludeMesh: its point and
    // smooth normal. Without terrain false, with the point itself and the up vector.
    static bool CalcTerrain(const Vector3& inPos, Vector3& outPos, Vector3& outNormal,
                            const StaticTriangleMesh* excludeMesh);
    // The same without a normal and without a mesh left out.
    static bool CalcTerrain(const Vector3& inPos, Vector3& outPos);
    // The terrain point, or the point itself without terrain.
    static Vector3 CalcTerrain(const Vector3& inPos);
    // The nearest terrain along a direction within BOB_TERRAIN_REACH, skipping excludeMesh.
    static bool CalcBobTerrain(const Vector3& inPos, const Vector3& rayDirection, Vector3& outPos,
                               Vector3& outNormal, const StaticTriangleMesh* excludeMesh);
    // Raises the target to its terrain clearance, and the camera to its own and further, step
    // by step, until nothing lies between it and the target (see MAX_CAMERA_LIFT_STEPS).
    static void HandleCameraTerrain(Vector3& position, Vector3& target, float unused);

    // The first of the areas, in their order, that holds the point, in element; false (element
    // null) when none does.
    static bool IsInCrashTrigger(const Vector3& inPos, const std::vector<CrashTriggerArea*>& areas,
                                 CrashTriggerArea*& element);
    // The same over the jump areas whose isActive is activeJumpTrigger (the others are passed
    // over: a passive lip never answers for the jump button, nor an active one by itself).
    static bool IsInJumpTrigger(const Vector3& inPos, const std::vector<JumpTriggerArea*>& areas,
                                JumpTriggerArea*& element, bool activeJumpTrigger);

    // a·(1 − t) + b·t, per component; t is not clamped (callers extrapolate on purpose).
    static void Blend(const Vector3& a, const Vector3& b, float t, Vector3& out);
    static void Blend(float a, float b, float t, float& out);
    static float Blend(float a, float b, float t);

    // Maps value from [inMin, inMax] onto [outMin, outMax] and clamps it there (raised to
    // outMin first, then lowered to outMax). An empty input range is a step at inMin: below it
    // gives outMin, at or above it outMax, so a degenerate range never divides by zero.
    static float Stretch(float value, float inMin, float inMax, float outMin, float outMax);

    // A camera named name, registered with the camera manager's first stack under that name,
    // driven by the two controllers; the view controller joins the cast (when both are given)
    // under the same name, so the cast's settings configure it. The caller owns the camera.
    static Camera* CreateCamera(const char* name, CameraController* viewController,
                                PerspectiveController* perspectiveController, Cast* cast);
    // Deletes the camera (which leaves the camera manager) and, when asked, its view
    // controller, which first leaves every cast that holds it so that no cast keeps a deleted
    // member. Clears the pointer; nothing without a camera.
    static void DestroyCamera(Camera*& camera, bool deleteViewController);

    // Draws the geometry with the technique of the type, pass by pass, at the given opacity
    // (the technique's blend weight). A type without a technique is still begun and ended,
    // and nothing is drawn.
    static void TechniqueRender(Mesh* mesh, TechniqueManager::TechniqueType techniqueType,
                                const Parameters& techniqueParameters, float opacity);
    static void TechniqueRender(Model* model, TechniqueManager::TechniqueType techniqueType,
                                const Parameters& techniqueParameters, float opacity);
    // Every model in vector order within each pass.
    static void TechniqueRender(std::vector<Model*> models, TechniqueManager::TechniqueType techniqueType,
                                const Parameters& techniqueParameters, float opacity);

    // Splits a time in seconds into whole minutes, whole seconds and hundredths (the last output
    // carries hundredths although callers name it milliseconds: the displays show two digits).
    static void GetTimeString(float time, int& minutes, int& seconds, int& hundredths);

private:
    // The pass loop the three forms share; draw draws the geometry in one pass.
    static void RenderPasses(TechniqueManager::TechniqueType techniqueType, const Parameters& techniqueParameters,
                             float opacity, const std::function<void(Technique*)>& draw);
};
