/*
 * Draws the tracks a rider leaves in the snow and drives the snow spray at its sides. The owner
 * sets each track's live edge with UpdateTrailData and the rider's motion with UpdateParticleData.
 * Update then pushes one point per track into its ring, moves the shared texture scroll and steers
 * the spray systems. Render draws the active rings inside one depth-bias pass. The textures and
 * the four spray systems are made together per trail type and freed together. Reading settings
 * through Serialize resizes the rings and holds the spray rates to their limits.
 */
#include "Game/VisualFx/TrailFx.h"

#include "Console/gx/GXDraw.h"
#include "Game/VisualFx/DepthBiasPass.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/ParticleSystem/BoxEmitter.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/String.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using RS = RenderStates;

// Slot 1 is set only for the ski type. It holds the merged track's texture, which ring 2 uses when
// the trail is merged; a null name leaves its texture null.
struct TextureNames {
    const char* normal[2];
    const char* bright[2];
};

// By trail type: every track, then the merged ski track.
constexpr TextureNames TEXTURES[TrailFx::TRAILTYPE_COUNT] = {
    {{"<CP>/Misc/<TP>/trailSled.tga", nullptr}, {"<CP>/Misc/<TP>/trailSledBright.tga", nullptr}},
    {{"<CP>/Misc/<TP>/trail_tubeRacer.tga", nullptr}, {"<CP>/Misc/<TP>/trail_tubeRacerBright.tga", nullptr}},
    {{"<CP>/Misc/<TP>/trailSled.tga", nullptr}, {"<CP>/Misc/<TP>/trailSledBright.tga", nullptr}},
    {{"<CP>/Misc/<TP>/trailBoard.tga", "<CP>/Misc/<TP>/trailSkiMerged.tga"},
     {"<CP>/Misc/<TP>/trailBoardBright.tga", "<CP>/Misc/<TP>/trailSkiBrightMerged.tga"}},
    {{"<CP>/Misc/<TP>/trailBoard.tga", nullptr}, {"<CP>/Misc/<TP>/trailBoardBright.tga", nullptr}},
};

// The order follows the Pose enum, so index 0 is POSE_FIRST. Each name is also the settings
// section of that pose.
const char* const LEFT_POSES[TrailFx::POSE_COUNT] = {"LeftRight", "LeftStraight", "LeftCurve"};
const char* const RIGHT_POSES[TrailFx::POSE_COUNT] = {"RightLeft", "RightStraight", "RightCurve"};

// A null name returns null without asking the manager, so the empty slots of TEXTURES cost
// nothing.
Texture* LoadTexture(const char* name) {
    return name != nullptr ? TextureManager::Instance()->Load(name, 1, true, true) : nullptr;
}

// The pointer is taken by reference and cleared, so releasing a slot twice removes only one
// reference.
void Release(Texture*& texture) {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

// Greys beyond 0..1 do not fit the colour bytes: they are held to them.
u8 GreyByte(float grey) {
    const float held = grey < 0.0f ? 0.0f : (grey > 1.0f ? 1.0f : grey);
    // The value is truncated, not rounded: a grey of 0.5 gives 127.5, which becomes 127.
    return static_cast<u8>(255.0f * held);
}

// Emits one vertex in the Vertex3f_ColorRGBA8_TexCoord2f format, so position, colour and texture
// coordinate must come in this order. The grey goes into alpha as well.
void Vertex(const Vector3& position, u8 grey, float u, float v) {
    GXPosition3f32(position.x, position.y, position.z);
    GXColor4u8(grey, grey, grey, grey);
    GXTexCoord2f32(u, v);
}

// Drops the vertical part, so slopes and jumps do not change how sideways the rider moves.
Vector3 Flattened(const Vector3& v) {
    Vector3 flat(v.x, 0.0f, v.z);
    flat.Normalize();
    return flat;
}

float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace

// The file key "TrailTileCount" fills trailSegmentCount. The count is only checked when
// AllocateRings runs after a read.
void TrailFx::TrailSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("TrailFx", name);
    serializer->Update("BaseAlpha", &baseAlpha);
    serializer->Update("DepthBias", &depthBias);
    serializer->Update("TrailTileCount", &trailSegmentCount);
    serializer->Update("UvScaling", &uvScaling);
    serializer->Update("Size", &size);
    serializer->Update("Offset", &offset);
    serializer->SectionEnd();
}

