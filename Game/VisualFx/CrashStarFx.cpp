/*
 * Runs the crash-star effect. Serialize reads the look and the emitters, then rebuilds the effect
 * through Destroy and Create: Create loads the texture, builds the life colour table from the life
 * emitter's maximum and allocates the stars. FollowCrash switches the effect on and off with the
 * crash state and restarts every star when a new crash begins. Update ages the stars and moves
 * them on a circle round pivotPoint. Render counts the live stars, sets the blend and depth
 * states, and has RenderStars send one camera-facing quad per live star under a depth-biased
 * projection. The emitters must hold their settings before Create, since the colour table and
 * ResetParticles read them.
 */
#include "Game/VisualFx/CrashStarFx.h"

#include "Console/gx/GXDraw.h"
#include "Game/VisualFx/DepthBiasPass.h"
#include "Library/Debug/Debug.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Math.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitter.h"
#include "Library/ParticleSystem/LifeColorTable.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

namespace {

using RS = RenderStates;

// What a settings file leaves out of the colours and the fade factors.
constexpr float DEFAULT_FADE_FACTOR = 0.1f;
const Color DEFAULT_COLORS[CrashStarFx::COLOR_COUNT] = {Color::WHITE, Color(0.0f, 0.0f, 0.0f, 1.0f),
                                                        Color(0.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f)};

}  // namespace

CrashStarFx::CrashStarFx() = default;

CrashStarFx::~CrashStarFx() {
    Destroy();
}

