#pragma once
#include "Library/Math/Vector2.h"

#include <vector>

class MenuHelper;

// The sample disc's fifteen menu curves, our own shapes. Each is read over u from −1 to 1: the
// game's menu effects run −1 … 0 on the way in and 0 … 1 on the way out, the HUD's floating
// texts the whole range over their life. At u = 0 everything is at rest: in place, unscaled,
// unturned and opaque.
class SampleMenuCurves {
public:
    struct Curve {
        // The index of the curve in the helper (MenuHelper::SplineFunction).
        int function;
        std::vector<Vector2> keypoints;
    };

    // In the helper's index order.
    static const std::vector<Curve>& Curves();
    // Gives an initialised helper the sample curves, as the global settings would.
    static void Fill(MenuHelper* helper);
};