// The rings start at the default count of ten, and the empty source marks that no file was read.
TrailFx::TrailFx(TrailType type, bool useSecondaryBuffer_) : trailType(type), useSecondaryBuffer(useSecondaryBuffer_) {
    AllocateRings("");
    LoadTrailTextures();
}

TrailFx::~TrailFx() {
    DestroyTrailTextures();
}

void TrailFx::AllocateRings(const char* source) {
    // A count below two would divide by zero when the ring wraps, or never draw; one beyond the
    // largest would ask for more memory than there is.
    if (trailSettings.trailSegmentCount < MIN_SEGMENT_COUNT) {
        Warning("TrailFx of <%s>: a trail tile count of %d is raised to %d\n", source,
                trailSettings.trailSegmentCount, MIN_SEGMENT_COUNT);
        trailSettings.trailSegmentCount = MIN_SEGMENT_COUNT;
    }
    if (trailSettings.trailSegmentCount > MAX_SEGMENT_COUNT) {
        Warning("TrailFx of <%s>: a trail tile count of %d is held to %d\n", source,
                trailSettings.trailSegmentCount, MAX_SEGMENT_COUNT);
        trailSettings.trailSegmentCount = MAX_SEGMENT_COUNT;
    }
    // Every ring is emptied and freed, including the ones not in use. Only the first RingsInUse
    // rings, one or all three, get storage of the checked size.
    for (int r = 0; r < RING_COUNT; ++r) {
        TrailRingBuffer& ring = ringBuffers[r];
        ring.endIndex = 0;
        ring.itemCount = 0;
        ring.buffer.reset();
        ring.size = 0;
        if (r < RingsInUse()) {
            ring.size = static_cast<unsigned int>(trailSettings.trailSegmentCount);
            ring.buffer = std::make_unique<TrailVertex[]>(ring.size);
        }
    }
}

void TrailFx::LoadTrailTextures() {
    // A trail type out of range falls back to the sled entry instead of reading past the table.
    const TextureNames& names = TEXTURES[trailType >= 0 && trailType < TRAILTYPE_COUNT ? trailType : 0];
    for (int i = 0; i < 2; ++i) {
        trailTexture[i] = LoadTexture(names.normal[i]);
        trailTextureBright[i] = LoadTexture(names.bright[i]);
    }
    // Each call makes new, unconfigured systems. Anything read into the old ones by Serialize is
    // lost.
    for (int i = 0; i < SPRAY_COUNT; ++i) {
        leftParticleSystem[i] = new FastParticleSystem();
        leftParticleSystem[i]->parent = this;
        rightParticleSystem[i] = new FastParticleSystem();
        rightParticleSystem[i]->parent = this;
    }
}

// The pointers are nulled after each delete, so calling this twice deletes nothing twice.
void TrailFx::DestroyTrailTextures() {
    for (int i = 0; i < 2; ++i) {
        Release(trailTexture[i]);
        Release(trailTextureBright[i]);
    }
    for (int i = 0; i < SPRAY_COUNT; ++i) {
        delete leftParticleSystem[i];
        leftParticleSystem[i] = nullptr;
        delete rightParticleSystem[i];
        rightParticleSystem[i] = nullptr;
    }
}

void TrailFx::SetTrailSettings(const TrailSettings& settings) {
    trailSettings = settings;
    AllocateRings("");
}

void TrailFx::SetTrailType(TrailType type) {
    trailType = type;
    DestroyTrailTextures();
    LoadTrailTextures();
}

// Empties the rings but keeps their storage. The next Update writes its point at index 0 with u 0.
// The spray systems are cleared and then updated with zero time.
void TrailFx::Reset() {
    for (TrailRingBuffer& ring : ringBuffers) {
        ring.endIndex = 0;
        ring.itemCount = 0;
    }
    for (int i = 0; i < SPRAY_COUNT; ++i) {
        for (FastParticleSystem* system : {leftParticleSystem[i], rightParticleSystem[i]}) {
            if (system != nullptr) {
                system->RemoveAllParticles();
                system->Update(0.0f);
            }
        }
    }
}

// An index of 3 or more is ignored. Indices 1 and 2 are stored even with one ring, but nothing
// reads them then.
void TrailFx::UpdateTrailData(unsigned int index, const Vector3& position0, const Vector3& position1, float alpha) {
    if (index >= static_cast<unsigned int>(RING_COUNT)) {
        return;
    }
    updateData[index].position0 = position0;
    updateData[index].position1 = position1;
    updateData[index].alpha = alpha;
}

