/*
 * Hands the element's sub-object editing to the spline it owns: node positions, insertion and
 * deletion go to the spline, node 0 also moves or turns the element, and rotation and scale are
 * the element's own.
 */
#include "Library/GameElements/EditableSplineElement.h"

#include "Library/GameElements/EditableSpline.h"
#include "Library/Math/Quaternion.h"
#include "Library/Serialization/Serializer.h"

EditableSplineElement::EditableSplineElement()
    : spline(std::make_unique<EditableSpline>(this, true, Vector3::ZERO, Vector3::X_AXIS)) {}

EditableSplineElement::~EditableSplineElement() = default;

void EditableSplineElement::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    spline->Serialize(serializer, name);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // Derived elements move their parts along in their own SetPosition.
        SetPosition(GetPosition());
    }
}

void EditableSplineElement::Update(float) {}

void EditableSplineElement::Render() {}

unsigned int EditableSplineElement::GetNumPositionableSubObjects() const {
    // Nodes, not points: an empty spline has one point but no sub-objects.
    return spline->GetNodeCount();
}

void EditableSplineElement::SetSubPosition(const Vector3& position, unsigned int index) {
    if (index == 0) {
        matrix.SetTranslation(position.x, position.y, position.z);
        UpdateModelMatrices();
    }
    // Index 0 also reaches the element's SetPosition through the spline; an index without a node
    // leaves the spline unchanged.
    spline->SetPoint(index, position);
}

void EditableSplineElement::SetSubRotation(const Quaternion& rotation, unsigned int index) {
    if (index == 0) {
        SetRotation(rotation);
        UpdateModelMatrices();
    }
}

Vector3 EditableSplineElement::GetSubPosition(unsigned int index) const {
    return spline->GetPoint(index);
}

Quaternion EditableSplineElement::GetSubRotation(unsigned int) const {
    return GetRotation();
}

const Vector3& EditableSplineElement::GetSubScale(unsigned int) const {
    return Vector3::ONE;
}

void EditableSplineElement::SetSubScale(const Vector3&, unsigned int) {}

bool EditableSplineElement::DeleteSubObject(unsigned int index) {
    // The spline refuses at three nodes or fewer.
    return spline->DeleteNode(static_cast<int>(index));
}

bool EditableSplineElement::InsertSubObject(unsigned int index) {
    // On an empty spline the node lands at the element's position, whatever the index.
    return spline->InsertNode(static_cast<int>(index));
}
