#pragma once
#include "Game/GameElements/Prop.h"
#include "Library/Math/Vector3.h"

#include <vector>

class FastParticleSystem;
class GrannyAnimation;
class RenderAble;

// The demo's sled: a prop that leans with the player's steering through three animation
// trackers, sprays snow behind it and throws sparks from the side that scraped a wall.
class DemoBobSled : public Prop {
public:
    static constexpr const char* CLASS_NAME = "DemoBobSled";
    static constexpr const char* SECTION_NAME = "Buoy";
    // The eased lean follows its target at this rate per second.
    static constexpr float LEAN_RATE = 5.0f;
    static constexpr float SPARK_INTERVAL = 0.025f;
    static constexpr float SPARK_SPEED = 4.5f;
    static constexpr float SNOW_INTERVAL = 0.02f;
    // The sled is drawn at this scale.
    static constexpr float DRAW_SCALE = 0.35f;
    static constexpr float IDLE_ANIMATION_SPEED = 1.5f;

    DemoBobSled();
    ~DemoBobSled() override;
    DemoBobSled(const DemoBobSled&) = delete;
    DemoBobSled& operator=(const DemoBobSled&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    void Reset() override;

    // The three spray systems.
    void FillTransparentObjects(std::vector<RenderAble*>& objects);
    // The idle, fast and both lean animations onto the model; nothing without one.
    void LoadAnimations();
    void DestroyAnimations();

    Vector3 backOffset;
    Vector3 leftOffset;
    Vector3 rightOffset;
    FastParticleSystem* particleSystem = nullptr;
    FastParticleSystem* leftParticleSystem = nullptr;
    FastParticleSystem* rightParticleSystem = nullptr;
    Vector3 lastPos;
    float speed = 0.0f;
    GrannyAnimation* animation = nullptr;
    GrannyAnimation* animationFast = nullptr;
    GrannyAnimation* animationLeanLeft = nullptr;
    GrannyAnimation* animationLeanRight = nullptr;
    // -1..1, set by the state.
    float targetLean = 0.0f;
    float leanFactor = 0.0f;
    // Seconds of sparks left on each side.
    float leftDamageTime = 0.0f;
    float rightDamageTime = 0.0f;
    float leftEmissionRateTimer = 0.0f;
    float rightEmissionRateTimer = 0.0f;
    float snowFlakesTimer = 0.0f;
    // 1 on the ideal line (the snow flies forward with the sled), 0 off it.
    float flakeEmissionFactor = 0.0f;

private:
    void Lean(float deltaTime);
    void WeighTrackers();
    void MeasureSpeed(float deltaTime);
    void PlaceEmitters(float deltaTime);
    // One particle of the system every interval while time is left, its emitted velocity
    // turned back and scaled by factor.
    void Spray(FastParticleSystem* system, float& timer, float interval, float deltaTime, float factor);
};