void TrailFx::UpdateParticleData(const Vector3& direction, const Vector3& velocity, float speed) {
    particleDirection = direction;
    particleVelocity = velocity;
    particleSpeed = speed;
}

void TrailFx::FillTransparentObjects(std::vector<RenderAble*>& elements) {
    for (int i = 0; i < SPRAY_COUNT; ++i) {
        if (leftParticleSystem[i] != nullptr) {
            elements.push_back(leftParticleSystem[i]);
        }
        if (rightParticleSystem[i] != nullptr) {
            elements.push_back(rightParticleSystem[i]);
        }
    }
}

void TrailFx::Update(float deltaTime) {
    // With uvScaling 4 at 60 frames a second, the timer gains about 0.067 per frame and restarts
    // at 0 after about 15 frames. The timer is shared by every ring.
    trailUvTimer += deltaTime * trailSettings.uvScaling;
    if (trailUvTimer >= 1.0f) {
        trailUvTimer = 0.0f;
    }
    for (int r = 0; r < RingsInUse(); ++r) {
        UpdateRingBuffer(static_cast<unsigned int>(r));
    }
    UpdateParticleSystems(deltaTime);
}

// The first point is written at endIndex without moving it. Each later point first advances
// endIndex, wrapping at size, and then overwrites the oldest point once the ring is full. With
// size 3, points land at 0, 1, 2, 0, 1, and itemCount stays at 3.
void TrailFx::UpdateRingBuffer(unsigned int index) {
    TrailRingBuffer& ring = ringBuffers[index];
    if (ring.size == 0) {
        return;
    }
    TrailVertex vertex;
    vertex.alpha = updateData[index].alpha;
    vertex.vertices[0] = updateData[index].position0;
    vertex.vertices[1] = updateData[index].position1;
    if (ring.itemCount == 0) {
        vertex.uv = 0.0f;
        // A ring that gets its first point restarts the shared scroll timer for all rings.
        trailUvTimer = 0.0f;
        ring.buffer[ring.endIndex] = vertex;
        ring.itemCount = 1;
        return;
    }
    vertex.uv = trailUvTimer;
    ring.endIndex = ring.endIndex + 1 >= ring.size ? 0 : ring.endIndex + 1;
    ring.buffer[ring.endIndex] = vertex;
    if (ring.itemCount < ring.size) {
        ++ring.itemCount;
    }
}

void TrailFx::Render() {
    // The depth bias is held for every trail drawn below.
    const DepthBiasPass pass(trailSettings.depthBias);
    // Ring 2 is drawn only for a merged trail, and it is the only ring that uses texture slot 1.
    if (mergeTrail && useSecondaryBuffer) {
        RenderTrail(0, 0);
        RenderTrail(1, 0);
        RenderTrail(2, 1);
    } else if (useSecondaryBuffer) {
        RenderTrail(0, 0);
        RenderTrail(1, 0);
    } else {
        RenderTrail(0, 0);
    }
}

void TrailFx::RenderTrail(unsigned int index, unsigned int textureIndex) {
    // Each pass builds its own states, flushes them before the geometry and resets them after. The
    // bright pass therefore starts from a clean state.
    for (const bool bright : {false, true}) {
        RenderStatesBuffer states;
        SetRenderStates(states, textureIndex, bright);
        GraphicsManager::Instance()->FlushRenderStates();
        RenderTrailGeometry(ringBuffers[index], updateData[index]);
        states.Reset();
    }
}