// Drops the one reference held and clears the pointer, so a second call (for example, from
// Destroy) does nothing.
void CrashStarFx::ReleaseTexture() {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

void CrashStarFx::Create(const String& textureName, const Color* colors, float fadeInTimeFactor,
                         float fadeOutTimeFactor) {
    if (!textureName.IsEmpty()) {
        // Releasing first keeps the effect at one reference when Create runs again; an empty name
        // keeps whatever texture is already held.
        ReleaseTexture();
        texture = TextureManager::Instance()->Load(textureName.c_str(), 1, true, true);
    }
    CreateColorTable(colors, fadeInTimeFactor, fadeOutTimeFactor);
    // The cap rewrites numParticles itself; with a count of zero or less no stars are allocated,
    // and Update returns early.
    if (numParticles > MAX_STARS) {
        Warning("CrashStarFx: %d stars asked for, %d drawn", numParticles, MAX_STARS);
        numParticles = MAX_STARS;
    }
    if (numParticles > 0) {
        // allocatedStars, not numParticles, bounds every loop over the array, since numParticles
        // is a public field that settings can change later.
        particles = std::make_unique<Star[]>(static_cast<std::size_t>(numParticles));
        allocatedStars = numParticles;
        ResetParticles();
    }
}

void CrashStarFx::Destroy() {
    colorTab.reset();
    numColorTabEntries = 0;
    ReleaseTexture();
    particles.reset();
    allocatedStars = 0;
}

void CrashStarFx::CreateColorTable(const Color* colors, float fadeInTimeFactor, float fadeOutTimeFactor) {
    numColorTabEntries =
        LifeColorTable::Build(lifeTimeEmitter->GetMaxValue(), colors, fadeInTimeFactor, fadeOutTimeFactor, colorTab);
}

// Only the first call of a crash resets the stars: while crashing stays true and the effect is on,
// later calls change nothing, so the bias taken at the crash's start stays. Ending the crash only
// hides the stars; their timers are kept.
void CrashStarFx::FollowCrash(bool crashing, float bias) {
    if (!crashing) {
        isEnabled = false;
    } else if (!isEnabled) {
        ResetParticles();
        isEnabled = true;
        depthBias = bias;
    }
}

void CrashStarFx::ResetParticles() {
    systemTimer = 0.0f;
    for (int i = 0; i < allocatedStars; ++i) {
        Star& star = particles[static_cast<std::size_t>(i)];
        // Negative lives from the emitter are held at zero; such a star starts with timer 0,
        // counts as dead, and gets an inverseLifeTime of 0 rather than a division by zero.
        const float life = std::fmax(lifeTimeEmitter->Create(), 0.0f);
        star.position = Vector3::ZERO;
        star.size = sizeEmitter->Create();
        star.frequency = frequencyEmitter->Create();
        star.lifeTime = life;
        // The timer counts down from the full life; RenderStars reads timer times inverseLifeTime
        // as the share of life left.
        star.timer = life;
        star.inverseLifeTime = life > 0.0f ? 1.0f / life : 0.0f;
    }
}

int CrashStarFx::AliveCount() const {
    int alive = 0;
    for (int i = 0; i < allocatedStars; ++i) {
        if (particles[static_cast<std::size_t>(i)].timer > 0.0f) {
            ++alive;
        }
    }
    return alive;
}

void CrashStarFx::Update(float deltaTime) {
    if (!isEnabled || particles == nullptr || numParticles <= 0) {
        return;
    }
    // One shared clock drives both the turn of the circle and every star's bob, so the stars keep
    // their spacing.
    systemTimer += deltaTime;
    // Example: numParticles 8 gives a step of pi/4, so star 2 stands at phase pi/2, a quarter turn
    // ahead of star 0, and bobs a quarter period out of step with it.
    const float step = Math::DOUBLE_PI / static_cast<float>(numParticles);
    for (int i = 0; i < allocatedStars; ++i) {
        Star& star = particles[static_cast<std::size_t>(i)];
        // Dead stars keep their last position and are skipped by AliveCount and RenderStars.
        if (star.timer <= 0.0f) {
            continue;
        }
        star.timer -= deltaTime;
        const float phase = step * static_cast<float>(i);
        const float angle = systemTimer * rotationSpeed + phase;
        // x and z trace a circle of the given radius round the pivot, turning rotationSpeed
        // radians per unit of deltaTime. y swings yScaling either side of the pivot height plus
        // yOffset, at the star's own frequency.
        star.position = Vector3(pivotPoint.x + radius * std::sin(angle),
                                pivotPoint.y + yOffset + yScaling * std::sin(systemTimer * star.frequency + phase),
                                pivotPoint.z + radius * std::cos(angle));
    }
}

void CrashStarFx::Render() {
    if (!isEnabled || texture == nullptr || particles == nullptr) {
        return;
    }
    // The batch is sized before it starts: Begin is told four vertices per live star. RenderStars
    // must therefore find the same live stars, which holds because nothing changes the timers
    // between the two calls.
    const int alive = AliveCount();
    if (alive == 0) {
        return;
    }
    // The pass pushes the biased projection and an identity world, since star positions are
    // already in world space. It pops them when it leaves scope, after End.
    const DepthBiasPass pass(depthBias);
    RenderStatesBuffer states;
    states.Set(RS::TEXTURE, texture, 0);
    states.Set(RS::ZWRITE, zWrite ? 1 : 0);
    states.Set(RS::ZTEST, zTest ? 1 : 0);
    states.Set(RS::CULLING, 0);
    states.Set(RS::ALPHA_BLENDING, 1);
    states.Set(RS::SOURCE_BLEND, int(blendSrc));
    states.Set(RS::DESTINATION_BLEND, int(blendDest));
    // Vertex colour times texture, colour and alpha alike; nothing after.
    ShaderStates::Both(&states, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
    CombinerStage::Off(&states, 1);
    // The states are flushed before the immediate batch starts, so that the draw uses them.
    GraphicsManager::Instance()->FlushRenderStates();
    RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
    RenderImmediate::Begin(PRIMITIVETYPE_QUADS, 4u * static_cast<unsigned int>(alive),
                           static_cast<unsigned int>(alive));
    RenderStars();
    RenderImmediate::End();
    states.Reset();
}

void CrashStarFx::RenderStars() const {
    // The stars face the camera: its right and up axes from the view in force.
    const Matrix4 cameraWorld = GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_VIEW).Inverse();
    const Vector3 right = cameraWorld.GetRight();
    const Vector3 up = cameraWorld.GetUp();
    const unsigned int lastEntry = numColorTabEntries - 1;
    for (int i = 0; i < allocatedStars; ++i) {
        const Star& star = particles[static_cast<std::size_t>(i)];
        if (star.timer <= 0.0f) {
            continue;
        }
        // The entry follows the share of life left. A timer of 0.5 in a life of 2, with lastEntry
        // 63, gives 0.5 x 0.5 x 63 = 15.75, truncated to 15. A newborn star reads the last entry,
        // and the table is walked back towards 0 as the star dies.
        unsigned int entry = static_cast<unsigned int>(star.timer * star.inverseLifeTime * static_cast<float>(lastEntry));
        entry = entry > lastEntry ? lastEntry : entry;
        const unsigned int rgba = colorTab[entry];
        // Each table entry packs red in the top byte, then green and blue, with alpha in the
        // lowest byte.
        const u8 r = static_cast<u8>(rgba >> 24);
        const u8 g = static_cast<u8>(rgba >> 16);
        const u8 b = static_cast<u8>(rgba >> 8);
        const u8 a = static_cast<u8>(rgba);
        const Vector3 across = right * star.size;
        const Vector3 upward = up * star.size;
        // The quad stands on its corner.
        const Vector3 corners[4] = {star.position + across, star.position + upward, star.position - across,
                                    star.position - upward};
        static constexpr float UVS[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        for (int c = 0; c < 4; ++c) {
            // Position, colour and texture coordinate go in this order for each vertex, matching
            // the vertex format set in Render.
            GXPosition3f32(corners[c].x, corners[c].y, corners[c].z);
            GXColor4u8(r, g, b, a);
            GXTexCoord2f32(UVS[c][0], UVS[c][1]);
        }
    }
}

void CrashStarFx::Serialize(Serializer* serializer, const char* name) {
    // The texture, the fades and the colours only feed Create: they are not kept.
    String textureName;
    // When reading, these defaults stand in for entries missing from the file. When writing, these
    // values are written, not the ones the effect was made with.
    float fadeIn = DEFAULT_FADE_FACTOR;
    float fadeOut = DEFAULT_FADE_FACTOR;
    Color colors[COLOR_COUNT] = {DEFAULT_COLORS[0], DEFAULT_COLORS[1], DEFAULT_COLORS[2], DEFAULT_COLORS[3]};
    // Blend modes pass through integer codes both ways; codes that were read are turned back into
    // modes only after the sections close.
    int srcCode = FastParticleSystem::CodeFromBlend(blendSrc);
    int destCode = FastParticleSystem::CodeFromBlend(blendDest);
    serializer->Section("CrashStarFx", name);
    serializer->Update("Texture", textureName);
    serializer->Update("NumParticles", &numParticles);
    serializer->Update("Radius", &radius);
    serializer->Update("yOffset", &yOffset);
    serializer->Update("RotationSpeed", &rotationSpeed);
    serializer->Update("yScaling", &yScaling);
    serializer->Update("Z Write", &zWrite);
    serializer->Update("Z Test", &zTest);
    serializer->Update("Blend Src", &srcCode);
    serializer->Update("Blend Dest", &destCode);
    serializer->Update("FadeInTimeFactor", &fadeIn);
    serializer->Update("FadeOutTimeFactor", &fadeOut);
    serializer->Update("Color 1", &colors[0]);
    serializer->Update("Color 2", &colors[1]);
    serializer->Update("Color 3", &colors[2]);
    serializer->Update("Color 4", &colors[3]);
    serializer->Section("Emitters", name);
    serializer->Update("LifeTime", &lifeTimeEmitter);
    serializer->Update("Size", &sizeEmitter);
    serializer->Update("yFrequency", &frequencyEmitter);
    serializer->SectionEnd();
    serializer->SectionEnd();
    // On reading, the effect is rebuilt from scratch with the new settings while
    // ALLOCGROUP_PARTICLES is active. An empty texture name leaves the effect with no texture
    // after Destroy, and Render then draws nothing.
    if (serializer->IsReading()) {
        blendSrc = FastParticleSystem::BlendFromCode(srcCode);
        blendDest = FastParticleSystem::BlendFromCode(destCode);
        Destroy();
        BeginAllocGroup(ALLOCGROUP_PARTICLES);
        Create(textureName, colors, fadeIn, fadeOut);
        EndAllocGroup();
    }
}
