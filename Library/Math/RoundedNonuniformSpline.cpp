#include "Library/Math/RoundedNonuniformSpline.h"

#include "Library/Debug/Debug.h"
#include "Library/Math/Distance.h"
#include "Library/Math/Math.h"
#include "Library/Util/FreeVector.h"

namespace {

// The float two steps below 1: parameters from here on are the last node.
constexpr float LAST_NODE_T = 0.99999988f;
// The arc lengths are sampled in steps of t of this size (the float nearest 0.01).
constexpr float ARC_STEP = 0.0099999998f;
// The closest-point search stops once the kept piece of curve is shorter than 0.1.
constexpr float CLOSEST_POINT_SQR_LENGTH = 0.010000001f;
constexpr int CLOSEST_POINT_ROUNDS = 1001;

Vector3 Normalized(Vector3 v) {
    v.Normalize();
    return v;
}

}  // namespace

void RoundedNonuniformSpline::AddNode(const Vector3& pos) {
    if (nodes.empty()) {
        maxDistance = 0.0f;
    } else {
        SplineData& last = nodes.back();
        last.distance = (last.position - pos).Length();
        maxDistance += last.distance;
    }
    SplineData node;
    node.position = pos;
    nodes.push_back(node);
}

void RoundedNonuniformSpline::SetNode(unsigned int index, const Vector3& pos) {
    nodes[index].position = pos;
}

void RoundedNonuniformSpline::BuildSpline() {
    const unsigned int count = GetNodeCount();
    if (count == 0) {
        return;
    }
    for (unsigned int i = 1; i + 1 < count; ++i) {
        const Vector3 a = Normalized(nodes[i + 1].position - nodes[i].position);
        const Vector3 b = Normalized(nodes[i - 1].position - nodes[i].position);
        nodes[i].velocity = Normalized(a - b);
    }
    // The start tangent reads the inner tangent just made; the end tangent the one before it.
    nodes[0].velocity = GetStartVelocity(0);
    nodes[count - 1].velocity = GetEndVelocity(count - 1);
}

Vector3 RoundedNonuniformSpline::GetEndTangent(const Vector3& from, const Vector3& to, float chord,
                                               const Vector3& neighbourVelocity) {
    if (chord == 0.0f) {
        // A node on top of its neighbour has no chord to mirror about: it follows the
        // neighbour's tangent.
        return Normalized(neighbourVelocity);
    }
    const Vector3 temp = ((to - from) / chord) * 3.0f;
    return Normalized((temp - neighbourVelocity) * 0.5f);
}

Vector3 RoundedNonuniformSpline::GetStartVelocity(unsigned int index) const {
    if (nodes.size() < 2) {
        return Vector3::ZERO;
    }
    return GetEndTangent(nodes[index].position, nodes[index + 1].position, nodes[index].distance,
                         nodes[index + 1].velocity);
}

Vector3 RoundedNonuniformSpline::GetEndVelocity(unsigned int index) const {
    if (nodes.size() < 2) {
        return Vector3::ZERO;
    }
    return GetEndTangent(nodes[index - 1].position, nodes[index].position, nodes[index - 1].distance,
                         nodes[index - 1].velocity);
}

unsigned int RoundedNonuniformSpline::FindSegment(float d, float& u) const {
    const unsigned int lastSegment = GetNodeCount() - 2;
    unsigned int i = 0;
    float c = 0.0f;
    // An empty segment before the last is always passed: d lies beyond its start.
    while (i < lastSegment && c + nodes[i].distance < d) {
        c += nodes[i].distance;
        ++i;
    }
    // Only a last segment can still be empty here; its one point is its start.
    u = nodes[i].distance == 0.0f ? 0.0f : (d - c) / nodes[i].distance;
    return i;
}

Vector3 RoundedNonuniformSpline::GetPosition(float t, Vector3* direction, bool yLinear) const {
    t = Math::Clamp(t, 0.0f, 1.0f);
    const unsigned int count = GetNodeCount();
    if (count == 0) {
        if (direction != nullptr) {
            *direction = Vector3::X_AXIS;
        }
        return Vector3::ZERO;
    }
    if (count == 1) {
        if (direction != nullptr) {
            Error("Fetched direction from spline with only 1 node");
            *direction = Vector3::X_AXIS;
        }
        return nodes[0].position;
    }
    if (t >= LAST_NODE_T) {
        if (direction != nullptr) {
            *direction = Normalized(nodes[count - 1].velocity);
        }
        return nodes[count - 1].position;
    }
    if (t <= Math::FLOAT_EPSILON) {
        if (direction != nullptr) {
            *direction = Normalized(nodes[0].velocity);
        }
        return nodes[0].position;
    }
    float u = 0.0f;
    const unsigned int i = FindSegment(t * maxDistance, u);
    const SplineData& start = nodes[i];
    const SplineData& end = nodes[i + 1];
    const Vector3 startVel = start.velocity * start.distance;
    const Vector3 endVel = end.velocity * start.distance;
    if (direction == nullptr) {
        return GetPositionOnCubic(start.position, startVel, end.position, endVel, u, yLinear);
    }
    Vector3 position;
    GetPositionAndDirectionOnCubic(start.position, startVel, end.position, endVel, u, position, *direction, yLinear);
    direction->Normalize();
    return position;
}