// The texture is multiplied by the vertex colour. Culling is off, so the strip shows from both
// sides. Clamped addressing keeps the edges of the v range from wrapping.
void TrailFx::SetRenderStates(RenderStatesBuffer& states, unsigned int textureIndex, bool bright) const {
    Texture* const texture = bright ? trailTextureBright[textureIndex] : trailTexture[textureIndex];
    states.Set(RS::TEXTURE, texture, 0);
    states.Set(RS::ZWRITE, 0);
    states.Set(RS::ZTEST, 1);
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_MODULATE), 0);
    states.Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 0);
    states.Set(RS::COMBINER_COLORARG2, int(RS::COMBINERARG_COLOR), 0);
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_DISABLE), 1);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_DISABLE), 0);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_DISABLE), 1);
    states.Set(RS::CULLING, 0);
    states.Set(RS::ALPHA_TEST, 0);
    states.Set(RS::ALPHA_BLENDING, 1);
    // The normal pass darkens the snow by the texture, the bright pass adds it.
    states.Set(RS::SOURCE_BLEND, int(bright ? RS::BLEND_ONE : RS::BLEND_ZERO));
    // In the normal pass the target becomes target × (1 − texel × grey). A texel of 0.5 at full
    // grey halves the snow behind it.
    states.Set(RS::DESTINATION_BLEND, int(bright ? RS::BLEND_ONE : RS::BLEND_INVSOURCECOLOR));
    states.Set(RS::FOG, 0);
    states.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_CLAMP), 0);
    states.Set(RS::SAMPLER_ADDRESSV, int(RS::ADDRESS_CLAMP), 0);
}

void TrailFx::RenderTrailGeometry(const TrailRingBuffer& ring, const TrailUpdateData& data) const {
    const unsigned int n = ring.itemCount;
    // A ring with fewer than two points has no segment to draw.
    if (n <= 1 || ring.size == 0) {
        return;
    }
    // A black segment adds nothing in the bright pass and takes nothing away in the dark one,
    // and writes no depth: left out, the frame is the same, and the rasteriser shades none of
    // its pixels (a trail that has faded out is all black).
    unsigned int drawn = 0;
    ForEachSegment(ring, data, [&drawn](const TrailSegment& segment) {
        drawn += segment.Black() ? 0u : 1u;
    });
    if (drawn == 0) {
        return;
    }
    // Begin needs its counts up front, which is why the segments are counted first: six vertices
    // and two triangles per segment that is not black.
    RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
    RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLELIST, 6 * drawn, 2 * drawn);
    ForEachSegment(ring, data, [](const TrailSegment& segment) {
        if (segment.Black()) {
            return;
        }
        // The two triangles are older0, newer0, older1 and newer0, newer1, older1. Side 0 of the
        // track gets v 1 and side 1 gets v 0.
        Vertex(segment.older[0], segment.olderGrey, segment.olderU, 1.0f);
        Vertex(segment.newer[0], segment.newerGrey, segment.newerU, 1.0f);
        Vertex(segment.older[1], segment.olderGrey, segment.olderU, 0.0f);
        Vertex(segment.newer[0], segment.newerGrey, segment.newerU, 1.0f);
        Vertex(segment.newer[1], segment.newerGrey, segment.newerU, 0.0f);
        Vertex(segment.older[1], segment.olderGrey, segment.olderU, 0.0f);
    });
    RenderImmediate::End();
}

// The first segment joins the live edge, with the current scroll value, to the newest stored
// point. So n points give n segments. Grey falls linearly along the walk: with n 4, the first
// segment goes from 1 to 0.75 and the last from 0.25 to 0. The oldest point is therefore always
// black.
template <class Visit>
void TrailFx::ForEachSegment(const TrailRingBuffer& ring, const TrailUpdateData& data, Visit visit) const {
    const unsigned int n = ring.itemCount;
    const float baseAlpha = trailSettings.baseAlpha;
    TrailSegment segment;
    segment.newer[0] = data.position0;
    segment.newer[1] = data.position1;
    segment.newerU = trailUvTimer;
    float newerAlpha = data.alpha;
    unsigned int at = ring.endIndex;
    for (unsigned int k = 0; k < n; ++k) {
        const TrailVertex& older = ring.buffer[at];
        segment.newerGrey = GreyByte((1.0f - static_cast<float>(k) / n) * newerAlpha * baseAlpha);
        segment.olderGrey = GreyByte((1.0f - static_cast<float>(k + 1) / n) * older.alpha * baseAlpha);
        segment.older[0] = older.vertices[0];
        segment.older[1] = older.vertices[1];
        segment.olderU = older.uv;
        visit(segment);
        segment.newer[0] = older.vertices[0];
        segment.newer[1] = older.vertices[1];
        newerAlpha = older.alpha;
        segment.newerU = older.uv;
        // Steps back one slot and wraps from 0 to size − 1. Since itemCount never exceeds size, no
        // slot is visited twice.
        at = at == 0 ? ring.size - 1 : at - 1;
    }
}

