/*
 * Drops a decal placed by code onto the highest render surface on a vertical line through its
 * position. It then gathers the level's render triangles near the decal as the patch it is drawn
 * on. LayOnTerrain moves the decal, builds a world-axis box around its oriented box, and walks
 * each sector whose bounds meet that box. FaceCollector receives the sectors' triangles until the
 * face limit is reached.
 */
#include "Game/GameElements/TerrainDecalPlacer.h"

#include "Game/Disciplines/Fx/TerrainDecal.h"
#include "Game/Physics/RaycastResult.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Box.h"
#include "Library/Math/TriangleTreeCallback.h"

#include <vector>

namespace {

// Keeps the triangles whose own box meets the decal's, up to the decal's limit.
class FaceCollector : public TriangleTreeCallback {
public:
    FaceCollector(const AABB& box, std::vector<TerrainDecal::TriangleFace>& faces) : box(box), faces(faces) {}

    // The test uses the triangle's own axis box, so it can keep a triangle whose corner region
    // meets the decal box even though the triangle itself does not. The return value tells the
    // walk whether more faces are still wanted.
    bool ProcessTriangle(Vector3* v0, Vector3* v1, Vector3* v2) override {
        AABB own;
        own.AddVertex(*v0);
        own.AddVertex(*v1);
        own.AddVertex(*v2);
        if (own.Intersects(box)) {
            faces.push_back({*v0, *v1, *v2});
        }
        return faces.size() < size_t(TerrainDecal::MAX_FACE_COUNT);
    }

private:
    const AABB& box;
    std::vector<TerrainDecal::TriangleFace>& faces;
};

}  // namespace

bool TerrainDecalPlacer::LayOnTerrain(TerrainDecal& decal, Level& level) {
    const Vector3 position = decal.GetPosition();
    // The segment runs from DROP_REACH above the position to DROP_REACH below it, so surfaces
    // within 500 units either way are found.
    const Vector3 reach(0.0f, DROP_REACH, 0.0f);
    std::vector<RaycastResult> hits;
    if (!level.IntersectRenderGeometry(position + reach, position - reach, hits)) {
        return false;
    }
    // The uppermost surface, as the terrain queries choose it: a decal under an overhang
    // lies on the overhang.
    const RaycastResult* top = &hits.front();
    for (const RaycastResult& hit : hits) {
        if (hit.collisionPoint.y > top->collisionPoint.y) {
            top = &hit;
        }
    }
    decal.SetPosition(top->collisionPoint);

    AABB box;
    // Adding the oriented box gives the axis-aligned box that encloses the decal's turned box. The
    // sector and triangle tests need that world-axis box.
    box.AddBox(Box(decal.GetMatrix(), decal.boxExtend));
    std::vector<TerrainDecal::TriangleFace> faces;
    FaceCollector collector(box, faces);
    for (Sector* sector : level.GetSectors()) {
        // The size check skips every remaining sector once the limit is reached. The bounds check
        // skips sectors that cannot hold a meeting triangle.
        if (faces.size() < size_t(TerrainDecal::MAX_FACE_COUNT) && sector->boundingBox.Intersects(box)) {
            sector->GetTrianglesInBox(box, &collector);
        }
    }
    decal.faces = std::move(faces);
    // The faces were just replaced, so the bounding volumes are rebuilt from the new patch.
    decal.CalculateBoundingVolumes();
    return true;
}
