#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Box.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"

#include <vector>

class BiathlonWheel;
class Prop;
class Ray;
class Texture;
struct TexturedVertex;

// A shooting range of the level: five round targets on a frame, a white plate that flips over
// each target hit, the hit counter wheel, and the backstop behind the frame, which takes a shot
// mark for each miss. The area updates and draws its plates and wheel itself.
class BiathlonShootingArea : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "BiathlonShootingArea";
    static constexpr int TARGET_COUNT = 5;
    // The editor's parts: the area, the five targets, the wheel, the backstop.
    static constexpr unsigned int SUB_OBJECT_COUNT = 8;
    static constexpr unsigned int SUB_WHEEL = 6;
    static constexpr unsigned int SUB_BACKSTOP = 7;
    static constexpr float PICKING_LENGTH = 30000.0f;
    // A hit plate flips in a fifth of a second.
    static constexpr float FLIP_SPEED = 5.0f;
    static constexpr float FLIP_ANGLE = 1.57079633f;
    // The backstop's depth.
    static constexpr float BACKSTOP_DEPTH = 0.1f;
    static constexpr const char* SHOT_TEXTURE = "<CP>/Misc/<TP>/decals/shot.tga";

    struct Target {
        Vector3 position;
        bool isShot = false;
        // How far its plate has flipped, 0 to 1.
        float rotationFactor = 0.0f;
    };
    struct ShotDecal {
        bool active = false;
        Vector3 position;
    };

    static void Register();

    BiathlonShootingArea();
    ~BiathlonShootingArea() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    void ResetTargetState();
    // The first target not yet shot that the pointer's ray meets, by index.
    bool IsInTarget(const Vector2& screenPosition, int& targetId) const;
    // True for a hit; a miss that meets the backstop leaves a mark there.
    bool Shoot(const Vector2& screenPosition);
    // The same with the world ray given.
    bool ShootRay(const Ray& ray);
    int GetTargetHits() const;
    Vector3 GetPosition() const override { return matrix.GetTranslation(); }

    unsigned int GetNumPositionableSubObjects() const override { return SUB_OBJECT_COUNT; }
    void SetSubPosition(const Vector3& position, unsigned int index) override;
    void SetSubRotation(const Quaternion& rotation, unsigned int index) override;
    Vector3 GetSubPosition(unsigned int index) const override;
    Quaternion GetSubRotation(unsigned int index) const override;
    const Vector3& GetSubScale(unsigned int index) const override;
    void SetSubScale(const Vector3&, unsigned int) override {}

    Target targets[TARGET_COUNT];
    ShotDecal decals[TARGET_COUNT];
    float targetRadius = 0.1f;
    // One reference held; null when the file is missing.
    Texture* texture = nullptr;
    Box shootingAreaBox;
    float decalSize = 0.1f;
    // Owned.
    Prop* shootingClap[TARGET_COUNT] = {};
    Vector3 clapOffset{0.0f, -1.0f, 0.0f};
    // Owned.
    BiathlonWheel* wheel = nullptr;

private:
    int FindTarget(const Ray& ray) const;
    void MarkMiss(const Vector3& point);
    // The plate of the target over it, turned as far as it has flipped.
    void PlaceClap(int index);
    void RenderDecals();
    void UpdateModels();

    // Kept for drawing, so that a frame allocates nothing.
    std::vector<TexturedVertex> decalVertices;
};
