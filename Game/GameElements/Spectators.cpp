/*
 * Runs each group of crowd spectators through their frame and their setup, using the
 * SpectatorSettings singleton for every shared resource and limit. DoCulling sets each spectator's
 * isCulled flag, which Render and RenderShadows then read. Render draws each visible spectator
 * either as its skinned mesh at the lodIndex the settings handed out, or as a batched picture
 * chosen by mesh, animation, texture and phase. Serialize reads the positions and rebuilds the
 * group through Create, which must find neighbours before Randomize, because FindFreeIndex reads
 * the neighbour lists to keep nearby spectators different. FindShadowFaces casts rays for the
 * ground triangles that RenderShadows later draws in one immediate triangle list.
 */
#include "Game/GameElements/Spectators.h"

#include "Console/gx/GXDraw.h"
#include "Game/GameElements/BillboardBatch.h"
#include "Game/GameElements/PlacedList.h"
#include "Game/GameElements/SpectatorLevelSettings.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/Physics/RaycastResult.h"
#include "Game/VisualFx/DecalShader.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Random.h"
#include "Library/Math/Sphere.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Self-culling leaves visibility to this element, and registering lets the settings reach the
// group when they cull and assign detail levels.
Spectators::Spectators() {
    SetStatus(STATUS_SELF_CULLING, true);
    SpectatorSettings::Instance()->Add(this);
}

// Unregisters, so the settings keep no pointer to a destroyed group.
Spectators::~Spectators() {
    SpectatorSettings::Instance()->Remove(this);
}

// The group flag is always cleared; DoCulling decides visibility per spectator.
void Spectators::UpdateCulling(const Frustum&) {
    isCulled = false;
}

void Spectators::DoCulling() {
    const Level* const level = World::Instance()->activeLevel;
    // Without a level, or with frustum culling off, no sphere test is made and a spectator is
    // hidden only when behind the camera.
    const Frustum* const frustum = level != nullptr && level->frustumCullingEnabled ? &level->currentCameraFrustum : nullptr;
    const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0);
    const float height = SpectatorSettings::Instance()->characterHeight;
    for (Spectator& spectator : spectators) {
        // The sphere sits half a scaled height above the feet. For a height of 1.5 and a scale of
        // 1, its centre is 0.75 up and its radius is 0.9.
        const float radius = 0.6f * height * spectator.scale;
        const Sphere sphere(spectator.position + Vector3(0.0f, 0.5f * height * spectator.scale, 0.0f), radius);
        spectator.isCulled = frustum != nullptr && (frustum->Intersects(sphere) == INTERSECT_OUTSIDE ||
                                                    level->fogHorizon.Hides(sphere));
        // Without an active camera, the frustum result stands alone.
        if (camera == nullptr) {
            continue;
        }
        Vector3 d = spectator.position - camera->position;
        // Because the test needs length > radius, a spectator within its own radius of the eye is
        // never culled here, and d / length never divides by zero.
        const float length = d.FastLength();
        // Behind the eye, beyond its own size: never in view, whatever the sphere test says.
        if (length > radius && camera->direction.DotProduct(d / length) < 0.0f) {
            spectator.isCulled = true;
        }
    }
}

namespace {

using RS = RenderStates;

// Seconds an animation plays before the spectator may change it.
float PlayTime(const SpectatorSettings::SpectatorAnimation& animation) {
    // Picks a time evenly between the minimum and maximum. With min 2, max 4 and a unit draw of
    // 0.5, this gives 3 seconds.
    const float shortest = static_cast<float>(animation.minPlayTime);
    return shortest + Random::Unit() * (static_cast<float>(animation.maxPlayTime) - shortest);
}

// The spectator's texture and tint for the next draw.
void SetLook(const Spectators::Spectator& spectator, Texture* texture, RenderStatesBuffer& states) {
    // The tint goes in the combiner constant, which Render's stage-0 colour combiner multiplies
    // with the texture. The flush applies both before the mesh draws.
    states.Set(RS::TEXTURE, texture, 0);
    states.Set(RS::COMBINER_CONSTANT, Color(spectator.greyTint, spectator.greyTint, spectator.greyTint, 1.0f), 0);
    GraphicsManager::Instance()->FlushRenderStates();
}

}  // namespace

