/*
 * Owns the course as an editable spline element and forwards serialization, updates, drawing and
 * the editor's node edits to it. Node positions set through the course are moved onto the terrain
 * first, whether set one at a time or all at once by the snap button. Skiing code works in the
 * spline parameter t: GetSplinePosition samples the curve, and TravelOnSpline turns a distance
 * into a change of t using the spline's total arc length.
 */
#include "Game/Disciplines/Biathlon/BiathlonCourse.h"

#include "Game/World/DisciplineHelper.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Math/Quaternion.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>

BiathlonCourse::BiathlonCourse() : spline(std::make_unique<EditableSplineElement>()) {
    // The state updates and draws its course.
    SetStatus(STATUS_NO_UPDATE, true);
}

BiathlonCourse::~BiathlonCourse() = default;

void BiathlonCourse::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Course", name);
    serializer->Update("finishPosition", &finishPosition);
    serializer->Update(SNAP_BUTTON, &BiathlonCourse::SnapButton, this, 0);
    spline->Serialize(serializer, name);
    serializer->SectionEnd();
}

bool BiathlonCourse::SnapButton(Object* course, int index) {
    // The serializer's button callback hands over the course as an Object; it snaps only on index
    // 0 with a non-null object, and the call reports true either way.
    if (index == 0 && course != nullptr) {
        static_cast<BiathlonCourse*>(course)->SnapSplineToGround();
    }
    return true;
}

void BiathlonCourse::Update(float deltaTime) { spline->Update(deltaTime); }

void BiathlonCourse::Render() { spline->Render(); }

// With four nodes or fewer, GetSplinePosition and TravelOnSpline fall back instead of reading the
// spline.
bool BiathlonCourse::IsUsable() const { return spline->GetSpline()->GetNodeCount() >= MIN_USABLE_NODES; }

bool BiathlonCourse::CheckUsable() const {
    if (!IsUsable()) {
        Warning("Biathlon course spline needs more than 4 nodes!\n");
        return false;
    }
    return true;
}

Vector3 BiathlonCourse::GetSplinePosition(float t, Vector3& dir) const {
    if (!IsUsable()) {
        return spline->GetPosition();
    }
    // A t past 1, which TravelOnSpline can produce, reads the course's last point.
    return spline->GetSpline()->GetPosition(std::clamp(t, 0.0f, 1.0f), &dir);
}

float BiathlonCourse::TravelOnSpline(float t, float distance) const {
    const float length = spline->GetSpline()->GetTotalArcLength();
    // Zero, negative, NaN and infinite lengths all fail this test, so the division below never
    // meets them.
    if (!IsUsable() || !(length > 0.0f) || !std::isfinite(length)) {
        return t;
    }
    // For example, on a course 400 units long, t 0.25 moved 20 units becomes 0.25 + 20 / 400 =
    // 0.3.
    return t + distance / length;
}

void BiathlonCourse::SnapSplineToGround() {
    EditableSpline* const line = spline->GetSpline();
    for (unsigned int i = 0; i < line->GetNodeCount(); ++i) {
        line->SetPoint(i, DisciplineHelper::CalcTerrain(line->GetPoint(i)));
    }
}

unsigned int BiathlonCourse::GetNumPositionableSubObjects() const { return spline->GetNumPositionableSubObjects(); }

void BiathlonCourse::SetSubPosition(const Vector3& position, unsigned int index) {
    spline->SetSubPosition(DisciplineHelper::CalcTerrain(position), index);
}

void BiathlonCourse::SetSubRotation(const Quaternion& rotation, unsigned int index) {
    spline->SetSubRotation(rotation, index);
}

Vector3 BiathlonCourse::GetSubPosition(unsigned int index) const { return spline->GetSubPosition(index); }

Quaternion BiathlonCourse::GetSubRotation(unsigned int index) const { return spline->GetSubRotation(index); }

bool BiathlonCourse::DeleteSubObject(unsigned int index) { return spline->DeleteSubObject(index); }

bool BiathlonCourse::InsertSubObject(unsigned int index) { return spline->InsertSubObject(index); }
