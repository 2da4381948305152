/*
 * An invisible level region whose box collision volume spans the serialized min and max corners in
 * the element's own frame. The box follows the element's position and rotation. Create builds the
 * box, and Destroy stops the particle effects and drops it. Both setters copy the new box matrix
 * whenever a box exists, and IsInside returns false when there is none.
 */
#include "Game/GameElements/Area.h"

#include "Library/Math/Quaternion.h"
#include "Library/Serialization/Serializer.h"

Area::Area() {
    Create();
}

Area::~Area() {
    Destroy();
}

void Area::Create() {
    CreateCollision();
}

void Area::Destroy() {
    StopAllParticleFx(nullptr);
    box.reset();
}

Matrix4 Area::BoxMatrix() const {
    // Example: min (0,0,0) and max (2,4,6) give a half extent and centre of (1,2,3); the centre is
    // rotated, then offset by the position.
    const Vector3 halfExtent = (collisionMaxVertex - collisionMinVertex) / 2.0f;
    const Vector3 center = collisionMinVertex + halfExtent;
    const Quaternion rotation = GetRotation();
    Matrix4 boxMatrix = Matrix4::CreateTranslation(GetPosition() + rotation * center);
    boxMatrix.SetRotation(rotation);
    return boxMatrix;
}

void Area::CreateCollision() {
    box = std::make_unique<Box>(BoxMatrix(), (collisionMaxVertex - collisionMinVertex) / 2.0f);
}

void Area::SetPosition(const Vector3& position) {
    matrix.SetTranslation(position.x, position.y, position.z);
    UpdateModelMatrices();
    if (box != nullptr) {
        box->matrix = BoxMatrix();
    }
}

void Area::SetRotation(const Quaternion& rotation) {
    matrix.SetRotation(rotation);
    UpdateModelMatrices();
    if (box != nullptr) {
        box->matrix = BoxMatrix();
    }
}

bool Area::IsInside(const Vector3& point) const {
    return box != nullptr && box->IsInside(point);
}

void Area::Update(float) {}

void Area::Render() {}

void Area::Serialize(Serializer* serializer, const char* name) {
    Vector3 position = GetPosition();
    Quaternion rotation = GetRotation();
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->Update("Position", &position);
    serializer->Update("Rotation", &rotation);
    serializer->Update("Collision Min Coords", &collisionMinVertex);
    serializer->Update("Collision Max Coords", &collisionMaxVertex);
    serializer->SectionEnd();
    // The matrix is set before the box is rebuilt, so the new box comes from the position,
    // rotation and corners just read; the setters then refresh the model matrices.
    if (serializer->IsReading()) {
        matrix.SetTranslation(position.x, position.y, position.z);
        matrix.SetRotation(rotation);
        Destroy();
        Create();
        SetPosition(position);
        SetRotation(rotation);
    }
}
