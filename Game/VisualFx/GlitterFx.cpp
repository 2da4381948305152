/*
 * Keeps a ring of up to 50 sparkle quads that the owner moves with UpdateParams and advances with
 * Update, which spawns, fades and rates visibility. Render then draws all live sparkles in one
 * immediate-mode batch in world space. Each spawn projects the four corners of a quad onto the
 * terrain ahead of origin. Overall brightness combines a view-dependent alpha, additionalAlpha and
 * each particle's fade-in. Serialize reads the tuning values and reloads the texture, whose single
 * reference the object releases on destruction.
 */
#include "Game/VisualFx/GlitterFx.h"

#include "Console/gx/GXDraw.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Library/GameElements/ElementHooks.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Math.h"
#include "Library/ParticleSystem/UniformDraw.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

namespace {

using RS = RenderStates;

// Nothing is drawn below this overall alpha.
constexpr float MIN_VISIBLE_ALPHA = 0.01f;

// The terrain point under a corner, lifted; the corner itself where there is no terrain.
Vector3 OnTerrain(const Vector3& point) {
    Vector3 ground;
    Vector3 normal;
    ElementHooks::Instance()->Terrain(point, ground, normal);
    // The lift is added after the lookup, so every corner sits the same small height above the
    // surface it lands on.
    ground.y += GlitterFx::TERRAIN_LIFT;
    return ground;
}

}  // namespace

GlitterFx::~GlitterFx() {
    ReleaseTexture();
}

void GlitterFx::ReleaseTexture() {
    if (glitterTexture != nullptr) {
        glitterTexture->RemoveReference();
        // Cleared so that a second release, from Serialize and then from the destructor, does
        // nothing.
        glitterTexture = nullptr;
    }
}

void GlitterFx::UpdateParams(const Vector3& newOrigin, const Vector3& spawnDirection) {
    origin = newOrigin;
    direction = spawnDirection;
}

void GlitterFx::Update(float deltaTime) {
    // At most one sparkle spawns per update, however far origin has moved; lastOrigin moves only
    // on a spawn, so small steps add up: three frames of 0.02 spawn on the third (0.06 > 0.05).
    if ((origin - lastOrigin).Length() > spawnDistance) {
        SpawnParticle();
        lastOrigin = origin;
    }
    UpdateViewAlpha();
    for (int i = 0; i < particleCount; ++i) {
        GlitterParticle& particle = particlesBuffer[i];
        // Every particle fades in at fadeSpeed per second and then stays at 1: with a fadeSpeed of
        // 4, a new sparkle is fully visible after 0.25 s.
        particle.alpha = Math::Clamp(particle.alpha + deltaTime * fadeSpeed, 0.0f, 1.0f);
    }
}

void GlitterFx::UpdateViewAlpha() {
    const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0);
    Vector3 ground;
    Vector3 normal;
    // With no camera, or no terrain under origin, currentAlpha keeps its last value.
    if (camera == nullptr || !ElementHooks::Instance()->Terrain(origin, ground, normal)) {
        return;
    }
    const Vector3 view = camera->viewMatrix.GetDir();
    const float facing = Math::Clamp(view.DotProduct(normal), -1.0f, 1.0f);
    // Brightness follows how squarely the view direction meets the terrain normal, from either
    // side: a |facing| of 0.5 gives 0.6 with the multiplier at 1.2, and any |facing| from about
    // 0.83 up gives 1.
    currentAlpha = Math::Clamp(brightnessMultiplier * std::fabs(facing), 0.0f, 1.0f);
}

