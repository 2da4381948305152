/*
 * Judges a rider's run through an ordered list of gates and draws guide markers at the current and
 * next gate. UpdatePlayerMovement judges the current gate when its gate line is crossed, reports
 * that result once the gate's penalty line is crossed, and then advances to the next gate;
 * CalcPenaltyTime totals the reported failures. ResetGateStates keeps one state per gate whenever
 * the list changes. The editor edits gates as positionable sub-objects, and Serialize rebuilds the
 * list when a loaded gate count differs and fills each gate from its own key.
 */
#include "Game/Disciplines/Skiing/SkiingCourse.h"

#include "Game/Assets/AssetManager.h"
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingGate.h"
#include "Game/Disciplines/Skiing/SkiingRamp.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Quaternion.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cstdio>

SkiingCourse::SkiingCourse() {
    // The race state updates the course, and only while it races.
    SetStatus(STATUS_NO_UPDATE, true);
    // The marker models are built even when there are no gates.
    CreateGates();
}

SkiingCourse::~SkiingCourse() {
    DestroyGates();
}

void SkiingCourse::Register() {
    // Registers the course and the element types it uses with the factory.
    FactoryRegister<GameElement, SkiingCourse>::RegisterOnce(CLASS_NAME);
    SkiingGate::Register();
    SkiingRamp::Register();
    ObstacleBounceMapping::Register();
}

void SkiingCourse::CreateGates() {
    // A count of 0 or below leaves the gate list as it is; Serialize clears it first through
    // DestroyGates.
    if (gateCount > 0) {
        gates.clear();
        for (int i = 0; i < gateCount; ++i) {
            gates.push_back(std::make_unique<SkiingGate>());
        }
        ResetGateStates();
    }
    for (int c = 0; c < MARKER_COLOR_COUNT; ++c) {
        // Any earlier marker is deleted first, so repeated calls replace it; DestroyGates leaves
        // null there.
        delete markers[c];
        markers[c] = AssetManager::CreateGrannyModel(markerModelNames[c].c_str(), nullptr, false, nullptr);
    }
}

void SkiingCourse::DestroyGates() {
    gates.clear();
    gateStates.clear();
    for (GrannyModel*& marker : markers) {
        delete marker;
        marker = nullptr;
    }
}

void SkiingCourse::ResetGateStates() {
    // One state per gate, all unjudged.
    gateStates.assign(gates.size(), GS_NONE);
}

void SkiingCourse::ResetCourse() {
    // Keeps the list and its length, and clears the results and both cursors, which this class
    // only ever sets and advances together.
    std::fill(gateStates.begin(), gateStates.end(), GS_NONE);
    currentGate = 0;
    currentPenaltyGate = 0;
}

void SkiingCourse::Update(float deltaTime) {
    // markerFadeTime is set to 1 each time a gate is passed and runs down to 0 at markerFadeSpeed
    // per second; RenderMarkers fades the next gate's markers in as it falls.
    markerFadeTime = std::clamp(markerFadeTime - markerFadeSpeed * deltaTime, 0.0f, 1.0f);
    for (const std::unique_ptr<SkiingGate>& gate : gates) {
        gate->Update(deltaTime);
    }
}

void SkiingCourse::Render() {
    for (const std::unique_ptr<SkiingGate>& gate : gates) {
        gate->Render();
    }
}

// The current gate's line may be crossed more than once before its penalty line; each crossing
// judges it again, and the last judgement before the penalty line is the one reported. outEvent
// stays GS_NONE on steps that report nothing.
void SkiingCourse::UpdatePlayerMovement(const Vector3& oldPlayerPos, const Vector3& newPlayerPos,
                                        GateState& outEvent) {
    outEvent = GS_NONE;
    bool crossedGateLine = false;
    if (IsGate(currentGate)) {
        SkiingGate& gate = *gates[static_cast<size_t>(currentGate)];
        gate.TestCollision(oldPlayerPos, newPlayerPos);
        bool between = false;
        if (gate.IsCrossingGateLine(oldPlayerPos, newPlayerPos, between)) {
            crossedGateLine = true;
            gateStates[static_cast<size_t>(currentGate)] = between ? GS_SUCCEEDED : GS_FAILED;
        }
    }
    // The last gate has no penalty line to wait for: the finish follows its gate line.
    const bool last = currentPenaltyGate + 1 == gateCount && crossedGateLine;
    if (!IsGate(currentPenaltyGate)) {
        return;
    }
    const SkiingGate& penaltyGate = *gates[static_cast<size_t>(currentPenaltyGate)];
    if (last || penaltyGate.IsCrossingPenaltyLine(oldPlayerPos, newPlayerPos)) {
        outEvent = gateStates[static_cast<size_t>(currentPenaltyGate)];
        ++currentPenaltyGate;
        ++currentGate;
        markerFadeTime = 1.0f;
    }
}