void Spectators::Update(float deltaTime) {
    const SpectatorSettings* const settings = SpectatorSettings::Instance();
    // With no animations there is nothing to switch to, so the timers are left alone.
    if (!settings->changeAnimations || settings->animations.empty()) {
        return;
    }
    for (Spectator& spectator : spectators) {
        spectator.restPlayTime -= deltaTime;
        if (spectator.restPlayTime < 0.0f) {
            // The current index is passed as the one to exclude. The new play time comes from the
            // newly chosen animation.
            spectator.animationIdx = settings->GetRandomAnimation(spectator.animationIdx);
            spectator.restPlayTime = PlayTime(settings->animations[spectator.animationIdx]);
        }
    }
}

float Spectators::BillboardPhase(float duration, float durationLeft, float offset) {
    // Written as a negated comparison, so a NaN duration also yields 0.
    if (!(duration > 0.0f)) {
        return 0.0f;
    }
    // Elapsed time plus the spectator's offset. With duration 2, 0.5 left and offset 1.2, t is
    // 2.7, wraps to 0.7, and the phase is 0.35.
    float t = duration - durationLeft + offset;
    // fmod keeps the sign of t, so a negative t stays negative here and is lifted by one duration
    // below.
    t = std::fmod(t, duration);
    if (t < 0.0f) {
        t += duration;
    }
    // Adding the duration to a tiny negative t can round to exactly the duration. The clamp keeps
    // the phase below 1 in that case.
    return std::min(t / duration, std::nextafter(1.0f, 0.0f));
}