void GlitterFx::SpawnParticle() {
    // side is perpendicular to both direction and the world up axis, so it serves as the
    // left-right axis for placement.
    const Vector3 side = direction.CrossProduct(Vector3::Y_AXIS);
    const float across = UniformDraw::Signed();
    const float ahead = UniformDraw::Signed();
    // The centre lies frontDistance plus a random amount along direction, and a random fraction of
    // leftRightDeviation to either side.
    const Vector3 position = origin + direction * (frontDistance + ahead) + side * (across * leftRightDeviation);
    // The index wraps before writing, so once 50 sparkles exist, each spawn overwrites the oldest
    // slot.
    if (nextParticleIndex >= MAX_PARTICLES) {
        nextParticleIndex = 0;
    }
    GlitterParticle& particle = particlesBuffer[nextParticleIndex];
    const Vector3 front = direction * particleSize;
    const Vector3 right = side * particleSize;
    particle.position = position;
    // The corners go around the quad in the same order as CORNER_UVS, and each is projected
    // separately so the quad follows the slope.
    particle.vertices[0] = OnTerrain(position + front + right);
    particle.vertices[1] = OnTerrain(position - front + right);
    particle.vertices[2] = OnTerrain(position - front - right);
    particle.vertices[3] = OnTerrain(position + front - right);
    // Starts invisible; Update fades it in.
    particle.alpha = 0.0f;
    if (particleCount < MAX_PARTICLES) {
        ++particleCount;
    }
    ++nextParticleIndex;
}

void GlitterFx::Render() {
    // Skips every state change when nothing could show.
    if (additionalAlpha < MIN_VISIBLE_ALPHA || particleCount == 0) {
        return;
    }
    RenderStatesBuffer states;
    states.Set(RS::TEXTURE, glitterTexture, 0);
    states.Set(RS::ZWRITE, 0);
    states.Set(RS::ZTEST, 1);
    states.Set(RS::CULLING, 0);
    states.Set(RS::ALPHA_BLENDING, 1);
    states.Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA));
    states.Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA));
    // Vertex colour times texture, colour and alpha alike; nothing after.
    ShaderStates::Both(&states, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
    CombinerStage::Off(&states, 1);
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    // The corners are stored in world space, so the world matrix is identity for this draw and is
    // restored afterwards.
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    // The states must reach the device before the immediate-mode vertices are sent.
    graphics->FlushRenderStates();
    static constexpr float CORNER_UVS[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
    // Four vertices per quad, one quad per live particle.
    RenderImmediate::Begin(PRIMITIVETYPE_QUADS, 4u * static_cast<unsigned int>(particleCount),
                           static_cast<unsigned int>(particleCount));
    for (int i = 0; i < particleCount; ++i) {
        const GlitterParticle& particle = particlesBuffer[i];
        const float alpha =
            Math::Clamp(currentAlpha * additionalAlpha * particle.alpha + alphaJitter * UniformDraw::Signed(), 0.0f, 1.0f);
        const u8 a = static_cast<u8>(255.0f * alpha);
        for (int corner = 0; corner < 4; ++corner) {
            const Vector3& p = particle.vertices[corner];
            GXPosition3f32(p.x, p.y, p.z);
            // The colour stays white; only alpha carries the fade, which stage 0 multiplies with
            // the texture.
            GXColor4u8(255, 255, 255, a);
            GXTexCoord2f32(CORNER_UVS[corner][0], CORNER_UVS[corner][1]);
        }
    }
    RenderImmediate::End();
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    states.Reset();
}

void GlitterFx::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("GlitterFx", name);
    serializer->Hint("filename", "");
    serializer->Update("Glitter Texture", glitterTextureFile);
    serializer->Update("LeftRight Extent", &leftRightDeviation);
    serializer->Update("Front Distance", &frontDistance);
    serializer->Update("SpawnInterval", &spawnDistance);
    serializer->Update("ParticleSize", &particleSize);
    serializer->Update("FadeSpeed", &fadeSpeed);
    serializer->Update("Alpha Jitter", &alphaJitter);
    serializer->Update("BrightnessMulti", &brightnessMultiplier);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        ReleaseTexture();
        // On reading, the old texture's reference is dropped before the newly named file is
        // loaded, so the old reference is not kept.
        glitterTexture = TextureManager::Instance()->Load(glitterTextureFile.c_str(), 1, true, true);
    }
}
