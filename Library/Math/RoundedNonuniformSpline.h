#pragma once
#include "Library/Math/Vector3.h"

#include <vector>

// The smooth curve through a list of nodes that the game's paths follow (course lines, camera
// paths, moving obstacles, bobsled and biathlon tracks): one cubic Hermite segment per pair of
// nodes, with each inner node's tangent the bisector of the directions to its neighbours. One
// parameter t in [0, 1] runs over the whole spline in proportion to the summed chord lengths;
// each node also keeps the curve's arc length up to it.
//
// Nodes that coincide with their neighbour (a chord of length 0) are passed over: such a
// chord gives no direction and no share of t, so no query divides by it.
class RoundedNonuniformSpline {
public:
    struct SplineData {
        Vector3 position;
        // Unit tangent at the node (0 until BuildSpline ran).
        Vector3 velocity;
        // Chord length to the next node; 0 for the last node.
        float distance = 0.0f;
        // Length of the curve from the first node to this one.
        float arcDistance = 0.0f;
    };

    RoundedNonuniformSpline() = default;
    virtual ~RoundedNonuniformSpline() = default;

    // Appends a node and keeps the chord lengths current; tangents and arc lengths wait for
    // RecomputeDistances and BuildSpline.
    void AddNode(const Vector3& pos);
    // Moves one node only: nothing else is recomputed.
    void SetNode(unsigned int index, const Vector3& pos);
    // Every chord length, their sum and every arc length. Must run before BuildSpline (the
    // end tangents use the chords); the arc lengths follow the tangents current at the time.
    void RecomputeDistances();
    // Every node's tangent.
    virtual void BuildSpline();

    // The point at t (clamped to [0, 1]) and, when direction is not null, the unit tangent
    // there. yLinear runs the height straight between the two node heights of the segment.
    Vector3 GetPosition(float t, Vector3* direction = nullptr, bool yLinear = false) const;
    // The parameter of the curve point nearest to the position.
    float GetClosestPointOnSpline(const Vector3& position) const;
    // The node's share of the whole arc length.
    float GetNodeTime(unsigned int index) const;
    Vector3 GetStartVelocity(unsigned int index) const;
    Vector3 GetEndVelocity(unsigned int index) const;

    unsigned int GetNodeCount() const { return static_cast<unsigned int>(nodes.size()); }
    Vector3& GetNodePosition(unsigned int index) { return nodes[index].position; }
    const SplineData& GetNode(unsigned int index) const { return nodes[index]; }
    float GetMaxDistance() const { return maxDistance; }

    void Clear();

    // One Hermite segment from startPos with tangent startVel to endPos with endVel.
    static Vector3 GetPositionOnCubic(const Vector3& startPos, const Vector3& startVel, const Vector3& endPos,
                                      const Vector3& endVel, float t, bool yLinear);
    // The same point and the segment's (unnormalised) derivative there.
    static void GetPositionAndDirectionOnCubic(const Vector3& startPos, const Vector3& startVel,
                                               const Vector3& endPos, const Vector3& endVel, float t,
                                               Vector3& position, Vector3& direction, bool yLinear);

protected:
    float maxDistance = 0.0f;
    std::vector<SplineData> nodes;

private:
    // An end tangent: the neighbour's tangent mirrored about the chord from `from` to `to`.
    static Vector3 GetEndTangent(const Vector3& from, const Vector3& to, float chord,
                                 const Vector3& neighbourVelocity);
    // The segment holding the chord distance d and the local parameter there.
    unsigned int FindSegment(float d, float& u) const;
    void RecomputeArcDistances();
};
