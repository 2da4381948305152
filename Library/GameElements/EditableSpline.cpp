#include "Library/GameElements/EditableSpline.h"

#include "Library/Debug/Debug.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Serialization/Serializer.h"

#include <cstdio>

namespace {

constexpr const char* POINT_COUNT_KEY = "Spline Point Count";
// A node appended after the last one lands this far off it, at the same height.
const Vector3 AFTER_LAST_NODE(3.0f, 0.0f, 3.0f);

bool IsZero(const Vector3& v) {
    return v.SquaredLength() == 0.0f;
}

// The key of point index, counted from 1 as the files do.
void PointKey(char (&key)[32], int index) {
    std::snprintf(key, sizeof(key), "Point %d", index + 1);
}

}  // namespace

EditableSpline::EditableSpline(GameElement* owner_, bool firstSplinePointIsOwnerPosition_,
                               const Vector3& offsetToOwnerPosition_, const Vector3& defaultOrientation_)
    : owner(owner_),
      offsetToOwnerPosition(offsetToOwnerPosition_),
      defaultOrientation(defaultOrientation_),
      firstSplinePointIsOwnerPosition(firstSplinePointIsOwnerPosition_) {}

Vector3 EditableSpline::OwnerPosition() const {
    return owner != nullptr ? owner->GetPosition() : Vector3::ZERO;
}

Vector3 EditableSpline::GetPosition(float t, Vector3* direction) const {
    return RoundedNonuniformSpline::GetPosition(t, direction, forceLinear);
}

unsigned int EditableSpline::GetPointCount() const {
    if (firstSplinePointIsOwnerPosition && nodes.empty()) {
        return 1;
    }
    return GetNodeCount();
}

Vector3 EditableSpline::GetPoint(unsigned int index) const {
    if (firstSplinePointIsOwnerPosition && nodes.empty()) {
        return OwnerPosition();
    }
    return index < GetNodeCount() ? nodes[index].position : Vector3::ZERO;
}

void EditableSpline::SetPoint(unsigned int index, const Vector3& pos) {
    if (firstSplinePointIsOwnerPosition && index == 0 && owner != nullptr) {
        owner->SetPosition(pos);
    }
    if (index < GetNodeCount()) {
        nodes[index].position = pos;
        Rebuild();
    }
}

Vector3 EditableSpline::ContinuationDirection() const {
    Vector3 direction = defaultOrientation;
    if (GetNodeCount() >= 2) {
        GetPosition(1.0f, &direction);
    }
    direction.Normalize();
    // A spline whose nodes all lie on one point has no end direction: without a fallback
    // every new point would land on the last one.
    if (IsZero(direction)) {
        direction = defaultOrientation;
        direction.Normalize();
    }
    return IsZero(direction) ? Vector3::X_AXIS : direction;
}

void EditableSpline::AddPoints(int count) {
    if (count <= 0) {
        return;
    }
    if (nodes.empty()) {
        AddNode(OwnerPosition() + offsetToOwnerPosition);
        --count;
    }
    const Vector3 lastPosition = GetPoint(GetNodeCount() - 1);
    const Vector3 direction = ContinuationDirection();
    for (int i = 0; i < count; ++i) {
        AddNode(lastPosition + direction * (NEW_POINT_SPACING * static_cast<float>(i + 1)));
    }
    Rebuild();
}

void EditableSpline::RemovePoints(int count) {
    const int remaining = static_cast<int>(GetNodeCount()) - count;
    if (remaining <= 0) {
        Clear();
        return;
    }
    nodes.resize(static_cast<unsigned int>(remaining));
    Rebuild();
}

bool EditableSpline::InsertNode(int index) {
    SplineData node;
    const unsigned int count = GetNodeCount();
    if (count == 0) {
        node.position = OwnerPosition();
        nodes.push_back(node);
    } else if (!HasNode(index)) {
        return false;
    } else if (static_cast<unsigned int>(index) + 1 < count) {
        node.position = (nodes[index].position + nodes[index + 1].position) / 2.0f;
        nodes.insert(nodes.begin() + index + 1, node);
    } else {
        node.position = nodes[index].position + AFTER_LAST_NODE;
        nodes.push_back(node);
    }
    Rebuild();
    return true;
}

bool EditableSpline::DeleteNode(int index) {
    if (GetNodeCount() <= 3 || !HasNode(index)) {
        return false;
    }
    nodes.erase(nodes.begin() + index);
    Rebuild();
    return true;
}

float EditableSpline::GetTotalArcLength() const {
    return GetNodeCount() < 2 ? 0.0f : nodes.back().arcDistance;
}

void EditableSpline::Rebuild() {
    RecomputeDistances();
    // The end tangents of a two-node spline are built from each other: tangents left over
    // from earlier points would bend the new curve by its history. Cleared, the curve
    // depends on its points alone, as when it is read from a file.
    for (SplineData& node : nodes) {
        node.velocity = Vector3::ZERO;
    }
    BuildSpline();
    // The arc lengths are measured along the tangents current at the time: measured before
    // BuildSpline they would follow the old tangents (none at all for new nodes).
    RecomputeDistances();
}

void EditableSpline::Serialize(Serializer* serializer, const char* name) {
    const int pointCountBefore = static_cast<int>(GetNodeCount());
    int pointCount = pointCountBefore;
    serializer->Update("Force Linear", &forceLinear);
    serializer->Update("SplineColor", &splineColor);
    serializer->Update("RenderDelta", &renderDelta);

    const bool toDisk = serializer->IsSerializingToDisk();
    if (toDisk) {
        serializer->Update(POINT_COUNT_KEY, &pointCount);
    } else {
        String key(POINT_COUNT_KEY);
        key += " ";
        key += splineName.c_str();
        serializer->Update(key.c_str(), &pointCount);
    }
    if (serializer->IsReading() && (pointCount < 0 || pointCount > MAX_POINT_COUNT)) {
        Warning("Settings file '%s': the spline %s counts %d points, outside 0 ... %d; it keeps its %d points\n",
                serializer->GetSourceName().c_str(), name != nullptr ? name : "", pointCount, MAX_POINT_COUNT,
                pointCountBefore);
        return;
    }

    if (!toDisk) {
        if (pointCount > pointCountBefore) {
            AddPoints(pointCount - pointCountBefore);
        } else if (pointCount < pointCountBefore) {
            RemovePoints(pointCountBefore - pointCount);
        }
    } else if (serializer->IsReading()) {
        ReadPointsFromDisk(serializer, pointCount, name);
    } else {
        WritePointsToDisk(serializer, pointCount);
    }
}

// The points past the first one missing are not made up: a line through the origin in their
// place would lead a rider away from the course.
void EditableSpline::ReadPointsFromDisk(Serializer* serializer, int pointCount, const char* name) {
    Clear();
    cutShort = false;
    char key[32];
    for (int i = 0; i < pointCount; ++i) {
        Vector3 point = Vector3::ZERO;
        PointKey(key, i);
        if (!serializer->UpdateHeld(key, &point)) {
            Warning("Settings file '%s': the spline %s holds %d of its %d points; it is cut short\n",
                    serializer->GetSourceName().c_str(), name != nullptr ? name : "", i, pointCount);
            cutShort = true;
            break;
        }
        AddNode(point);
    }
    Rebuild();
}

void EditableSpline::WritePointsToDisk(Serializer* serializer, int pointCount) {
    char key[32];
    for (int i = 0; i < pointCount; ++i) {
        Vector3 point = GetPoint(static_cast<unsigned int>(i));
        PointKey(key, i);
        serializer->Update(key, &point);
    }
}