void Spectators::Render() {
    const SpectatorSettings* const settings = SpectatorSettings::Instance();
    const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0);
    // Without mesh chains or a camera, neither meshes nor pictures can be placed.
    if (settings->meshLodChains.empty() || camera == nullptr) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // Positions are in world space, so the world matrix starts as identity. RenderMesh overwrites
    // it per spectator, and the pop restores the caller's matrix.
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    RenderStatesBuffer states;
    states.Set(RS::ALPHA_TEST, 1);
    // With reference 254, only nearly opaque texels pass the alpha test.
    states.Set(RS::ALPHA_REFERENCE, 254);
    CombinerStage::Color(&states, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT);
    CombinerStage::Alpha(&states, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    ShaderStates::Both(&states, 1, RS::COMBINEROP_DISABLE, RS::COMBINERARG_TEXTURE);
    // Alpha-tested against the depth buffer, so drawn by picture.
    BillboardBatch billboards(BillboardBatch::Order::BY_PICTURE);
    for (const Spectator& spectator : spectators) {
        // A spectator without usable choices (empty lists in the settings) is left out.
        if (spectator.isCulled || !spectator.isRandomized || spectator.meshLodChainIdx >= settings->meshLodChains.size() ||
            spectator.animationIdx >= settings->animations.size()) {
            continue;
        }
        const std::vector<SpectatorSettings::SpectatorMeshLod>& chain =
            settings->meshLodChains[spectator.meshLodChainIdx].lod;
        // Any other index is a mesh level in the chain. Indices past the chain's end draw nothing.
        if (spectator.lodIndex != SpectatorSettings::BILLBOARD_LOD) {
            if (spectator.lodIndex < chain.size()) {
                RenderMesh(spectator, chain[spectator.lodIndex].meshIdx, camera->position);
            }
        } else if (!chain.empty()) {
            // Pictures are keyed by the chain's first mesh, the same mesh Randomize used to pick
            // the texture.
            RenderBillboard(spectator, chain[0].meshIdx, camera->position, billboards);
        }
    }
    // The batched pictures are drawn here, before these states are reset and the matrix is popped.
    billboards.Flush();
    states.Reset();
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

void Spectators::RenderMesh(const Spectator& spectator, unsigned meshIdx, const Vector3& eye) const {
    SpectatorSettings* const settings = SpectatorSettings::Instance();
    // Guards the mesh index, its per-animation list and the texture index. Any one out of range
    // skips the spectator.
    if (meshIdx >= settings->meshes.size() || spectator.animationIdx >= settings->meshes[meshIdx].meshes.size() ||
        spectator.textureIdx >= settings->textures.size()) {
        return;
    }
    // Facing the camera, then turned by the spectator's own small angle.
    const Vector3 toEye = BillboardQuad::FacingDirection(spectator.position, eye);
    Matrix4 placement;
    // This right vector is perpendicular to toEye in the horizontal plane. For toEye (0, 0, 1) it
    // is (1, 0, 0).
    placement.SetRight(Vector3(toEye.z, 0.0f, -toEye.x));
    placement.SetUp(Vector3(0.0f, 1.0f, 0.0f));
    placement.SetDir(toEye);
    placement.SetTranslation(spectator.position.x, spectator.position.y, spectator.position.z);
    Matrix4 turn;
    // A rotation about the vertical by the spectator's angle; an angle of 0 gives the unit axes.
    turn.SetRight(Vector3(spectator.rotationDeltaCos, 0.0f, -spectator.rotationDeltaSin));
    turn.SetDir(Vector3(spectator.rotationDeltaSin, 0.0f, spectator.rotationDeltaCos));
    const float s = spectator.scale;
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The turn, the uniform scale and the placement become one world matrix, applied before the
    // meshes draw.
    graphics->SetMatrix(turn * Matrix4::CreateScale(s, s, s) * placement, MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    RenderStatesBuffer look;
    SetLook(spectator, settings->textures[spectator.textureIdx].texture, look);
    // These meshes are skinned onto the model shared by this animation, so every spectator showing
    // it shows the same pose.
    for (GrannyMesh* mesh : settings->meshes[meshIdx].meshes[spectator.animationIdx]) {
        mesh->Render(nullptr);
    }
    look.Reset();
}

void Spectators::RenderBillboard(const Spectator& spectator, unsigned firstMesh, const Vector3& eye,
                                 BillboardBatch& billboards) const {
    SpectatorSettings* const settings = SpectatorSettings::Instance();
    // Indexes without a bounds check: Render has already checked animationIdx against the
    // animation count.
    const AnimationTracker* const tracker = settings->animations[spectator.animationIdx].tracker;
    if (tracker == nullptr) {
        return;
    }
    // The phase comes from the shared tracker, so a picture follows the same cycle as the skinned
    // meshes, shifted by the spectator's own offset.
    const float t =
        BillboardPhase(tracker->GetLocalDuration(), tracker->GetLocalDurationLeft(), spectator.billboardTimeOffset);
    RenderTarget* const picture =
        settings->GetBillboard(settings->CalcBillboardHash(firstMesh, spectator.animationIdx, spectator.textureIdx, t));
    if (picture == nullptr) {
        return;
    }
    const Vector3 d = BillboardQuad::FacingDirection(eye, spectator.position);
    const float c = spectator.rotationDeltaCos;
    const float s = spectator.rotationDeltaSin;
    // The same horizontal right vector as in RenderMesh, turned by the spectator's angle. With c =
    // 1 and s = 0 it is (d.z, 0, -d.x).
    const Vector3 right(c * d.z - s * d.x, 0.0f, -c * d.x - s * d.z);
    // Half the scaled width on each side. A width of 0.8 at scale 1 puts the feet 0.4 either side
    // of the position.
    const Vector3 halfWidth = right * (settings->characterWidth * 0.5f * spectator.scale);
    const Vector3 up(0.0f, settings->characterHeight * spectator.scale, 0.0f);
    const Vector3 footRight = spectator.position + halfWidth;
    const Vector3 footLeft = spectator.position - halfWidth;
    const Color tint(spectator.greyTint, spectator.greyTint, spectator.greyTint, 1.0f);
    billboards.Add({picture->GetTexture()}, {footRight, footLeft, footRight + up, footLeft + up, tint});
}

// ---- placement and choices ----

void Spectators::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Section(CLASS_NAME, CLASS_NAME);
    // Returns how many positions to go through, bounded by MAX_SPECTATOR_COUNT. Each one is stored
    // under the key p0, p1, and so on.
    const size_t wanted = PlacedList::SerializeCount(serializer, "Count", spectators, MAX_SPECTATOR_COUNT, CLASS_NAME);
    char key[24];  // "p" and any size_t
    for (size_t i = 0; i < wanted; ++i) {
        std::snprintf(key, sizeof key, "p%zu", i);
        serializer->Hint("hide", "");
        serializer->Update(key, &spectators[i].position);
        // The detail level restarts at the first until the settings hand out new ones.
        spectators[i].lodIndex = 0;
    }
    serializer->SectionEnd();
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // Positions are world positions; the element stays at the origin.
        matrix.SetTranslation(0.0f, 0.0f, 0.0f);
        UpdateModelMatrices();
        // Rebuilds the neighbours and the random choices for the positions just read.
        Destroy();
        Create();
    }
}

