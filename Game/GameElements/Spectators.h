#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Vector3.h"

#include <vector>

// One group of crowd spectators along the course: standing positions placed in the editor.
// The crowd resources (SpectatorSettings) let every group cull its spectators each frame and
// give the visible ones their detail levels.
class Spectators : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "Spectators";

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
        bool isCulled = false;
        bool isRandomized = false;
    };

    Spectators();
    ~Spectators() override;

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

    std::vector<Spectator> spectators;

private:
    void RenderMesh(const Spectator& spectator, unsigned meshIdx, const Vector3& eye) const;
    void RenderBillboard(const Spectator& spectator, unsigned firstMesh, const Vector3& eye) const;
};
