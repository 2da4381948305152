#pragma once
#include "Game/Disciplines/Events/Team.h"
#include "Library/Math/Vector3.h"

class CurlingSettings;
class GrannyModel;

// One curling stone: where it is, how it slides and spins, whether it is in play, and its
// model. Position and velocity live in the sheet's x-z plane; the spin only turns the model.
// The geometric tests read the sheet's lines and the house from the settings.
class CurlingStone {
public:
    static constexpr float RADIUS = 0.17f;
    static constexpr float HEIGHT = 0.17f;
    static constexpr const char* MODEL_RED = "<CP>/Levels/Curling/props/meshes/Curlingstone.gr2";
    static constexpr const char* MODEL_BLUE = "<CP>/Levels/Curling/props/meshes/Curlingstone2.gr2";

    CurlingStone() = default;
    virtual ~CurlingStone();
    CurlingStone(const CurlingStone&) = delete;
    CurlingStone& operator=(const CurlingStone&) = delete;

    // Gives the stone its side and that side's model (red for team A, blue for team B); a
    // model the disc lacks leaves the stone without one (it still slides and scores).
    void Init(Team newTeam, CurlingSettings* newSettings);
    // Out of play and hidden, fully opaque, no pulse, no border hit, no spin; position and
    // velocity stay.
    void ResetStone();

    virtual void Update(float deltaTime);
    virtual void Render();

    void SetPosition(const Vector3& newPosition);
    const Vector3& GetPosition() const { return position; }
    float GetHeight() const { return HEIGHT; }

    // Turns the velocity about the vertical axis.
    void RotateVelocity(float angle);
    bool IsStandingStill(float squaredThreshold) const;
    // The whole stone is past the hog line.
    bool IsAfterHogLine() const;
    // The whole stone is past the end line.
    bool EndLineCrossed() const;
    bool IsInValidArea() const;
    // Sweeping ends this far (the sweepers' lead) before the end line.
    bool EndOfSweepAreaReached() const;
    // Some part of the stone touches the scoring area (the inner circle).
    bool IsInScoreArea() const;
    bool IsInInnerCircle() const;
    float CalcDistanceToTarget() const;
    // The opacity factor of the pulse of a blinking stone at its current time; 1 otherwise.
    float CalcPulse() const;

    bool blink = false;
    float totalTime = 0.0f;
    bool hasTouchedBorder = false;
    CurlingSettings* settings = nullptr;
    float opacity = 1.0f;
    bool physicsEnabled = false;
    float radius = RADIUS;
    Team team = TEAM_NONE;
    GrannyModel* model = nullptr;
    Vector3 position;
    Vector3 velocity;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    bool isVisible = true;

private:
    // Whether some part of the stone lies within that distance of the target.
    bool TouchesCircle(float circleRadius) const;
};
