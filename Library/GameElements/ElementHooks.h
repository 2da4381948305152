#pragma once
#include "Library/Util/Singleton.h"

#include "Library/Math/Vector3.h"

#include <functional>

class Frustum;
class GeParticleSystem;

// What the game elements and effects ask of the game: the world's active level they are culled
// against and whose ground they stand on, the shared particle effects they emit into, and the
// running discipline the course elements report to. The elements sit below the program and
// cannot name the game, so the game fills these together with the program's hooks (GameHooks)
// at start-up, and the running discipline its own while it exists; an answer nobody filled is
// none.
class ElementHooks : public Singleton<ElementHooks> {
public:
    // The camera frustum of the world's active level, or null when no level is active.
    std::function<const Frustum*()> activeLevelFrustum;
    // The shared particle effects elements emit into; null for a slot without an effect.
    std::function<int()> particleEffectCount;
    std::function<GeParticleSystem*(int)> particleEffect;

    // The ground under a point in the world's active level: its point and normal; false, with
    // the point itself and the up vector, where there is none (or no level).
    std::function<bool(const Vector3&, Vector3&, Vector3&)> terrain;

    // The running discipline as the course elements see it: where its player is (false when no
    // discipline runs), whether its race is over, and where a passed checkpoint is reported with
    // its good and bad times.
    std::function<bool(Vector3&)> disciplinePlayer;
    std::function<bool()> disciplineInPostGame;
    std::function<void(float, float)> checkpointPassed;

    // Empties every hook.
    void Clear();

    // The answers, safe when nothing was filled in.
    const Frustum* ActiveLevelFrustum() const {
        return activeLevelFrustum != nullptr ? activeLevelFrustum() : nullptr;
    }
    int ParticleEffectCount() const { return particleEffectCount != nullptr ? particleEffectCount() : 0; }
    bool Terrain(const Vector3& point, Vector3& ground, Vector3& normal) const {
        if (terrain != nullptr) {
            return terrain(point, ground, normal);
        }
        ground = point;
        normal = Vector3(0.0f, 1.0f, 0.0f);
        return false;
    }
    GeParticleSystem* ParticleEffect(int index) const {
        return particleEffect != nullptr ? particleEffect(index) : nullptr;
    }
    bool DisciplinePlayer(Vector3& position) const { return disciplinePlayer != nullptr && disciplinePlayer(position); }
    bool DisciplineInPostGame() const { return disciplineInPostGame != nullptr && disciplineInPostGame(); }
    void CheckpointPassed(float goodTime, float badTime) const {
        if (checkpointPassed != nullptr) {
            checkpointPassed(goodTime, badTime);
        }
    }

private:
    friend class Singleton<ElementHooks>;
    ElementHooks() = default;
};