void Spectators::Create() {
    BeginAllocGroup(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES);
    // Neighbours must exist before Randomize, because FindFreeIndex reads them.
    FindNeighbours();
    Randomize();
    EndAllocGroup();
}

void Spectators::FindNeighbours() {
    const float reach = SpectatorSettings::Instance()->maxNeighbourDistance;
    // Comparing squared lengths avoids square roots. With a reach of 15, two spectators 10 apart
    // (100 < 225) are neighbours, and two exactly 15 apart are not.
    const float squaredReach = reach * reach;
    // Every pair is checked both ways, so the neighbour relation is symmetric and quadratic in the
    // group size.
    for (size_t i = 0; i < spectators.size(); ++i) {
        std::vector<unsigned>& neighbours = spectators[i].neighbours;
        neighbours.clear();
        for (size_t j = 0; j < spectators.size(); ++j) {
            if (j != i && (spectators[j].position - spectators[i].position).SquaredLength() < squaredReach) {
                neighbours.push_back(static_cast<unsigned>(j));
            }
        }
    }
}

void Spectators::Randomize() {
    const SpectatorSettings* const settings = SpectatorSettings::Instance();
    for (Spectator& spectator : spectators) {
        // Clearing the flags first means FindFreeIndex only avoids neighbours already chosen
        // earlier in this pass.
        spectator.isRandomized = false;
    }
    const float levelScale = SpectatorLevelSettings::Instance()->scale;
    constexpr float LARGEST_TURN = 30.0f * Math::PI / 180.0f;
    const unsigned animationCount = static_cast<unsigned>(settings->animations.size());
    const unsigned chainCount = static_cast<unsigned>(settings->meshLodChains.size());
    // Every draw in this order, so that a seeded generator places the same crowd.
    for (Spectator& spectator : spectators) {
        const AnimationTracker* const current = spectator.animationIdx < animationCount
                                                    ? settings->animations[spectator.animationIdx].tracker
                                                    : nullptr;
        spectator.billboardTimeOffset = Random::Unit() * (current != nullptr ? current->GetLocalDuration() : 0.0f);
        // With level and total scale 1, a range of 0.8 to 1.2 and a unit draw of 0.5, the scale is
        // 1.0.
        spectator.scale = levelScale * settings->totalScale *
                          (settings->minScale + Random::Unit() * (settings->maxScale - settings->minScale));
        // The turn lies between -30 and +30 degrees.
        const float angle = LARGEST_TURN * 2.0f * (Random::Unit() - 0.5f);
        spectator.rotationDeltaSin = std::sin(angle);
        spectator.rotationDeltaCos = std::cos(angle);
        spectator.animationIdx = FindFreeIndex(spectator, animationCount, KIND_ANIMATION);
        spectator.restPlayTime =
            spectator.animationIdx < animationCount ? PlayTime(settings->animations[spectator.animationIdx]) : -1.0f;
        spectator.meshLodChainIdx = FindFreeIndex(spectator, chainCount, KIND_MESH_CHAIN);
        // FindFreeIndex reads the chain's first mesh when choosing a texture, so the chain must be
        // valid and non-empty before that call.
        if (spectator.meshLodChainIdx >= chainCount || settings->meshLodChains[spectator.meshLodChainIdx].lod.empty()) {
            continue;
        }
        const unsigned firstMesh = settings->meshLodChains[spectator.meshLodChainIdx].lod[0].meshIdx;
        const unsigned textureCount = settings->GetNumRandomTextures(firstMesh);
        // Without textures for its mesh there is nothing to show it in.
        if (textureCount == 0) {
            continue;
        }
        spectator.textureIdx = FindFreeIndex(spectator, textureCount, KIND_TEXTURE);
        spectator.greyTint =
            settings->minGreyTint + Random::Unit() * (settings->maxGreyTint - settings->minGreyTint);
        // Only fully chosen spectators are marked; the others are skipped by Render and ignored as
        // neighbours.
        spectator.isRandomized = true;
    }
}

