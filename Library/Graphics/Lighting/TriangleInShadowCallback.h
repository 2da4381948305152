#pragma once
#include "Library/Math/AABB.h"
#include "Library/Math/Box.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Plane.h"
#include "Library/Math/TriangleTreeCallback.h"
#include "Library/Math/Vector3.h"

// Picks, from the level triangles a search hands it, those that lie in a caster's shadow box
// and face the light, and sends each at once to the graphics hardware as a triangle of three
// world-space positions in the immediate vertex format, so that the caller's projected-shadow
// drawing (which has set up the vertex format and the shadow texture) covers exactly the
// receiving ground. One callback serves one query.
class TriangleInShadowCallback : public TriangleTreeCallback {
public:
    // Faces whose unnormalised normal has a dot product with the light at or above this are
    // skipped: turned away from the light or nearly edge-on. It scales with the triangle.
    static constexpr float FACING_LIMIT = -0.02f;

    TriangleInShadowCallback(const Box& shadowBox, const Vector3& lightDir);
    ~TriangleInShadowCallback() override;

    // Triangles wholly on the plane's negative side are skipped from now on.
    void SetAdditionalClipPlane(const Plane& plane);
    // Tests the world-space triangle and draws it when it is selected; never ends the search.
    bool ProcessTriangle(Vector3* a, Vector3* b, Vector3* c) override;

    // Whether the triangle (in the box's frame, relative to its centre) overlaps the box of
    // the half size: the separating-axis test of Akenine-Moller, in its published order.
    static bool TriangleOverlapsBox(const Vector3 (&v)[3], const Vector3& halfSize);

    Box shadowBox;
    Vector3 lightDir;
    AABB aabb;
    Matrix4 toAabbMatrix;
    Vector3 aabbCenter;
    Vector3 aabbDim;
    bool clipPlaneActive = false;
    Plane clipPlane;
};
