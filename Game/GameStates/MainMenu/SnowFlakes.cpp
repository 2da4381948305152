/*
 * Keeps a fixed pool of snow flakes over the full screen. Update adds a flake to a free slot each
 * time emissionTimer passes emissionRate, ages the living flakes and sets their fade. Render draws
 * each living flake as a textured quad. Serialize reads the tuning values and the texture file
 * name, and on reading replaces the texture; nothing is drawn until a texture is loaded. While a
 * flake fades in, it is also offset by spawnOffsetY in y, scaled by spawnScaleFactor and turned by
 * spawnRotation, all eased by the same curve.
 */
#include "Game/GameStates/MainMenu/SnowFlakes.h"

#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"

#include <cmath>

namespace {

// Each axis is scaled by its own Random::Unit within Align2d's full-screen rect.
Vector2 RandomScreenPosition() {
    const FRect& screen = Align2d::fullscreenRect;
    const float x = screen.x + screen.width * Random::Unit();
    const float y = screen.y + screen.height * Random::Unit();
    return Vector2(x, y);
}

} // namespace

SnowFlakes::SnowFlakes() {
    for (Flake& flake : flakes) {
        flake.position = RandomScreenPosition();
    }
}

SnowFlakes::~SnowFlakes() {
    ReleaseTexture();
}

void SnowFlakes::ReleaseTexture() {
    if (flakeTexture != nullptr) {
        // The field is cleared before the reference is dropped, so it never points at a released
        // texture.
        Texture* const released = flakeTexture;
        flakeTexture = nullptr;
        released->RemoveReference();
    }
}

void SnowFlakes::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("SnowFlakes", name);
    serializer->Hint("filename", "");
    serializer->Update("FlakeTexture", flakeTextureFile);
    serializer->Update("MinFlakeSize", &minFlakeSize);
    serializer->Update("MaxFlakeSize", &maxFlakeSize);
    serializer->Update("FadeInTime", &fadeInTime);
    serializer->Update("FadeOutTime", &fadeOutTime);
    serializer->Update("EmissionRate", &emissionRate);
    serializer->Update("LifeTime", &lifeTime);
    serializer->Update("SpawnOffsetY", &spawnOffsetY);
    serializer->Update("SpawnScaleFactor", &spawnScaleFactor);
    serializer->Update("SpawnRotation", &spawnRotationAmount);
    serializer->SectionEnd();
    // Only reading swaps the texture. The old one is released first, so reading again does not
    // keep two.
    if (serializer->IsReading()) {
        ReleaseTexture();
        flakeTexture = TextureManager::Instance()->Load(flakeTextureFile.c_str(), 1, true, true);
    }
}

float SnowFlakes::Ease(float t) {
    // The smoothstep curve 3t² - 2t³: t = 0 gives 0, t = 0.5 gives 0.5, t = 1 gives 1.
    return (3.0f - 2.0f * t) * t * t;
}

int SnowFlakes::CountAlive() const {
    int alive = 0;
    for (const Flake& flake : flakes) {
        alive += flake.isAlive ? 1 : 0;
    }
    return alive;
}

// The first dead slot is reused. When every slot is alive, the new flake is dropped.
void SnowFlakes::SpawnFlake() {
    for (Flake& flake : flakes) {
        if (!flake.isAlive) {
            flake.isAlive = true;
            flake.alpha = 0.0f;
            flake.lifeTimer = 0.0f;
            flake.size = minFlakeSize + (maxFlakeSize - minFlakeSize) * Random::Unit();
            flake.position = RandomScreenPosition();
            return;
        }
    }
}

void SnowFlakes::Update(float deltaTime) {
    emissionTimer += deltaTime;
    // The timer is reset to 0 rather than reduced, so at most one flake appears per update and the
    // overshoot is lost.
    if (emissionTimer > emissionRate) {
        SpawnFlake();
        emissionTimer = 0.0f;
    }
    for (Flake& flake : flakes) {
        if (!flake.isAlive) {
            continue;
        }
        // A fade-in of no length from a file is no fade: the flake is there at once.
        flake.alpha = fadeInTime > 0.0f ? Math::Clamp(flake.lifeTimer / fadeInTime, 0.0f, 1.0f) : 1.0f;
        flake.lifeTimer += deltaTime;
        // Example: with lifeTime 5 and fadeOutTime 1, a flake aged 4.5 gets alpha 0.5, and one
        // aged past 5 dies.
        if (flake.lifeTimer > lifeTime) {
            flake.isAlive = false;
        } else if (flake.lifeTimer + fadeOutTime > lifeTime) {
            // fadeOutTime is above 0 here: the flake still lives.
            flake.alpha = Math::Clamp((lifeTime - flake.lifeTimer) / fadeOutTime, 0.0f, 1.0f);
        }
    }
}

void SnowFlakes::RenderFlake(const Flake& flake) const {
    // e eases from 1 towards 0 over the last unit of time of the fade-in. Example: fadeInTime 1
    // and age 0.25 give t = 0.75 and e = 0.84375.
    const float e = Ease(Math::Clamp(fadeInTime - flake.lifeTimer, 0.0f, 1.0f));
    const Vector2 centre(flake.position.x, flake.position.y - e * spawnOffsetY);
    // At e = 1 the quad is size times spawnScaleFactor, and at e = 0 it is plain size. Example:
    // size 16, factor 2 and e = 0.5 give half = 12.
    const float half = flake.size * (1.0f + e * (spawnScaleFactor - 1.0f)) * 0.5f;
    const float angle = e * spawnRotationAmount;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Clockwise from the top left, turned about the centre.
    const Vector2 offsets[4] = {Vector2(-half, -half), Vector2(half, -half), Vector2(half, half), Vector2(-half, half)};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2& d = offsets[i];
        // Each corner offset is rotated by the angle with the usual 2D rotation, then moved to the
        // centre.
        corners[i] = Vector2(centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c);
    }
    // During the fade-in alpha is 1 - e (0.15625 in the example above); after it, the alpha set by
    // Update applies.
    const float alpha = flake.lifeTimer < fadeInTime ? 1.0f - e : flake.alpha;
    const Color colour(1.0f, 1.0f, 1.0f, alpha);
    const Color colours[4] = {colour, colour, colour, colour};
    Vector2 uvs[4] = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f)};
    Render2d::Instance()->RenderQuad(corners, flakeTexture, colours, uvs, true, nullptr);
}

void SnowFlakes::Render() {
    // Without a loaded texture, nothing is drawn.
    if (flakeTexture == nullptr) {
        return;
    }
    Render2d* const render = Render2d::Instance();
    // All living flakes are drawn between one Begin and one End.
    render->Begin(true, true);
    for (const Flake& flake : flakes) {
        if (flake.isAlive) {
            RenderFlake(flake);
        }
    }
    render->End();
}