float SkiingCourse::CalcPenaltyTime() const {
    // Only results already reported count. Example: three gates reported, one of them failed, and
    // PenaltyTimePerGate 2 give 2.
    const int reported = std::min(currentPenaltyGate, static_cast<int>(gateStates.size()));
    const auto failed = std::count(gateStates.begin(), gateStates.begin() + reported, GS_FAILED);
    return static_cast<float>(penaltyTimePerGate) * static_cast<float>(failed);
}

SkiingGate* SkiingCourse::GetGate(unsigned int index) const {
    // Out-of-range indices give null; GetGateState and GetGatePosition then fall back to GS_NONE
    // and zero.
    return index < gates.size() ? gates[index].get() : nullptr;
}

SkiingCourse::GateState SkiingCourse::GetGateState(unsigned int index) const {
    return index < gateStates.size() ? gateStates[index] : GS_NONE;
}

Vector3 SkiingCourse::GetGatePosition(unsigned int index) const {
    const SkiingGate* const gate = GetGate(index);
    return gate != nullptr ? gate->GetPosition() : Vector3::ZERO;
}

bool SkiingCourse::IsUsable(const EditableSplineElement* spline) {
    // A spline with fewer than two points counts as unusable.
    return spline != nullptr && spline->GetSpline() != nullptr && spline->GetSpline()->GetPointCount() >= 2;
}

Vector3 SkiingCourse::CalcDirection(const Vector3& pos, const EditableSplineElement* spline) {
    // Returns the flattened, normalized tangent at the point of the spline closest to pos; it is
    // zero without a spline or where the tangent is vertical.
    if (spline == nullptr || spline->GetSpline() == nullptr) {
        return Vector3::ZERO;
    }
    const EditableSpline* const path = spline->GetSpline();
    Vector3 direction;
    path->GetPosition(path->GetClosestPointOnSpline(pos), &direction);
    direction.y = 0.0f;
    if (direction.SquaredLength() > 0.0f) {
        direction.Normalize();
    }
    return direction;
}

Vector3 SkiingCourse::CalcPosition(const Vector3& pos, const EditableSplineElement* spline, float offset, float min,
                                   float max) {
    if (spline == nullptr || spline->GetSpline() == nullptr) {
        return pos;
    }
    const EditableSpline* const path = spline->GetSpline();
    // Moves from the closest spline parameter by offset and clamps the result to min ... max, so a
    // point past either end stays at that end; without a spline, pos is returned as it is.
    return path->GetPosition(std::clamp(path->GetClosestPointOnSpline(pos) + offset, min, max));
}

void SkiingCourse::FixRotatedGates() {
    // Each gate aligns its rotation to the course spline; without one nothing happens.
    if (!HasCourseSpline()) {
        return;
    }
    for (const std::unique_ptr<SkiingGate>& gate : gates) {
        gate->FixRotation(courseSpline->GetSpline());
    }
}

// ---- markers ----

void SkiingCourse::RenderMarkers() {
    // The next gate is drawn at 1 - markerFadeTime and the current gate fully, each on both poles.
    // Colors alternate with the gate index, and invertMarkerColors shifts them by one: gate 3 with
    // inversion takes color (3 + 1) % MARKER_COLOR_COUNT.
    if (!showMarkers) {
        return;
    }
    const int invert = invertMarkerColors ? 1 : 0;
    const int next = currentGate + 1;
    for (const bool left : {true, false}) {
        RenderMarker(next, (next + invert) % MARKER_COLOR_COUNT, left, 1.0f - markerFadeTime);
    }
    for (const bool left : {true, false}) {
        RenderMarker(currentGate, (currentGate + invert) % MARKER_COLOR_COUNT, left, 1.0f);
    }
}

