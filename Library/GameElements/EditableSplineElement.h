#pragma once
#include "Library/GameElements/GameElement.h"

#include <memory>

class EditableSpline;

// A level element laid along a curve that the designer edits point by point: the base of
// moving obstacles, object paths and course markers, and the holder of track and course
// curves that the disciplines build in code. The spline's first point follows the element's
// position; the spline's nodes are the element's sub-objects.
class EditableSplineElement : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "EditableSplineElement";

    EditableSplineElement();
    ~EditableSplineElement() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    unsigned int GetNumPositionableSubObjects() const override;
    // Node 0 moves the element along with it.
    void SetSubPosition(const Vector3& position, unsigned int index) override;
    // Only node 0 turns, and it turns the element.
    void SetSubRotation(const Quaternion& rotation, unsigned int index) override;
    Vector3 GetSubPosition(unsigned int index) const override;
    Quaternion GetSubRotation(unsigned int index) const override;
    // The nodes have no scale of their own.
    const Vector3& GetSubScale(unsigned int index) const override;
    void SetSubScale(const Vector3& scale, unsigned int index) override;
    bool DeleteSubObject(unsigned int index) override;
    bool InsertSubObject(unsigned int index) override;

    EditableSpline* GetSpline() const { return spline.get(); }

private:
    std::unique_ptr<EditableSpline> spline;
};
