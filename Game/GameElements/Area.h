#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Box.h"

#include <memory>

// An invisible oriented box that outlines a region of a course; its kinds (checkpoints,
// crash and jump triggers) give the region a meaning. The box is the element's collision
// corners placed by the element's position and rotation.
class Area : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "Area";

    Area();
    ~Area() override;

    void Serialize(Serializer* serializer, const char* name) override;
    // Moving or turning keeps the box's size: only reading the settings takes new corners.
    void SetPosition(const Vector3& position) override;
    void SetRotation(const Quaternion& rotation) override;
    void Update(float deltaTime) override;
    void Render() override;

    void Create();
    void Destroy();
    void CreateCollision();

    // Whether the point lies in the box; a point on a face is inside.
    bool IsInside(const Vector3& point) const;
    const Box* GetBox() const { return box.get(); }

    Vector3 collisionMinVertex{-1.0f, 0.0f, -0.5f};
    Vector3 collisionMaxVertex{1.0f, 1.0f, 0.5f};

private:
    // The box's world matrix for the element's current placement.
    Matrix4 BoxMatrix() const;

    std::unique_ptr<Box> box;
};