void SkiingCourse::RenderMarker(int gate, int color, bool left, float opacity) {
    // An index past the last gate draws nothing, so at the final gate only its own markers show.
    if (!IsGate(gate)) {
        return;
    }
    const SkiingGate& target = *gates[static_cast<size_t>(gate)];
    GrannyModel* const marker = markers[color];
    if (!target.isVisible || marker == nullptr) {
        return;
    }
    // The marker takes only the pole's position, not its rotation, and then positionOffset and
    // scaleMarkers are applied.
    const Matrix4 pole = Matrix4::CreateTranslation(target.GetGateMatrix(left).GetTranslation());
    marker->SetMatrix(Matrix4::CreateTranslation(positionOffset) * Matrix4::CreateScale(scaleMarkers) * pole);
    const float alpha = opacity * markerColors[color].alpha;
    // Slot 2 * color drives mesh 1, and slot 2 * color + 1 drives mesh 0.
    RenderMarkerPass(marker, 1, markerParameters[2 * color], color, alpha);
    RenderMarkerPass(marker, 0, markerParameters[2 * color + 1], color, alpha);
}

// The marker model has two meshes, each drawn in a pass of its own.
void SkiingCourse::RenderMarkerPass(GrannyModel* marker, int shownMesh, const Parameters& parameters, int color,
                                    float opacity) {
    // Exactly one of the two meshes is visible during each pass.
    marker->SetMeshVisible(0, shownMesh == 0);
    marker->SetMeshVisible(1, shownMesh == 1);
    DisciplineHelper::TechniqueRender(marker, markerTechniqueTypes[color], parameters, opacity);
}

// ---- editor sub-objects: the gates ----

unsigned int SkiingCourse::GetNumPositionableSubObjects() const {
    // A negative gate count shows as none.
    return static_cast<unsigned int>(std::max(gateCount, 0));
}

void SkiingCourse::SetSubPosition(const Vector3& position, unsigned int index) {
    if (SkiingGate* const gate = GetGate(index)) {
        gate->SetPosition(position);
    }
}

void SkiingCourse::SetSubRotation(const Quaternion& rotation, unsigned int index) {
    if (SkiingGate* const gate = GetGate(index)) {
        gate->SetRotation(rotation);
    }
}

Vector3 SkiingCourse::GetSubPosition(unsigned int index) const {
    return GetGatePosition(index);
}

Quaternion SkiingCourse::GetSubRotation(unsigned int index) const {
    const SkiingGate* const gate = GetGate(index);
    return gate != nullptr ? gate->GetRotation() : Quaternion::IDENTITY;
}

// The judging goes with the gate list: the states are rebuilt, nothing judged, so that the
// state list is always as long as the gate list.
bool SkiingCourse::DeleteSubObject(unsigned int index) {
    if (index >= gates.size()) {
        return false;
    }
    gates.erase(gates.begin() + index);
    // gateCount follows the list, so a later Serialize writes the real count.
    gateCount = static_cast<int>(gates.size());
    ResetGateStates();
    return true;
}

bool SkiingCourse::InsertSubObject(unsigned int index) {
    // Inserts a copy of the gate at index right after it. An index past the end is refused, and so
    // is any insert into an empty list or one that already holds MAX_GATE_COUNT gates.
    if (index >= gates.size() || gates.size() >= static_cast<size_t>(MAX_GATE_COUNT)) {
        return false;
    }
    auto copy = std::make_unique<SkiingGate>();
    copy->CopyFrom(*gates[index]);
    gates.insert(gates.begin() + index + 1, std::move(copy));
    gateCount = static_cast<int>(gates.size());
    ResetGateStates();
    return true;
}

// ---- settings ----