unsigned Spectators::FindFreeIndex(const Spectator& spectator, unsigned count, ChoiceKind kind) const {
    const SpectatorSettings* const settings = SpectatorSettings::Instance();
    const auto chosen = [kind](const Spectator& other) {
        return kind == KIND_ANIMATION ? other.animationIdx : kind == KIND_TEXTURE ? other.textureIdx : other.meshLodChainIdx;
    };
    // Read only for textures, relying on the chain checks made in Randomize.
    const unsigned firstMesh = kind == KIND_TEXTURE ? settings->meshLodChains[spectator.meshLodChainIdx].lod[0].meshIdx : 0;
    constexpr unsigned NOTHING_EXCLUDED = ~0u;
    unsigned candidate = kind == KIND_ANIMATION  ? settings->GetRandomAnimation(NOTHING_EXCLUDED)
                         : kind == KIND_TEXTURE ? settings->GetRandomTexture(firstMesh)
                                                : static_cast<unsigned>(Random::Int(0, static_cast<int>(count)));
    for (;;) {
        unsigned randomised = 0;
        bool conflict = false;
        for (const unsigned n : spectator.neighbours) {
            const Spectator& other = spectators[n];
            if (other.isRandomized) {
                ++randomised;
                conflict = conflict || chosen(other) == candidate;
            }
        }
        // With as many randomised neighbours as choices a repeat cannot be helped.
        if (!conflict || randomised >= count) {
            return candidate;
        }
        // Animations and chains step to the next index. With count 3, candidate 1 and neighbours
        // showing 1 and 2, the steps go to 2, then 0, which is free. Textures are drawn again at
        // random instead.
        candidate = kind == KIND_TEXTURE ? settings->GetRandomTexture(firstMesh) : (candidate + 1) % count;
    }
}

// ---- shadows ----

void Spectators::FindShadowFaces() {
    Level* const level = World::Instance()->activeLevel;
    const SpectatorSettings* const settings = SpectatorSettings::Instance();
    for (Spectator& spectator : spectators) {
        FindShadowFace(spectator, level, settings);
    }
}

void Spectators::FindShadowFace(Spectator& spectator, Level* level, const SpectatorSettings* settings) {
    // Without a level or a hit, all three corners stay at the origin.
    spectator.shadowFace = TriangleFace{};
    if (level == nullptr) {
        return;
    }
    std::vector<RaycastResult> hits;
    // Only ground between one unit above and two below the feet is found. The triangle's size is
    // half the width times the factor: 0.8 × 0.5 × 4 = 1.6.
    level->IntersectRenderGeometry(spectator.position + Vector3(0.0f, 1.0f, 0.0f),
                                   spectator.position - Vector3(0.0f, 2.0f, 0.0f), hits);
    spectator.shadowFace = ShadowFaceAt(hits, 0.5f * settings->characterWidth * settings->shadowSizeFactor);
}

