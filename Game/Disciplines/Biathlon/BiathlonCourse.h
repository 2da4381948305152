#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Vector3.h"

#include <memory>

class EditableSplineElement;

// The cross-country course: the line the skier is carried along, laid on the terrain, and the
// place past the finish line where he comes to rest.
class BiathlonCourse : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "Course";
    static constexpr const char* SNAP_BUTTON = "Snap spline to ground";
    // A spline of this many nodes or fewer is no course: it has no curve to follow.
    static constexpr unsigned int MIN_USABLE_NODES = 5;

    BiathlonCourse();
    ~BiathlonCourse() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    unsigned int GetNumPositionableSubObjects() const override;
    // A node set through the course lands on the terrain.
    void SetSubPosition(const Vector3& position, unsigned int index) override;
    void SetSubRotation(const Quaternion& rotation, unsigned int index) override;
    Vector3 GetSubPosition(unsigned int index) const override;
    Quaternion GetSubRotation(unsigned int index) const override;
    bool DeleteSubObject(unsigned int index) override;
    bool InsertSubObject(unsigned int index) override;

    // The course at t (clamped to [0, 1]); dir receives the unit tangent there. A spline too
    // short to follow answers its element's own position and leaves dir as it was.
    Vector3 GetSplinePosition(float t, Vector3& dir) const;
    // t moved on by distance along the course, not clamped. A course without length (or too
    // short to follow) does not move the skier: t comes back unchanged.
    float TravelOnSpline(float t, float distance) const;
    // Every node onto the terrain straight below or above it; a node without terrain stays.
    void SnapSplineToGround();
    bool IsUsable() const;
    // The same, with a warning when the skier could not follow the course.
    bool CheckUsable() const;

    EditableSplineElement* GetSplineElement() const { return spline.get(); }

    Vector3 finishPosition;

private:
    static bool SnapButton(Object* course, int index);

    std::unique_ptr<EditableSplineElement> spline;
};
