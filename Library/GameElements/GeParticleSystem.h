#pragma once
#include "Library/CommonSettings.h"
#include "Library/GameElements/GameElement.h"

#include <memory>
#include <vector>

class FastParticleSystem;

// A particle effect placed as a game element: read from level and state settings, updated and
// drawn (in the transparent pass) by the container, emitting at the element's position, and
// skipped on consoles set below the quality the effect asks for. The preset effects are such
// elements too. Clones take over this element's settings whenever it is read.
class GeParticleSystem : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "GeParticleSystem";
    // Set with the transparency flag: the element's particles are drawn late.
    static constexpr unsigned int STATUS_PARTICLES = 0x100;

    GeParticleSystem();
    ~GeParticleSystem() override;

    void Serialize(Serializer* serializer, const char* name) override;
    // Moves the element and the emitter origin together.
    void SetPosition(const Vector3& position) override;
    // Turns the element only: particles live in world space.
    void SetRotation(const Quaternion& rotation) override;
    // Steps the particles and follows the system's parent (or its origin).
    void Update(float deltaTime) override;
    void Render() override;
    void Reset() override;
    // Only switches continuous emission; the element's own flag stays.
    void SetActive(bool active) override;
    // Switches continuous emission and the element's flag.
    void SetEnabled(bool enabled) override;
    virtual FastParticleSystem* GetParticleSystem() { return particleSystem.get(); }

    // Takes over the spheres, the shadow settings, the flags and the quality of another
    // element.
    void Refresh(GeParticleSystem* other);
    // Refreshes every clone, element and particle system, from this one.
    void UpdateClones();

    std::vector<GeParticleSystem*> clones;  // borrowed
    // The lowest console quality at which the effect runs.
    int qualitySetting = QUALITY_LOW;

private:
    bool RunsAtThisQuality() const;

    std::unique_ptr<FastParticleSystem> particleSystem;
};
