#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/String.h"

class Texture;

// Snow flakes for the menus: sprites that appear at random places on the screen, settle in
// with a short drop, shrink and turn while fading in, stay a while and fade out. A fixed pool,
// reused in order; nothing is allocated per frame.
class SnowFlakes : public Object {
public:
    static constexpr int MAX_FLAKES = 100;

    struct Flake {
        Vector2 position;  // centre, screen units
        float size = 0.0f;
        bool isAlive = false;
        float alpha = 0.0f;
        float lifeTimer = 0.0f;
    };

    SnowFlakes();
    ~SnowFlakes() override;
    SnowFlakes(const SnowFlakes&) = delete;
    SnowFlakes& operator=(const SnowFlakes&) = delete;

    // Reading loads the texture named anew.
    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime);
    // Nothing without a texture.
    void Render();
    // Smoothstep: (3 − 2t) t².
    static float Ease(float t);
    // Living flakes.
    int CountAlive() const;

    Texture* flakeTexture = nullptr;  // one reference held
    String flakeTextureFile = "<CP>\\Misc\\<TP>\\menuFlake.tga";
    float emissionRate = 0.02f;
    float emissionTimer = 0.0f;
    float lifeTime = 3.0f;
    float fadeInTime = 0.75f;
    float fadeOutTime = 1.0f;
    float minFlakeSize = 10.0f;
    float maxFlakeSize = 25.0f;
    float spawnOffsetY = 60.0f;
    float spawnScaleFactor = 1.5f;
    float spawnRotationAmount = 1.4f;
    Flake flakes[MAX_FLAKES];

private:
    // Brings the first dead flake to life somewhere on the screen; none when all live.
    void SpawnFlake();
    void ReleaseTexture();
    void RenderFlake(const Flake& flake) const;
};