Spectators::TriangleFace Spectators::ShadowFaceAt(const std::vector<RaycastResult>& hits, float size) {
    if (hits.empty()) {
        return TriangleFace{};
    }
    // The highest hit wins, so a surface above the ground under a spectator carries the shadow.
    const RaycastResult* highest = &hits[0];
    for (const RaycastResult& hit : hits) {
        if (hit.collisionPoint.y > highest->collisionPoint.y) {
            highest = &hit;
        }
    }
    Vector3 normal = highest->collisionNormal;
    // The normal is turned to face up, whichever way the hit surface faces.
    if (normal.y < 0.0f) {
        normal = -normal;
    }
    // Three corners a third of a turn apart about the normal, in the ground's plane.
    const Vector3 tangent = Vector3::Z_AXIS.UnitCrossProduct(normal);
    const Quaternion third(normal, 0.33333f * 2.0f * Math::PI);
    const Vector3 t1 = third.Rotate(tangent);
    const Vector3 t2 = third.Rotate(t1);
    // Lifted slightly above the ground, in addition to the depth bias applied when drawing.
    const Vector3 base = highest->collisionPoint + Vector3(0.0f, 0.01f, 0.0f);
    return TriangleFace{base + tangent * size, base + t1 * size, base + t2 * size};
}

void Spectators::RenderShadows() {
    // Visible spectators are counted first, because Begin needs three vertices for each. The loop
    // below must emit exactly that many, so isCulled must not change in between.
    const auto shown = static_cast<unsigned>(
        std::count_if(spectators.begin(), spectators.end(), [](const Spectator& spectator) { return !spectator.isCulled; }));
    if (shown == 0) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    graphics->PushMatrix(MATRIXSTACK_PROJECTION);
    // Drawn onto the ground already in the depth buffer: pulled a little towards the eye.
    graphics->SetMatrix(DecalShader::BuildDepthBiasProj(0.005f), MATRIXSTACK_PROJECTION);
    const SpectatorSettings* const settings = SpectatorSettings::Instance();
    RenderStatesBuffer states;
    ShaderStates::AlphaBlending(&states, true);
    states.Set(RS::ZTEST, 1);
    // Depth is tested but not written, so the shadows never hide what is drawn after them.
    states.Set(RS::ZWRITE, 0);
    ShaderStates::Both(&states, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT);
    ShaderStates::Both(&states, 1, RS::COMBINEROP_DISABLE, RS::COMBINERARG_TEXTURE);
    // Stage 0 multiplies the shadow texture by the level's shadow colour.
    states.Set(RS::COMBINER_CONSTANT, SpectatorLevelSettings::Instance()->shadowColor, 0);
    states.Set(RS::TEXTURE, settings->shadowTex, 0);
    Render2d::Instance()->PrepareImmediateRendering(Render2d::Vertex3f_TexCoord2f);
    RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLELIST, 3 * shown, shown);
    for (const Spectator& spectator : spectators) {
        if (spectator.isCulled) {
            continue;
        }
        const TriangleFace& face = spectator.shadowFace;
        GXPosition3f32(face.v0.x, face.v0.y, face.v0.z);
        // The apex samples the top middle of the texture and the other two corners its bottom
        // edge.
        GXTexCoord2f32(0.5f, 0.0f);
        GXPosition3f32(face.v1.x, face.v1.y, face.v1.z);
        GXTexCoord2f32(1.0f, 1.0f);
        GXPosition3f32(face.v2.x, face.v2.y, face.v2.z);
        GXTexCoord2f32(0.0f, 1.0f);
    }
    RenderImmediate::End();
    states.Reset();
    graphics->PopMatrix(MATRIXSTACK_PROJECTION);
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}
