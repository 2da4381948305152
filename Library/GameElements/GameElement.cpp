/*
 * Implements the base game element, which registers itself with the element container on
 * construction and, on destruction, leaves the container and the shadow manager and nulls every
 * GameElementPointer to it. Settings move through Serialize into startStatusFlags one bit at a
 * time via SerializeFlag. Reset copies those bits into statusFlags, and after any read
 * ApplyShadowRegistration makes the shadow manager's caster and receiver lists match the loaded
 * bits. Most virtuals here are neutral defaults that derived elements override: no model, no
 * fader, and one sub-object that is the element itself. CalcShadowBox builds an oriented box along
 * the light around the shadow sphere.
 */
#include "Library/GameElements/GameElement.h"

#include "Library/Base/Object.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/GameElements/GameElementPointer.h"
#include "Library/Graphics/Lighting/ShadowManager.h"
#include "Library/GameElements/ElementHooks.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Math/Quaternion.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/CastAccess.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

GameElement::GameElement() {
    // The registries the destructor leaves must outlive every element, the elements that are
    // singletons themselves among them: made before the element, they are destroyed after it.
    ShadowManager::Instance();
    // A derived constructor that changes flags after this point, as GeParticleSystem does with
    // STATUS_TRANSPARENT, is still sorted correctly, because Add only marks the list dirty and
    // sorting waits for the container's next pass.
    GameElementContainer::Instance()->Add(this);
}

GameElement::~GameElement() {
    // Neither registry may keep an element that no longer exists.
    ShadowManager* const shadows = ShadowManager::Instance();
    shadows->RemoveCaster(this);
    shadows->RemoveReceiver(this);
    GameElementContainer::Instance()->Delete(this);
    // Every GameElementPointer that still holds this address becomes null, so a later Get cannot
    // return the destroyed element.
    GameElementPointer::ForgetElement(this);
}

void GameElement::Serialize(Serializer* serializer, const char* name) {
    // The base object's keys come first, ahead of the GameElement section.
    Object::Serialize(serializer, name);
    serializer->Section("GameElement", name);
    // Flags move through startStatusFlags, not statusFlags, so a read changes the running flags
    // only through the Reset below.
    SerializeFlag(STATUS_ENABLED, serializer, "Enabled");
    SerializeFlag(STATUS_VISIBLE, serializer, "Visible");
    SerializeFlag(STATUS_ACTIVE, serializer, "Active");
    SerializeFlag(STATUS_TRANSPARENT, serializer, "Transparency");
    SerializeFlag(STATUS_CAST_SHADOW, serializer, "Cast Shadow");
    serializer->Update("Shadow Resolution", &shadowMapResolution);

    serializer->Section("Shadow Sphere", name);
    // The sphere is copied out and set back through Set because the serializer updates plain
    // values; when writing, Set receives the same centre and radius.
    Vector3 centre = shadowSphere.position;
    float radius = shadowSphere.radius;
    serializer->Update("Position", &centre);
    serializer->Update("Radius", &radius);
    shadowSphere.Set(centre, radius);
    serializer->SectionEnd();

    SerializeFlag(STATUS_RECEIVE_SHADOW, serializer, "Receive Shadow");
    serializer->Update("Shadow Update Interval", &shadowUpdateRate);
    serializer->SectionEnd();

    // A read from any other source changes only the start flags and leaves statusFlags as they
    // were.
    if (serializer->IsReading() && serializer->IsSerializingToDisk()) {
        // The loaded flags become the current ones.
        Reset();
    }
    // Registration follows every read, whether from disk or not, so a changed Cast Shadow or
    // Receive Shadow value takes effect without a Reset.
    if (serializer->IsReading()) {
        ApplyShadowRegistration();
    }
}

void GameElement::SerializeFlag(unsigned int flag, Serializer* serializer, const char* key) {
    // The bit goes out as a bool, and whatever comes back sets or clears exactly that bit; for
    // example, flag 0x200 with start flags 0x4063 is written as false, and reading true gives
    // 0x4263.
    bool value = (static_cast<unsigned int>(startStatusFlags) & flag) != 0;
    serializer->Update(key, &value);
    if (value) {
        startStatusFlags = static_cast<int>(static_cast<unsigned int>(startStatusFlags) | flag);
    } else {
        startStatusFlags = static_cast<int>(static_cast<unsigned int>(startStatusFlags) & ~flag);
    }
}

