#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

class Texture;

// Sparkles on the snow ahead of a moving rider: each time the rider has moved a little, one
// small quad is laid onto the terrain somewhere ahead and to the side, fading in. A fixed ring
// of them is reused, oldest first. They glitter brightest where the camera looks straight down
// onto the slope, and each twinkles by a small random change of alpha every frame.
class GlitterFx : public Object {
public:
    static constexpr int MAX_PARTICLES = 50;
    // Sparkles float this far above the terrain so that they do not fight with it for depth.
    static constexpr float TERRAIN_LIFT = 0.01f;

    struct GlitterParticle {
        Vector3 position;
        Vector3 vertices[4];
        float alpha = 1.0f;
    };

    GlitterFx() = default;
    ~GlitterFx() override;
    GlitterFx(const GlitterFx&) = delete;
    GlitterFx& operator=(const GlitterFx&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void UpdateParams(const Vector3& origin, const Vector3& spawnDirection);
    void Update(float deltaTime);
    void SpawnParticle();
    void Render();

    Texture* glitterTexture = nullptr;  // one reference held
    String glitterTextureFile = "<CP>\\Misc\\<TP>\\Snowsparks.tga";
    float leftRightDeviation = 7.0f;
    float frontDistance = 6.0f;
    float spawnDistance = 0.05f;
    float particleSize = 3.0f;
    float brightnessMultiplier = 1.2f;
    Vector3 origin;
    Vector3 lastOrigin;
    Vector3 direction;
    float currentAlpha = 1.0f;
    float fadeSpeed = 4.0f;
    float alphaJitter = 0.01f;
    float additionalAlpha = 1.0f;
    GlitterParticle particlesBuffer[MAX_PARTICLES];
    int particleCount = 0;
    int nextParticleIndex = 0;

private:
    void ReleaseTexture();
    void UpdateViewAlpha();
};
