#pragma once
#include "Library/Graphics/RenderObject.h"
#include "Library/Math/Box.h"
#include "Library/Math/Sphere.h"
#include "Library/Message/MessageListener.h"

class Color;
class Fader;
class Frustum;
class GrannyModel;
class Parameters;
class Plane;
class Serializer;

// The base of every placeable, drawable and updatable object of a level: props, areas,
// triggers, gates, particle systems, characters, cameras. Elements are made by class name
// through GenericFactory<GameElement> and filled from settings through Serialize.
//
// Every element is in the game element container from its construction to its destruction;
// the container updates, culls and draws it as its status flags say.
class GameElement : public RenderObject, public MessageListener {
public:
    // Bits of the status word. Values are combined with | (SetStatus(STATUS_NO_UPDATE |
    // STATUS_NO_RENDER) takes an element out of the container's passes).
    enum StatusFlag : unsigned int {
        // Updated by the container; drawn only when also visible.
        STATUS_ENABLED = 0x1,
        STATUS_VISIBLE = 0x2,
        STATUS_NO_UPDATE = 0x8,
        // Drawn in the transparent pass, back to front.
        STATUS_TRANSPARENT = 0x10,
        // On by default; their meaning is the derived classes'.
        STATUS_DEFAULT_0X20 = 0x20,
        STATUS_DEFAULT_0X40 = 0x40,
        STATUS_CAST_SHADOW = 0x200,
        STATUS_RECEIVE_SHADOW = 0x400,
        STATUS_ACTIVE = 0x800,
        // While culled (and STATUS_HIDE_WHEN_CULLED is set) not updated either.
        STATUS_NO_UPDATE_WHEN_CULLED = 0x1000,
        STATUS_NO_RENDER = 0x2000,
        STATUS_HIDE_WHEN_CULLED = 0x4000,
        // The element's own UpdateCulling replaces the container's sphere test.
        STATUS_SELF_CULLING = 0x8000,
        // Set once all elements of the state were loaded (DeclareAllGameElementsInitialized).
        STATUS_INITIALIZED = 0x10000,
    };
    // Enabled, visible, hidden while culled, and the two flags derived classes look at.
    static constexpr int DEFAULT_STATUS_FLAGS = 0x4063;
    static constexpr int DEFAULT_PRIORITY = 15;
    static constexpr int DEFAULT_SHADOW_RESOLUTION = 64;
    // How far a shadow box reaches beyond its sphere along the light.
    static constexpr float SHADOW_BOX_LENGTH = 5.0f;

    GameElement();
    ~GameElement() override;
    // An element's place in the container and the shadow registry is its identity.
    GameElement(const GameElement&) = delete;
    GameElement& operator=(const GameElement&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    bool IsUsingSaveData() const override;

    // Empty here: elements that only hold settings or drive other elements need not write
    // empty bodies.
    void Update(float deltaTime) override = 0;
    void Render() override = 0;

    bool OnMessage(int message, void* data) override;

    virtual void Reset();
    virtual void SetVisible(bool visible);
    virtual void SetActive(bool active);
    virtual void SetEnabled(bool enabled);
    virtual const Sphere& GetBoundingSphere() const;
    // Called by the container instead of its own test when STATUS_SELF_CULLING is set; sets
    // isCulled.
    virtual void UpdateCulling(const Frustum& frustum);
    virtual Fader* GetFader();
    virtual Parameters* GetParameters();
    virtual GrannyModel* GetModel();
    // Lower values are drawn first within the opaque and within the transparent elements.
    virtual int GetPriority() const;
    // The box of the shadow sphere's shadow along the light.
    virtual Box CalcShadowBox(const Vector3& lightDir) const;
    virtual bool GetShadowClipPlane(Plane& plane, const Vector3& lightDir) const;
    virtual void GetShadowTriangles(const Box& shadowBox, const Vector3& lightDir, bool useClipPlane,
                                    Plane* clipPlane);
    virtual void OverrideShadowColor(Color& color) const;

    // Compound elements (prop collections, paths) let editors move their parts through these;
    // a plain element is its own single sub-object.
    virtual unsigned int GetNumPositionableSubObjects() const;
    virtual void SetSubPosition(const Vector3& position, unsigned int index);
    virtual void SetSubRotation(const Quaternion& rotation, unsigned int index);
    virtual Vector3 GetSubPosition(unsigned int index) const;
    virtual Quaternion GetSubRotation(unsigned int index) const;
    virtual const Vector3& GetSubScale(unsigned int index) const;
    virtual void SetSubScale(const Vector3& scale, unsigned int index);
    virtual bool DeleteSubObject(unsigned int index);
    virtual bool InsertSubObject(unsigned int index);

    // alsoStart makes the change survive the next Reset.
    void SetStatus(StatusFlag flag, bool alsoStart);
    void ClearStatus(StatusFlag flag, bool alsoStart);
    // All the given bits are set (no bits: true).
    bool GetStatus(StatusFlag flag) const;

    // The box covering the sphere (centre relative to the element's position) and reaching
    // SHADOW_BOX_LENGTH further along the light.
    Box CalcShadowBox(const Vector3& lightDir, const Sphere& sphere) const;

    // Takes the emitters attached to the model (GetModel() when null) and to this element off
    // every preset particle effect, so that no effect keeps emitting from an element that goes.
    void StopAllParticleFx(GrannyModel* model);

    // Sets STATUS_INITIALIZED on every game element held by a cast.
    static void DeclareAllGameElementsInitialized();

    // Centres relative to the element's position.
    Sphere boundingSphere{Vector3::ZERO, 1.0f};
    Sphere shadowSphere{Vector3::ZERO, 1.0f};
    // Frames between shadow updates.
    int shadowUpdateRate = 1;
    bool shadowRendering = false;
    // Whether the last culling test found the element outside the camera frustum.
    bool isCulled = false;
    // The flags as loaded; Reset restores them.
    int startStatusFlags = DEFAULT_STATUS_FLAGS;
    int statusFlags = DEFAULT_STATUS_FLAGS;
    int shadowMapResolution = DEFAULT_SHADOW_RESOLUTION;

protected:
    // Moves one bit of the start flags through the serializer as a bool.
    void SerializeFlag(unsigned int flag, Serializer* serializer, const char* key);

private:
    // Registers or unregisters the element with the shadow manager as its start flags say.
    void ApplyShadowRegistration();
};

constexpr GameElement::StatusFlag operator|(GameElement::StatusFlag a, GameElement::StatusFlag b) {
    return static_cast<GameElement::StatusFlag>(static_cast<unsigned int>(a) | static_cast<unsigned int>(b));
}