void GameElement::ApplyShadowRegistration() {
    ShadowManager* const shadows = ShadowManager::Instance();
    // The start flags decide registration, so a runtime SetStatus(STATUS_CAST_SHADOW, false) does
    // not change it on its own.
    const unsigned int start = static_cast<unsigned int>(startStatusFlags);
    if ((start & STATUS_CAST_SHADOW) != 0) {
        // A negative resolution from a file asks for the smallest map.
        shadows->AddCaster(this, shadowMapResolution < 0 ? 0u : static_cast<unsigned int>(shadowMapResolution));
    } else {
        shadows->RemoveCaster(this);
    }
    if ((start & STATUS_RECEIVE_SHADOW) != 0) {
        shadows->AddReceiver(this);
    } else {
        shadows->RemoveReceiver(this);
    }
}

bool GameElement::IsUsingSaveData() const {
    return false;
}

bool GameElement::OnMessage(int, void*) {
    return false;
}

void GameElement::Reset() {
    // The whole word is copied, so every bit set or cleared at run time without alsoStart is lost,
    // STATUS_INITIALIZED among them.
    statusFlags = startStatusFlags;
}

void GameElement::SetVisible(bool visible) {
    // This is a runtime-only change (alsoStart false), so the next Reset brings back the loaded
    // visibility.
    visible ? SetStatus(STATUS_VISIBLE, false) : ClearStatus(STATUS_VISIBLE, false);
}

void GameElement::SetActive(bool active) {
    active ? SetStatus(STATUS_ACTIVE, false) : ClearStatus(STATUS_ACTIVE, false);
}

void GameElement::SetEnabled(bool enabled) {
    enabled ? SetStatus(STATUS_ENABLED, false) : ClearStatus(STATUS_ENABLED, false);
}

const Sphere& GameElement::GetBoundingSphere() const {
    return boundingSphere;
}

void GameElement::UpdateCulling(const Frustum&) {}

Fader* GameElement::GetFader() {
    return nullptr;
}

Parameters* GameElement::GetParameters() {
    return nullptr;
}

GrannyModel* GameElement::GetModel() {
    return nullptr;
}

int GameElement::GetPriority() const {
    return DEFAULT_PRIORITY;
}

Box GameElement::CalcShadowBox(const Vector3& lightDir) const {
    return CalcShadowBox(lightDir, shadowSphere);
}

Box GameElement::CalcShadowBox(const Vector3& lightDir, const Sphere& sphere) const {
    // The shadow sphere's centre is an offset added to the element's position; the element's
    // rotation is not applied to it.
    const Vector3 centre = GetPosition() + sphere.position;
    Vector3 z = lightDir;
    z.Normalize();
    const float r = sphere.radius;
    // Near the vertical, Y and the light are too close for a stable cross product.
    const Vector3& reference = std::fabs(Vector3::Y_AXIS.DotProduct(z)) > 0.99f ? Vector3::Z_AXIS : Vector3::Y_AXIS;
    // x, y and z form an orthonormal frame with z along the light; for a light of (0,-1,0) the dot
    // product has magnitude 1, which is above 0.99, so Z_AXIS is used as the reference.
    const Vector3 x = reference.UnitCrossProduct(z);
    const Vector3 y = z.UnitCrossProduct(x);
    const float halfLength = SHADOW_BOX_LENGTH * 0.5f;
    Matrix4 boxMatrix;
    boxMatrix.SetRight(x);
    boxMatrix.SetUp(y);
    boxMatrix.SetDir(z);
    // The centre sits halfLength (2.5) ahead of the sphere along the light and the z half extent
    // is r + 2.5, so the box runs from r behind the sphere's centre to r + 5 ahead of it; with r =
    // 1 it spans -1 to 6.
    const Vector3 translation = centre + z * halfLength;
    boxMatrix.SetTranslation(translation.x, translation.y, translation.z);
    return Box(boxMatrix, Vector3(r, r, r + halfLength));
}

