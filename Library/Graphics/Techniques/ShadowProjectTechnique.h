#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Math/Matrix4.h"
#include "Library/Util/Color.h"

class Texture;

// What a projected shadow keeps of its projection: held and destroyed by the shadow, it sets
// no states of its own.
class ShadowProjectTechnique : public Technique {
public:
    ShadowProjectTechnique() : Technique(1) {}

    Matrix4 projectorMatrix = Matrix4::IDENTITY;
    int stage = 0;
    int oldStage = -1;
    Texture* texture = nullptr;
    Color shadowColor = Color::BLACK;
};
