#pragma once
#include "Game/GameElements/HeldTexture.h"
#include "Game/GameElements/ISphereIntersection.h"
#include "Game/GameElements/Prop.h"
#include "Library/Math/Vector2.h"

// A prop the riders run into (a tree, a post, a hay bale): an upright collision cylinder
// around its origin, a bounce factor, and a blob shadow laid on the ground under it when its
// settings are read.
class Obstacle : public Prop, public ISphereIntersection {
public:
    static constexpr const char* CLASS_NAME = "Obstacle";
    static constexpr int SHADOW_CORNERS = 4;

    Obstacle();
    ~Obstacle() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    bool GetSphereIntersection(const Sphere& sphere, std::vector<IntersectionInfo>& infos) const override;
    float GetBounceFactor() const override { return bounceFactor; }

    // Loads the shadow texture and lays the quad on the ground under the obstacle; without
    // ground there is no shadow.
    void PlaceShadow();
    void RenderShadow();

    bool isBouncyObstacle = true;
    float height = 1.0f;
    float radius = 0.5f;
    float bounceFactor = 1.0f;
    bool showBlobShadow = true;
    String blobShadowTexture = "<CP>\\Props\\Textures\\blobShadow.tga";
    HeldTexture blobShadow;
    Vector2 shadowSize{1.7f, 1.7f};
    Vector3 quad[SHADOW_CORNERS];
    float shadowDepthBias = 0.01f;
};
