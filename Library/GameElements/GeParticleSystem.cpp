/*
 * Wraps a FastParticleSystem, which this element owns, as a game element drawn in the transparent
 * pass. The system is updated and drawn only when the common quality setting is at least the
 * element's own. Position flows both ways: SetPosition pushes the element's position into the
 * system, and Update pulls it back from the system's parent or its own position. Reading settings
 * also copies this element's settings and system into each registered clone.
 */
#include "Library/GameElements/GeParticleSystem.h"

#include "Library/Math/Quaternion.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/Serializer.h"

GeParticleSystem::GeParticleSystem() {
    // alsoStart is true, so a later Reset keeps these bits.
    SetStatus(STATUS_TRANSPARENT, true);
    SetStatus(static_cast<StatusFlag>(STATUS_PARTICLES), true);
    // The allocation group wraps the make_unique so the system's memory is counted under the
    // particle group.
    BeginAllocGroup(ALLOCGROUP_PARTICLES);
    particleSystem = std::make_unique<FastParticleSystem>();
    EndAllocGroup();
}

GeParticleSystem::~GeParticleSystem() = default;

bool GeParticleSystem::RunsAtThisQuality() const {
    // For example, a qualitySetting of 1 runs when the common quality is 1 or higher.
    return CommonSettings::Instance()->quality >= qualitySetting;
}

void GeParticleSystem::Update(float deltaTime) {
    if (!RunsAtThisQuality()) {
        return;
    }
    particleSystem->Update(deltaTime);
    // The position comes from the parent when there is one, otherwise from the system; because it
    // goes through SetPosition, it is written back into particleSystem->position.
    SetPosition(particleSystem->parent != nullptr ? particleSystem->parent->GetPosition() : particleSystem->position);
}

void GeParticleSystem::Render() {
    if (RunsAtThisQuality()) {
        particleSystem->Render();
    }
}

void GeParticleSystem::SetPosition(const Vector3& position) {
    RenderObject::SetPosition(position);
    particleSystem->position = position;
}

void GeParticleSystem::SetRotation(const Quaternion& rotation) {
    RenderObject::SetRotation(rotation);
}

void GeParticleSystem::Reset() {
    GameElement::Reset();
}

void GeParticleSystem::SetActive(bool active) {
    // This only stops or starts automatic emission; the STATUS_ACTIVE bit is not touched.
    particleSystem->autoGenerateParticles = active;
}

void GeParticleSystem::SetEnabled(bool enabled) {
    particleSystem->autoGenerateParticles = enabled;
    // The base then sets or clears STATUS_ENABLED, which the container checks before updating and
    // drawing.
    GameElement::SetEnabled(enabled);
}

void GeParticleSystem::Refresh(GeParticleSystem* other) {
    boundingSphere = other->boundingSphere;
    particleSystem->boundingSphere = other->boundingSphere;
    shadowSphere = other->shadowSphere;
    shadowUpdateRate = other->shadowUpdateRate;
    shadowRendering = other->shadowRendering;
    startStatusFlags = other->startStatusFlags;
    statusFlags = other->statusFlags;
    shadowMapResolution = other->shadowMapResolution;
    // Settings are copied field by field; the element's transform and its clone list are not
    // copied.
    qualitySetting = other->qualitySetting;
}

void GeParticleSystem::UpdateClones() {
    for (GeParticleSystem* clone : clones) {
        // Null entries and this element itself are skipped.
        if (clone == nullptr || clone == this) {
            continue;
        }
        clone->Refresh(this);
        clone->particleSystem->Refresh(particleSystem.get());
    }
}

void GeParticleSystem::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->Hint("Bounding sphere radius", "hide");
    serializer->Update("Bounding sphere radius", &boundingSphere.radius);
    serializer->Hint("Bounding sphere position", "hide");
    serializer->Update("Bounding sphere position", &boundingSphere.position);
    serializer->Hint("quality", "combobox [low][medium][high]");
    serializer->Update("quality", &qualitySetting);
    serializer->Hint("particle system", "popup");
    serializer->Update("particle system", particleSystem.get());
    Vector3 position = GetPosition();
    Quaternion rotation = GetRotation();
    serializer->Hint("Position", "hide");
    serializer->Update("Position", &position);
    serializer->Hint("Rotation", "hide");
    serializer->Update("Rotation", &rotation);
    serializer->SectionEnd();
    // Position and rotation travel through locals and are applied through SetPosition, so a
    // position that was read also reaches the particle system.
    SetPosition(position);
    SetRotation(rotation);
    if (serializer->IsReading()) {
        UpdateClones();
        // After a read, the system's bounding sphere follows the element's.
        particleSystem->boundingSphere = boundingSphere;
    }
}
