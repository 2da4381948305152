/*
 * Keeps one stone's play state and model in step. Init picks the model by side and stores the
 * settings. ResetStone clears the play flags. Update advances the stone's clock and hands the spin
 * angle to the model. Render draws it with its opacity scaled by the blink pulse. The line and
 * circle tests read settings without a null check, so Init must have run before any of them is
 * called.
 */
#include "Game/Disciplines/Curling/CurlingStone.h"

#include "Game/Assets/AssetManager.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"

#include <cmath>

CurlingStone::~CurlingStone() {
    delete model;
}

void CurlingStone::Init(Team newTeam, CurlingSettings* newSettings) {
    team = newTeam;
    // Init may run again on a live stone, so the old model is freed before a new one replaces it.
    delete model;
    model = AssetManager::CreateGrannyModel(team == TEAM_A ? MODEL_RED : MODEL_BLUE, nullptr, false, nullptr);
    if (model != nullptr) {
        // The new model starts where the stone already is; SetPosition only moves a model that
        // exists.
        model->SetPosition(position);
    }
    settings = newSettings;
}

void CurlingStone::ResetStone() {
    totalTime = 0.0f;
    physicsEnabled = false;
    isVisible = false;
    opacity = 1.0f;
    hasTouchedBorder = false;
    blink = false;
    rotation = 0.0f;
    angularVelocity = 0.0f;
}

void CurlingStone::Update(float deltaTime) {
    totalTime += deltaTime;
    if (model != nullptr) {
        // The spin is a turn about the vertical y axis and only changes how the model is drawn,
        // never the velocity.
        model->SetRotation(Quaternion(Vector3(0.0f, 1.0f, 0.0f), rotation));
        model->Update(deltaTime);
    }
}

float CurlingStone::CalcPulse() const {
    // The raw wave runs from 0.3 to 1.1, so the clamp caps it at 1. It repeats about every 0.63 s:
    // at totalTime 0.157, sin is 1 and 1.1 becomes 1.
    return blink ? Math::Clamp(0.7f + 0.4f * std::sin(10.0f * totalTime), 0.0f, 1.0f) : 1.0f;
}

void CurlingStone::Render() {
    // The negated comparison also skips a NaN opacity.
    if (!isVisible || !(opacity > 0.0f) || model == nullptr || settings == nullptr) {
        return;
    }
    DisciplineHelper::TechniqueRender(model, settings->stoneTechniqueType, settings->stoneTechniqueParameters,
                                      opacity * CalcPulse());
}

void CurlingStone::SetPosition(const Vector3& newPosition) {
    position = newPosition;
    if (model != nullptr) {
        model->SetPosition(position);
    }
}

void CurlingStone::RotateVelocity(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float vx = velocity.x;
    const float vz = velocity.z;
    // Standard rotation in the x-z plane. With angle pi/2, a velocity of (1, 0, 0) becomes (0, 0,
    // -1).
    velocity.x = vx * c + vz * s;
    velocity.z = -vx * s + vz * c;
}

bool CurlingStone::IsStandingStill(float squaredThreshold) const {
    return velocity.SquaredLength() <= squaredThreshold;
}

bool CurlingStone::IsAfterHogLine() const {
    // The stone moves toward smaller z, so this holds only once its trailing edge has passed. With
    // the line at -10 and radius 0.17, z must reach -10.17.
    return position.z + radius <= settings->sweepAreaEndZ;
}

bool CurlingStone::EndLineCrossed() const {
    return position.z + radius <= settings->endLineZ;
}

bool CurlingStone::IsInValidArea() const {
    // True only between the hog line and the end line.
    return !EndLineCrossed() && IsAfterHogLine();
}

bool CurlingStone::EndOfSweepAreaReached() const {
    // Unlike the line tests, this uses the centre without the radius.
    return position.z < settings->endLineZ + settings->sweepOffset.y;
}

bool CurlingStone::TouchesCircle(float circleRadius) const {
    const float reach = circleRadius + radius;
    // Comparing squared lengths avoids a square root. The distance is the full 3D one, so y counts
    // too.
    return (settings->targetPosition - position).SquaredLength() <= reach * reach;
}

bool CurlingStone::IsInScoreArea() const {
    return TouchesCircle(settings->targetRadius);
}

bool CurlingStone::IsInInnerCircle() const {
    return TouchesCircle(settings->innerCircleRadius);
}

float CurlingStone::CalcDistanceToTarget() const {
    return (position - settings->targetPosition).Length();
}
