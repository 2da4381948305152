#pragma once
#include "Library/Math/Box.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

// A fixed shadow volume with its own colour and filtering, owned by the shadow manager.
struct ShadowBox {
    String name;
    Vector3 scale;
    Matrix4 matrix;
    Box box;
    Box borderBox;
    Color color;
    Vector3 direction;
    float border = 0.0f;
    unsigned int samples = 0;
    float blurFactor = 0.0f;
};
