#pragma once
#include "Game/Disciplines/Curling/CurlingStones.h"
#include "Game/Disciplines/Events/Team.h"

class CurlingSettings;
class CurlingStone;
class Vector3;

// The stone physics: sliding with a damping factor per fixed step (less under sweeping),
// stone against stone hits, the side borders and the back fence, the stop threshold, and the
// queries that throwing, the computer opponent and scoring rest on. Only stones with physics
// enabled move, collide and count.
class CurlingPhysics {
public:
    // The fixed step of the stone physics.
    static constexpr float STEP_TIME = 0.0025f;
    // A frame's remainder below this is rounding left by the float clock, not time: a step
    // damps by a whole factor however short it is, so such a step would slow the stones for
    // nothing.
    static constexpr float MIN_REMAINDER_TIME = 1e-6f;
    // The slide prediction stops counting here: a damping of 1 (or a stop speed of 0) never
    // stops a stone, and the count must stay a finite number of steps.
    static constexpr int MAX_PREDICTED_STEPS = 1000000;
    // The distance the nearest-stone queries start from: farther than any stone on the sheet.
    static constexpr float NO_DISTANCE = 10000.0f;

    explicit CurlingPhysics(CurlingSettings* newSettings);

    void Reset(CurlingStones* newStones);
    void NextStone();

    // The sweepers' factors (0..1 each) make the step's sweep factor, their mean; the answer is
    // the steering of uneven sweeping, (s1 - s0) / mean, 0 without sweeping.
    float ApplySweepFactors(float s0, float s1);
    // Turns the shot stone's path by the steering (once per frame, only while it slides).
    void SteerStone(CurlingStone* stone, float steer) const;
    // Simulates exactly the frame's time: whole fixed steps, then one shorter step for a
    // remainder of at least MIN_REMAINDER_TIME. Answers the steps taken.
    int UpdateFrame(float deltaTime);
    void UpdatePhysicsStep(float stepTime);
    void Update(float) {}

    bool HandleCollision(CurlingStone* a, CurlingStone* b) const;
    bool HandleBorderCollision(CurlingStone* stone) const;

    bool AllStonesAreStandingStill() const;
    bool IsStoneOutOfArea() const;
    bool Takeout(Team team) const;

    // Each side's nearest counting stone's distance to the target (NO_DISTANCE without one).
    void CalcNearestDistances(float out[TEAM_COUNT]) const;
    // The end's score: each counting stone nearer than the other side's nearest scores one.
    void CalcScore(int out[TEAM_COUNT]) const;
    void CalcScoringStones(bool out[CurlingStones::STONE_COUNT]) const;
    void EnalbeBlinking(bool enable) const;
    // The side's counting stone nearest the target (the first of equals); false without one.
    bool CalcNearestStone(Team team, Vector3& out) const;
    // The array index of the counting stone nearest the target, or -1.
    int CalcNearestStone() const;

    // Fixed steps until a stone at that speed slows to the stop speed under the per-step
    // damping: 0 for a stone already that slow, MAX_PREDICTED_STEPS for one that never stops.
    int CalcPhysicsSteps(float speed, float damping) const;
    // The distance slid in those steps; 0 for a stone that does not move.
    float CalcDistance(float speed, float damping) const;

    float sweepFactor = 0.0f;
    bool stoneTouchedBorder = false;
    CurlingStones* stones = nullptr;
    CurlingSettings* settings;
    bool stoneTouched[CurlingStones::STONE_COUNT] = {};

private:
    // The stone at the index when it is in play, else null.
    CurlingStone* ActiveStone(int index) const;
    // In play, touching the scoring area and never on a border.
    CurlingStone* CountingStone(int index) const;
    void MoveStones(float stepTime) const;
    void CollideStones();
    void SettleStones() const;
    // Whether the counting stone at the index scores against the other side's nearest.
    bool IsScoring(int index, const float nearest[TEAM_COUNT]) const;
};