void SkiingCourse::SerializeMarkerLook(Serializer* serializer) {
    // The render parameters, one set per color and pass, are rebuilt only on reading, from the
    // loaded color, the pass's blend modes and its dir value; writing leaves them as they are.
    for (int i = 0; i < MARKER_PASS_COUNT; ++i) {
        BoostPickup::SerializeBlend(serializer, "Blend Src %d", i, sourceBlend[i]);
        BoostPickup::SerializeBlend(serializer, "Blend Dest %d", i, destinationBlend[i]);
    }
    serializer->Update("TextureAnim1", &dir[0]);
    serializer->Update("TextureAnim2", &dir[1]);
    char key[32];
    for (int c = 0; c < MARKER_COLOR_COUNT; ++c) {
        // Keys count from 1, so color 0 is read as MarkerColors1.
        std::snprintf(key, sizeof(key), "MarkerColors%d", c + 1);
        serializer->Update(key, &markerColors[c]);
        if (!serializer->IsReading()) {
            continue;
        }
        for (int pass = 0; pass < MARKER_PASS_COUNT; ++pass) {
            Parameters& parameters = markerParameters[MARKER_PASS_COUNT * c + pass];
            parameters.AddParameter("blendColor", markerColors[c]);
            parameters.AddParameter("sourceBlend", static_cast<int>(sourceBlend[pass]));
            parameters.AddParameter("destinationBlend", static_cast<int>(destinationBlend[pass]));
            parameters.AddParameter("Dir", dir[pass]);
        }
    }
    serializer->Update("MarkerScale", &scaleMarkers);
    serializer->Update("InvertMarkerColors", &invertMarkerColors);
    serializer->Update("PositionOffset", &positionOffset);
}

void SkiingCourse::SerializeGates(Serializer* serializer) {
    char key[16];
    for (size_t i = 0; i < gates.size(); ++i) {
        SkiingGate& gate = *gates[i];
        // Keys run Gate01, Gate02 and so on.
        std::snprintf(key, sizeof(key), "Gate%02d", static_cast<int>(i) + 1);
        serializer->Update(key, &gate);
        // A gate read without a model name gets the first default model at even indices and the
        // second at odd ones, and is rebuilt. Its matrix is saved before Destroy and put back
        // after Create, so it keeps its placement.
        if (serializer->IsReading() && gate.modelName.IsEmpty()) {
            gate.modelName = i % 2 == 0 ? defaultModelName1 : defaultModelName2;
            const Matrix4 placement = gate.GetMatrix();
            gate.Destroy();
            gate.Create();
            gate.SetMatrix(placement);
        }
    }
}

void SkiingCourse::Serialize(Serializer* serializer, const char* name) {
    // The count held before reading decides below whether the gate list must be rebuilt.
    const int previousCount = gateCount;
    serializer->Section(CLASS_NAME, name);
    serializer->Hint("filename", "");
    serializer->Update("defaultModelName1", defaultModelName1);
    serializer->Hint("filename", "");
    serializer->Update("defaultModelName2", defaultModelName2);
    serializer->Update("GateCount", &gateCount);
    serializer->Update("PenaltyTimePerGate", &penaltyTimePerGate);
    SerializeMarkerLook(serializer);
    if (serializer->IsReading()) {
        // An out-of-range count is refused: gateCountRefused is set, a warning names the file, and
        // the old count is restored, so the existing gates are kept and read from their keys.
        gateCountRefused = gateCount < 0 || gateCount > MAX_GATE_COUNT;
        if (gateCountRefused) {
            Warning("Settings file '%s': SkiingCourse gate count %d is outside 0 ... %d; the course is refused\n",
                    serializer->GetSourceName().c_str(), gateCount, MAX_GATE_COUNT);
            gateCount = previousCount;
        }
    }
    // A changed count rebuilds every gate fresh before SerializeGates reads them, so the list
    // matches the new count; the refusal flag is recomputed on every read.
    if (serializer->IsReading() && gateCount != previousCount) {
        serializer->Hint("changed", "");
        DestroyGates();
        CreateGates();
    }
    SerializeGates(serializer);
    serializer->SectionEnd();
}
