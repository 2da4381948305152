#pragma once
#include "Game/Disciplines/Events/Team.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Vector3.h"

class CurlingPhysics;
class CurlingSettings;
class CurlingStone;

// The computer opponent: picks each of its throws (a takeout of the opponent's stone on the
// button, else a draw to the centre, with a little random aim and speed) and decides, each
// time a sweeper asks, whether that sweeper sweeps so that the stone carries to the aim point
// and bends towards it.
class CurlingAi : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "CurlingAi";
    // Where the computer's throws start from.
    static constexpr Vector3 THROW_ORIGIN{0.0f, 0.0f, 15.84f};
    // An opponent stone this near the centre is worth taking out.
    static constexpr float TAKEOUT_DISTANCE = 0.5f;
    // A takeout aims this far short of the stone's centre, on the side of the house.
    static constexpr float TAKEOUT_AIM_OFFSET = 0.2f;
    static constexpr float AIM_JITTER = 0.01f;
    // The aim point's offset from the stone's line beyond which the sweepers steer.
    static constexpr float STEER_OFFSET = 0.1f;

    CurlingAi(Team newTeam, CurlingSettings* newSettings, CurlingPhysics* newPhysics);
    ~CurlingAi() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float) override {}
    void Render() override {}

    void ResetAi();
    // Chooses the throw: aim point, extra carry, aiming angle and speed.
    void CalcAiTurn();
    void AimAtCenter();
    void AimAtStone(const Vector3& stonePosition);
    // 1 when the sweeper (0 or 1) should sweep the stone now, else 0; the last decision stands
    // while the predicted and the wanted slide differ by no more than the threshold.
    float GetSweepFactor(int index, const CurlingStone* stone);

    Team team;
    float sweepThreshold = 0.4f;
    float oldSweepFactor[2] = {0.0f, 0.0f};
    bool isAiTurn = false;
    float targetRotation = 0.0f;
    Vector3 targetPosition;
    float impactFactor = 0.0f;
    float throwSpeed = 0.0f;
    CurlingSettings* settings;
    CurlingPhysics* physics;

private:
    // The aiming angle that turns a throw from the origin towards the aim point.
    float CalcAimRotation() const;
    // The decision after the carry alone, then after the steering towards the aim point.
    float DecideCarry(float s, float slide, float wanted) const;
    float DecideSteering(int index, float s, float slide, float wanted, float offsetX) const;
};