bool GameElement::GetShadowClipPlane(Plane&, const Vector3&) const {
    return false;
}

void GameElement::GetShadowTriangles(const Box&, const Vector3&, bool, Plane*) {}

void GameElement::OverrideShadowColor(Color&) const {}

unsigned int GameElement::GetNumPositionableSubObjects() const {
    // A plain element reports one sub-object, and the Sub accessors below ignore the index and act
    // on the element itself.
    return 1;
}

void GameElement::SetSubPosition(const Vector3& position, unsigned int) {
    SetPosition(position);
}

void GameElement::SetSubRotation(const Quaternion& rotation, unsigned int) {
    SetRotation(rotation);
}

Vector3 GameElement::GetSubPosition(unsigned int) const {
    return GetPosition();
}

Quaternion GameElement::GetSubRotation(unsigned int) const {
    return GetRotation();
}

const Vector3& GameElement::GetSubScale(unsigned int) const {
    return GetScale();
}

void GameElement::SetSubScale(const Vector3& scale, unsigned int) {
    SetScale(scale);
}

bool GameElement::DeleteSubObject(unsigned int) {
    return false;
}

bool GameElement::InsertSubObject(unsigned int) {
    return false;
}

void GameElement::SetStatus(StatusFlag flag, bool alsoStart) {
    // The flag may combine several bits; all of them are set.
    statusFlags = static_cast<int>(static_cast<unsigned int>(statusFlags) | flag);
    if (alsoStart) {
        startStatusFlags = static_cast<int>(static_cast<unsigned int>(startStatusFlags) | flag);
    }
}

void GameElement::ClearStatus(StatusFlag flag, bool alsoStart) {
    statusFlags = static_cast<int>(static_cast<unsigned int>(statusFlags) & ~static_cast<unsigned int>(flag));
    if (alsoStart) {
        startStatusFlags = static_cast<int>(static_cast<unsigned int>(startStatusFlags) & ~static_cast<unsigned int>(flag));
    }
}

bool GameElement::GetStatus(StatusFlag flag) const {
    // Every bit of flag must be set, so GetStatus(ENABLED | VISIBLE) is true only when both bits
    // are set.
    return (static_cast<unsigned int>(statusFlags) & flag) == flag;
}

void GameElement::StopAllParticleFx(GrannyModel* model) {
    // When no model is given, GetModel is used; on a base element that returns null as well, so
    // only emitters keyed by the element itself are removed.
    GrannyModel* const owner = model != nullptr ? model : GetModel();
    const ElementHooks* const hooks = ElementHooks::Instance();
    const int count = hooks->ParticleEffectCount();
    for (int i = 0; i < count; ++i) {
        GeParticleSystem* const effect = hooks->ParticleEffect(i);
        // Empty preset slots are skipped.
        if (effect == nullptr) {
            continue;
        }
        GenericVectorEmitter& emitters = effect->GetParticleSystem()->positionEmitter;
        if (owner != nullptr) {
            // Emitters are removed under both keys, the owning model and this element; the model
            // key is skipped when there is no model.
            emitters.DeleteEmitter(owner);
        }
        emitters.DeleteEmitter(this);
    }
}

void GameElement::DeclareAllGameElementsInitialized() {
    const CastAccess* casts = CastAccess::Installed();
    // Without installed cast access, no element is marked.
    if (casts == nullptr) {
        return;
    }
    for (Cast* cast : casts->GetAllCasts()) {
        for (u32 i = 0; i < casts->GetMemberCount(cast); ++i) {
            const CastMember* member = casts->GetMember(cast, i);
            // The dynamic_cast skips members that are null, that hold no object, or whose object
            // is not a GameElement.
            if (auto* element = dynamic_cast<GameElement*>(member != nullptr ? member->object : nullptr)) {
                // The bit is set at run time only, so a later Reset clears it again.
                element->SetStatus(STATUS_INITIALIZED, false);
            }
        }
    }
}