float TrailFx::SlideFactor(const Vector3& velocity, const Vector3& direction) {
    // The absolute value makes moving backwards count the same as moving forwards. Along 1 gives
    // 0, along 0.5 gives 0.5 to the power 0.25, which is about 0.84.
    const float along = std::fabs(Flattened(velocity).DotProduct(Flattened(direction)));
    return Clamp01(std::pow(Clamp01(1.0f - along), 0.25f));
}

void TrailFx::UpdateParticleSystems(float deltaTime) {
    const bool grounded = !isJumping && !isCrashing;
    const Vector3 a = Flattened(particleVelocity);
    const Vector3 b = Flattened(particleDirection);
    // The scaled speed feeds both the backward shift of the emitter and the opacity thresholds.
    const float speed = 1.5f * particleSpeed;
    const float factor = SlideFactor(particleVelocity, particleDirection);
    // The sign of the cross product's height picks which sliding pose each side blends towards.
    // When turning left, the left side uses POSE_FIRST and the right side uses POSE_CURVE.
    const bool turningLeft = a.CrossProduct(b).y > 0.0f;
    for (int i = 0; i < SPRAY_COUNT; ++i) {
        FastParticleSystem* const left = leftParticleSystem[i];
        FastParticleSystem* const right = rightParticleSystem[i];
        if (left == nullptr || right == nullptr) {
            continue;
        }
        snowFlakesTimer[i] += deltaTime;
        // The timer restarts even in the air, so a burst missed while jumping or crashing is
        // skipped, not delayed.
        if (snowFlakesTimer[i] > particleCreationTimeout[i]) {
            for (int n = 0; grounded && n < particleCreationRate[i]; ++n) {
                left->CreateParticle();
                right->CreateParticle();
            }
            snowFlakesTimer[i] = 0.0f;
        }
        // In the air the poses are not blended again, so each system keeps its last blend.
        if (grounded) {
            const float shift = speed * particleSpeedUp[i];
            const ParticleInterpolationSettings* const l = leftParticleSettings[i];
            const ParticleInterpolationSettings* const r = rightParticleSettings[i];
            InterpolateSettings(left, l[POSE_STRAIGHT], turningLeft ? l[POSE_FIRST] : l[POSE_CURVE], factor, 1.0f,
                                shift);
            InterpolateSettings(right, r[POSE_STRAIGHT], turningLeft ? r[POSE_CURVE] : r[POSE_FIRST], factor, 1.0f,
                                shift);
        }
        // Equal speeds would divide by zero: the spray is then all or nothing at that speed.
        const float range = particleOpacityMaxSpeed[i] - particleOpacityMinSpeed[i];
        // With min 20, max 40 and a particleSpeed of 20, speed is 30 and bySpeed is 0.5. With a
        // slide factor of 1, the opacity is 0.5 to the power 0.65, which is about 0.64.
        const float bySpeed = range > 0.0f ? Clamp01((speed - particleOpacityMinSpeed[i]) / range)
                                           : (speed >= particleOpacityMinSpeed[i] ? 1.0f : 0.0f);
        const float opacity = Clamp01(std::pow(factor * bySpeed, particleOpacityScale[i]));
        left->opacity = opacity;
        right->opacity = opacity;
        left->Update(deltaTime);
        right->Update(deltaTime);
    }
}

void TrailFx::InterpolateSettings(FastParticleSystem* system, const ParticleInterpolationSettings& settings0,
                                  const ParticleInterpolationSettings& settings1, float factor, float fadeOutFactor,
                                  float speedFactor) {
    // Nothing clamps t here. With t 0.25, each blended value is 0.75 of the first pose plus 0.25
    // of the second.
    const float t = factor;
    system->emitterSpeed = fadeOutFactor * (settings0.emitterSpeed * (1.0f - t) + settings1.emitterSpeed * t);
    system->gravity = settings0.gravity * (1.0f - t) + settings1.gravity * t;
    // Only a box can take a blended velocity; any other first emitter keeps its own.
    auto* const box = dynamic_cast<BoxEmitter*>(system->velocityEmitter.Get(0));
    if (box == nullptr) {
        return;
    }
    // Only the first pose's position is shifted back along z. The shift fades as t rises and is
    // gone at t 1.
    box->position =
        ((settings0.velocityPos - Vector3(0.0f, 0.0f, speedFactor)) * (1.0f - t) + settings1.velocityPos * t) *
        fadeOutFactor;
    box->size = (settings0.velocitySize * (1.0f - t) + settings1.velocitySize * t) * fadeOutFactor;
}

