#pragma once
#include "Library/Base/Object.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Serialization/Parameters.h"

// The tunable values of curling: throw speeds and aiming, the stone physics, the sheet's lines
// and borders, the house, the result's wait time and the party points. The sheet lies in the
// x-z plane; stones slide towards negative z. The discipline's settings cast fills it; the
// constructor's values apply where the file lacks a key.
class CurlingSettings : public Object {
public:
    static constexpr int TECHNIQUE_PARAMETER_CAPACITY = 64;
    static constexpr float DEFAULT_STOP_SPEED_SQUARED = 0.005f;

    CurlingSettings();
    ~CurlingSettings() override = default;

    void Serialize(Serializer* serializer, const char* name) override;

    // Where a throw speed lies between the weakest and the strongest throw, 0..1. With equal
    // speeds there is no range: any speed at or above them is full strength, a slower one none.
    float CalcShootStrength(float velocity) const;
    // The speed of a throw of that strength; not clamped (above 1 throws faster than the maximum).
    float CalcShootVelocity(float strength) const;

    float minShootVelocity = 2.0f;
    float maxShootVelocity = 6.0f;
    float maxShootAngle = 0.4f;
    float stoneVelocityDamping = 0.999f;
    float stoneAngularVelocityDamping = 0.9995f;
    float stoneSweepVelocityDamping = 0.9995f;
    float stoneSweepSteerFactor = 0.0001f;
    float stoneCollisionDamping = 0.9f;
    float fenceCollisionDamping = 0.1f;
    float sweepBlendSpeed = 5.0f;
    Vector2 sweepOffset{0.6f, 0.3f};
    float sweepAreaStartZ = 12.0f;
    float sweepAreaEndZ = -5.0f;
    float endLineZ = -20.0f;
    float fenceZ = -25.0f;
    float sweepAreaWidth = 5.0f;
    Vector3 targetPosition{0.0f, 0.0f, 10.0f};
    float targetRadius = 2.0f;
    float innerCircleRadius = 0.5f;
    float stopSpeedSquared = DEFAULT_STOP_SPEED_SQUARED;
    // Derived from stopSpeedSquared whenever the settings are read; never in the file.
    float stopSpeed;
    float rotateSpeed = 0.5f;
    float rotateAcceleration = 2.0f;
    Vector3 arrowOffset{0.0f, 0.0f, 0.0f};
    float showResultWaitTime = 3.0f;
    int winningPointScore = 1000;
    int finalStoneScore = 100;
    int stoneRemovingScore = 100;
    int nearestStoneScore = 200;
    int shootingSpeedScore = 100;
    float minAiShootVelocity = 4.0f;
    float maxAiShootVelocity = 5.0f;
    TechniqueManager::TechniqueType stoneTechniqueType = TechniqueManager::TT_TEXTURE;
    Parameters stoneTechniqueParameters{TECHNIQUE_PARAMETER_CAPACITY};

private:
    void SerializeMisc(Serializer* serializer, const char* name);
    void SerializeAi(Serializer* serializer, const char* name);
    void SerializePhysics(Serializer* serializer, const char* name);
    void SerializeSweeping(Serializer* serializer, const char* name);
    void SerializeTarget(Serializer* serializer, const char* name);
    void SerializeStones(Serializer* serializer, const char* name);
    void SerializeWaitTimes(Serializer* serializer, const char* name);
    void SerializeScores(Serializer* serializer);
};
