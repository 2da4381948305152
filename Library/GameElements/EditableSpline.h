#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/RoundedNonuniformSpline.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

class GameElement;
class Serializer;

// The spline that course elements are laid along (markers, obstacle and object paths, camera
// paths, tracks and courses). It belongs to a game element, may take its first point from the
// element's position, grows and shrinks by whole points, and keeps its points in settings as
// a list of named vectors.
//
// Every change of the points ends in Rebuild, so position queries never see stale distances
// or tangents.
class EditableSpline : public Object, public RoundedNonuniformSpline {
public:
    // A settings file names its own point count; more points than this are not believed (a
    // broken count would otherwise allocate without bound).
    static constexpr int MAX_POINT_COUNT = 4096;
    // New points continue the spline this far apart.
    static constexpr float NEW_POINT_SPACING = 3.0f;

    EditableSpline(GameElement* owner, bool firstSplinePointIsOwnerPosition,
                   const Vector3& offsetToOwnerPosition, const Vector3& defaultOrientation);
    ~EditableSpline() override = default;

    void Serialize(Serializer* serializer, const char* name) override;

    // The point at t in [0, 1] along the chords; direction, when not null, receives the unit
    // direction there. The height runs straight between nodes when forceLinear is set.
    Vector3 GetPosition(float t, Vector3* direction = nullptr) const;

    // Without nodes a spline bound to its owner still has one point: the owner's position.
    unsigned int GetPointCount() const;
    Vector3 GetPoint(unsigned int index) const;
    // Point 0 of a bound spline moves the owner as well. An index without a node changes
    // nothing else.
    void SetPoint(unsigned int index, const Vector3& pos);

    // Appends count points in a straight line from the end of the spline.
    void AddPoints(int count);
    // Drops the last count points (never more than there are); a negative count appends
    // nodes at the origin.
    void RemovePoints(int count);
    // A node after node index: halfway to the next one, or beyond the last. False, changing
    // nothing, for an index without a node.
    bool InsertNode(int index);
    // Erases node index when the spline has more than three; false, changing nothing, with
    // three or fewer or for an index without a node.
    bool DeleteNode(int index);
    // The length along the curve; 0 below two nodes.
    float GetTotalArcLength() const;

    GameElement* GetOwner() const { return owner; }
    // The last file read held fewer points than it counted (it was cut short inside them): the
    // points it held are kept, but the line is not the one the file was written with.
    bool IsCutShort() const { return cutShort; }

    String splineName;
    Color splineColor = Color::CYAN;
    bool forceLinear = false;
    float renderDelta = 0.01f;

private:
    // Distances, arc lengths and tangents after a change of the points.
    void Rebuild();
    // The unit direction in which AddPoints continues the spline.
    Vector3 ContinuationDirection() const;
    bool HasNode(int index) const { return index >= 0 && static_cast<unsigned int>(index) < GetNodeCount(); }
    Vector3 OwnerPosition() const;
    // name: the spline's, for the report of a file that holds fewer points than it counts.
    void ReadPointsFromDisk(Serializer* serializer, int pointCount, const char* name);
    void WritePointsToDisk(Serializer* serializer, int pointCount);

    GameElement* owner;
    Vector3 offsetToOwnerPosition;
    Vector3 defaultOrientation;
    bool firstSplinePointIsOwnerPosition;
    bool cutShort = false;
};
