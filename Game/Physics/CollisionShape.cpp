/*
 * Owns one library shape: replacing it or destroying this deletes the old one, and the margin is
 * ignored while none is set.
 */
#include "Game/Physics/CollisionShape.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

CollisionShape::~CollisionShape() {
    delete shape;
}

void CollisionShape::SetBulletShape(btCollisionShape* newShape) {
    if (newShape != shape) {
        delete shape;
        shape = newShape;
    }
}

void CollisionShape::SetMargin(float margin) {
    if (shape != nullptr) {
        shape->setMargin(margin);
    }
}