void RoundedNonuniformSpline::RecomputeDistances() {
    maxDistance = 0.0f;
    const unsigned int count = GetNodeCount();
    if (count == 0) {
        return;
    }
    for (unsigned int i = 1; i < count; ++i) {
        nodes[i - 1].distance = (nodes[i].position - nodes[i - 1].position).Length();
        maxDistance += nodes[i - 1].distance;
    }
    nodes[count - 1].distance = 0.0f;
    RecomputeArcDistances();
}

void RoundedNonuniformSpline::RecomputeArcDistances() {
    const unsigned int count = GetNodeCount();
    for (SplineData& node : nodes) {
        node.arcDistance = 0.0f;
    }
    if (count < 2) {
        return;
    }
    float arcLength = 0.0f;
    Vector3 prevPos = GetPosition(0.0f);
    const auto sampleAt = [&](float t) {
        const Vector3 pos = GetPosition(t);
        arcLength += (pos - prevPos).Length();
        prevPos = pos;
    };
    // The next node boundary: node `boundary` at parameter m. The last node is set at the end.
    unsigned int boundary = 1;
    float m = nodes[0].distance / maxDistance;
    // Every boundary reached by the limit is measured at the node itself, so none is lost:
    // not one at 0 (the first two nodes on top of each other) nor one that rounding of the
    // summed steps puts just short of a step's start.
    const auto measureBoundariesUpTo = [&](float limit) {
        while (boundary + 1 < count && m <= limit) {
            sampleAt(m);
            nodes[boundary].arcDistance = arcLength;
            m += nodes[boundary].distance / maxDistance;
            ++boundary;
        }
    };
    for (float s = ARC_STEP; s <= 1.0f; s += ARC_STEP) {
        measureBoundariesUpTo(s);
        sampleAt(s);
    }
    // The summed steps end just short of 1: a node at 1 itself (the last chord empty) is
    // measured here.
    measureBoundariesUpTo(Math::FLOAT_MAX);
    nodes[count - 1].arcDistance = arcLength;
}

float RoundedNonuniformSpline::GetClosestPointOnSpline(const Vector3& position) const {
    const unsigned int count = GetNodeCount();
    if (count < 2 || nodes[count - 1].arcDistance == 0.0f) {
        return 0.0f;
    }
    const float inv = 1.0f / nodes[count - 1].arcDistance;
    float best = Math::FLOAT_MAX;
    float begin = 0.0f;
    float end = 1.0f;
    for (unsigned int i = 0; i + 1 < count; ++i) {
        const float d = Distance::SqrDistance(position, nodes[i].position, nodes[i + 1].position);
        if (d < best) {
            best = d;
            begin = Math::Clamp(inv * nodes[i].arcDistance, 0.0f, 1.0f);
            end = Math::Clamp(inv * nodes[i + 1].arcDistance, 0.0f, 1.0f);
        }
    }
    for (int round = 0; round < CLOSEST_POINT_ROUNDS; ++round) {
        const float mid = 0.5f * (begin + end);
        const Vector3 a = GetPosition(begin);
        const Vector3 m = GetPosition(mid);
        const Vector3 b = GetPosition(end);
        float sqrLength = 0.0f;
        if (Distance::SqrDistance(position, a, m) < Distance::SqrDistance(position, m, b)) {
            end = mid;
            sqrLength = (a - m).SquaredLength();
        } else {
            begin = mid;
            sqrLength = (m - b).SquaredLength();
        }
        if (sqrLength < CLOSEST_POINT_SQR_LENGTH) {
            break;
        }
    }
    return 0.5f * (begin + end);
}

float RoundedNonuniformSpline::GetNodeTime(unsigned int index) const {
    if (nodes.empty() || nodes.back().arcDistance == 0.0f) {
        return 0.0f;
    }
    return nodes[index].arcDistance / nodes.back().arcDistance;
}

void RoundedNonuniformSpline::Clear() {
    maxDistance = 0.0f;
    FreeVector(nodes);
}

Vector3 RoundedNonuniformSpline::GetPositionOnCubic(const Vector3& startPos, const Vector3& startVel,
                                                    const Vector3& endPos, const Vector3& endVel, float t,
                                                    bool yLinear) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    Vector3 position = startPos * h00 + startVel * h10 + endPos * h01 + endVel * h11;
    if (yLinear) {
        position.y = startPos.y * (1.0f - t) + endPos.y * t;
    }
    return position;
}

void RoundedNonuniformSpline::GetPositionAndDirectionOnCubic(const Vector3& startPos, const Vector3& startVel,
                                                             const Vector3& endPos, const Vector3& endVel, float t,
                                                             Vector3& position, Vector3& direction, bool yLinear) {
    position = GetPositionOnCubic(startPos, startVel, endPos, endVel, t, yLinear);
    const float t2 = t * t;
    direction = startPos * (6.0f * t2 - 6.0f * t) + startVel * (3.0f * t2 - 4.0f * t + 1.0f) +
                endPos * (-6.0f * t2 + 6.0f * t) + endVel * (3.0f * t2 - 2.0f * t);
}
