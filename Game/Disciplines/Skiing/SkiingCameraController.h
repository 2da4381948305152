#pragma once
#include "Library/Graphics/Camera/CameraController.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/ValueSmoother.h"

#include <memory>
#include <vector>

class ISphereIntersection;
class InvisibleWall;
class SkiingCharacterController;

// The chase camera of the slope races: behind and above the rider, turning after the
// rider's heading with a lag, pitched by the rider's averaged slope, rolled with the steering
// (when allowed), kept above the terrain and in front of the invisible walls, and pulled in
// with a wider view while the rider boosts. Its position follows the rider exactly.
class SkiingCameraController : public CameraController {
public:
    static constexpr const char* CLASS_NAME = "SkiingCameraController";
    static constexpr int DEFAULT_STEEP_SAMPLES = 60;
    // The camera point walks from the rider to the eye in steps no longer than this, pushed
    // out of each wall as a sphere of the radius after every step.
    static constexpr float WALL_STEP = 0.45f;
    static constexpr float WALL_RADIUS = 0.5f;
    // A history longer than this is not believed from a file.
    static constexpr int MAX_STEEP_SAMPLES = 3600;
    // The share of the way to the look-at point the camera closes at full boost.
    static constexpr float BOOST_PULL_IN = 0.2f;

    explicit SkiingCameraController(SkiingCharacterController* characterController);
    ~SkiingCameraController() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime, Camera* camera) override;

    // Seats the camera behind the rider as it stands for a new start.
    void ResetController();
    void SetInvisibleWalls(std::vector<InvisibleWall*>* walls) { invisibleWalls = walls; }

    // from turned towards to by the share factor of the angle between them.
    static float AngleLerp(float from, float to, float factor);
    // The point moved from oldPos towards currentPos until a wall stops it.
    Vector3 HandleInvisibleWalls(const Vector3& oldPos, const Vector3& currentPos) const;
    // Pushes the sphere at currentPos out of the obstacle; the number of contacts.
    static int HandleCharacterIntersection(const ISphereIntersection* obstacle, Vector3& currentPos, float radius);

    std::vector<InvisibleWall*>* invisibleWalls = nullptr;
    std::unique_ptr<ValueSmoother> steepSmoother;
    int steepSmootherValues = DEFAULT_STEEP_SAMPLES;
    Vector3 cameraOffset{0.0f, 2.0f, 3.0f};
    Vector3 steepCameraOffset{0.0f, 2.0f, 3.0f};
    Vector3 lookAtOffset{0.0f, 1.2f, 0.0f};
    Vector3 steepLookAtOffset{0.0f, 1.4f, 0.0f};
    float maxSteepness = 0.8f;
    float minSteepness = 0.2f;
    float maxZRotation = 0.0f;
    float rotationZBlendSpeed = 2.0f;
    float rotationYBlendSpeed = 1.0f;
    float rotationZ = 0.0f;
    float rotationY = 0.0f;
    bool enableSteepness = false;
    SkiingCharacterController* characterController;
    Vector3 currentPos;
    Vector3 currentUp;
    Vector3 currentLookAt;
    float fovWhenBoosting;
    float fovWhenNormal;

private:
    // The steepness share s (0 even, 1 steep) of the averaged slope p, and the offsets for it.
    void BlendOffsets(float p, Vector3& eyeOffset, Vector3& targetOffset) const;
    static void SetFov(float fov);
};