void TrailFx::Serialize(ParticleInterpolationSettings& settings, Serializer* serializer, const char* section,
                        const char* name) {
    // Each pose is its own section, named by its pose name, with the shared object name.
    serializer->Section(section, name);
    serializer->Update("emitter", &settings.emitterSpeed);
    serializer->Update("gravity", &settings.gravity);
    serializer->Update("velocityPos", &settings.velocityPos);
    serializer->Update("velocitySize", &settings.velocitySize);
    serializer->SectionEnd();
}

void TrailFx::SerializeGlobals(TrailFx& fx, Serializer* serializer, const char* name, int spray) {
    char section[32];
    // The section name carries the spray index, for example a 0 for spray 0.
    std::snprintf(section, sizeof(section), "GlobalParticlParameters%d", spray);
    serializer->Section(section, name);
    serializer->Update("ParticleCreationTimeout", &fx.particleCreationTimeout[spray]);
    serializer->Update("ParticleCreationRate", &fx.particleCreationRate[spray]);
    serializer->Update("ParticleSpeedUp", &fx.particleSpeedUp[spray]);
    serializer->Update("ParticleOpacityScale", &fx.particleOpacityScale[spray]);
    serializer->Update("ParticleOpacityMinSpeed", &fx.particleOpacityMinSpeed[spray]);
    serializer->Update("ParticleOpacityMaxSpeed", &fx.particleOpacityMaxSpeed[spray]);
    serializer->SectionEnd();
}

void TrailFx::SerializeSpraySide(Serializer* serializer, const char* name, bool left) {
    FastParticleSystem** const systems = left ? leftParticleSystem : rightParticleSystem;
    const char* const* const poses = left ? LEFT_POSES : RIGHT_POSES;
    for (int i = 0; i < SPRAY_COUNT; ++i) {
        char key[32];
        std::snprintf(key, sizeof(key), left ? "LeftParticleSystem%d" : "RightParticleSystem%d", i);
        // The hint applies to the system update that follows.
        serializer->Hint("popup", "");
        // An empty slot is read into a stand-in that is thrown away.
        std::unique_ptr<FastParticleSystem> standIn;
        FastParticleSystem* system = systems[i];
        if (system == nullptr) {
            standIn = std::make_unique<FastParticleSystem>();
            system = standIn.get();
        }
        // The system is read or written under its indexed key. Its three poses follow, in Pose
        // order.
        serializer->Update(key, system);
        ParticleInterpolationSettings* const settings = left ? leftParticleSettings[i] : rightParticleSettings[i];
        for (int pose = 0; pose < POSE_COUNT; ++pose) {
            Serialize(settings[pose], serializer, poses[pose], name);
        }
    }
}

// The sections come in this order: settings, spray 0 globals, the left systems, spray 1 globals,
// the right systems. Reading expects the same order.
void TrailFx::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("TrailFx", name);
    serializer->Hint("popup", "");
    serializer->Update("Settings", &trailSettings);
    SerializeGlobals(*this, serializer, name, 0);
    SerializeSpraySide(serializer, name, true);
    SerializeGlobals(*this, serializer, name, 1);
    SerializeSpraySide(serializer, name, false);
    serializer->SectionEnd();
    // The checks run only after a read. AllocateRings always empties the rings, even when the
    // count did not change.
    if (serializer->IsReading()) {
        AllocateRings(serializer->GetSourceName().c_str());
        HoldCreationRates(serializer->GetSourceName().c_str());
    }
}

// Each particle of a burst is asked for one by one, every frame of the burst: a rate beyond the
// largest pool could never be placed, and from a settings file it may be billions of calls.
void TrailFx::HoldCreationRates(const char* source) {
    for (int& rate : particleCreationRate) {
        // Rates of zero or below are left alone. The creation loop in UpdateParticleSystems then
        // runs no times.
        if (rate > FastParticleSystem::MAX_PARTICLES) {
            Warning("TrailFx of <%s>: a particle creation rate of %d is held to %d\n", source, rate,
                    FastParticleSystem::MAX_PARTICLES);
            rate = FastParticleSystem::MAX_PARTICLES;
        }
    }
}
