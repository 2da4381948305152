#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Vector3.h"

#include <vector>

class BillboardBatch;
class Level;
class SpectatorSettings;
struct RaycastResult;

#include <vector>

// One group of crowd spectators along the course: standing positions placed in the editor.
// Each position becomes a spectator with its own random size, small turn, brightness,
// animation, mesh chain and texture, chosen so that neighbours differ. The crowd resources
// (SpectatorSettings) let every group cull its spectators each frame and give the visible ones
// their detail levels; each is drawn as a skinned mesh of its level or as the picture of its
// animation phase, over a small triangular shadow on the ground found once per game state.
class Spectators : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "Spectators";
    // More spectators than a group could hold: a larger count in a file is damage (the
    // neighbour search is quadratic in it).
    static constexpr int MAX_SPECTATOR_COUNT = 1024;
    // What FindFreeIndex chooses.
    enum ChoiceKind : unsigned { KIND_ANIMATION = 0, KIND_TEXTURE = 1, KIND_MESH_CHAIN = 2 };

    struct TriangleFace {
        Vector3 v0;
        Vector3 v1;
        Vector3 v2;
    };

    struct Spectator {
        Vector3 position = Vector3::ZERO;
        float scale = 1.0f;
        float billboardTimeOffset = 0.0f;
        float rotationDeltaSin = 0.0f;
        float rotationDeltaCos = 1.0f;
        float greyTint = 1.0f;
        unsigned animationIdx = 0;
        unsigned textureIdx = 0;
        unsigned meshLodChainIdx = 0;
        unsigned lodIndex = 0;
        float restPlayTime = -1.0f;
        std::vector<unsigned> neighbours;
        TriangleFace shadowFace;
        bool isCulled = false;
        bool isRandomized = false;
    };

    Spectators();
    ~Spectators() override;

    // The positions; a read rebuilds the group.
    void Serialize(Serializer* serializer, const char* name) override;
    // Neighbours, then the random choices.
    void Create();
    // The group owns no resources.
    void Destroy() {}
    // Animation changes, when the crowd changes animations.
    void Update(float deltaTime) override;
    // The visible spectators: as skinned meshes of their detail level, or as pictures.
    void Render() override;
    // The group as a whole is never culled: its spectators are, one by one.
    void UpdateCulling(const Frustum& frustum) override;
    // Per spectator: outside the level's view, or behind the camera.
    void DoCulling();

    // The phase in [0, 1) a spectator shows in an animation of duration T with L left, its
    // own offset added; 0 for an animation without length.
    static float BillboardPhase(float duration, float durationLeft, float offset);

    // The shadow triangles of the visible spectators, drawn after the level.
    void RenderShadows();
    void FindNeighbours();
    void Randomize();
    // A random choice of the kind among count that no randomised neighbour shows, if there is
    // one.
    unsigned FindFreeIndex(const Spectator& spectator, unsigned count, ChoiceKind kind) const;
    void FindShadowFaces();
    static void FindShadowFace(Spectator& spectator, Level* level, const SpectatorSettings* settings);
    // The shadow triangle of a given size around the highest of the hits, in the ground's
    // plane just above it; all corners at the origin without a hit.
    static TriangleFace ShadowFaceAt(const std::vector<RaycastResult>& hits, float size);

    std::vector<Spectator> spectators;

private:
    void RenderMesh(const Spectator& spectator, unsigned meshIdx, const Vector3& eye) const;
    void RenderBillboard(const Spectator& spectator, unsigned firstMesh, const Vector3& eye,
                         BillboardBatch& billboards) const;
};
