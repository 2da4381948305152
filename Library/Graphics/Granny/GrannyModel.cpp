/*
 * Runs one animated Granny model instance from construction to drawing. Construction copies the
 * template's mesh list, creates a mesh per binding and binds every mesh to the template's
 * skeleton. Each Update sets the main and layer instance clocks, samples the active trackers into
 * the skeleton's local pose, and builds the shared world pose. Sampling clears isDeformed, so the
 * next Render skins the meshes once, in the opaque-then-alpha order kept in renderOrder. Trackers
 * and layers are owned here and deleted with the model, after the lifetime listener is told.
 */
#include "Library/Graphics/Granny/GrannyModel.h"

#include "Library/GrannyKit/GrannyKit.h"
#include "Library/GrannyKit/LocalPose.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/GrannyKit/WorldPose.h"
#include "Library/Graphics/Granny/AnimationLayer.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyAnimation.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannyModelLifetime.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/Granny/GrannyScene.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Math/Frustum.h"
#include "Library/Platform/AllocScope.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Shared by every GrannyModel and only stored here, never copied, so whoever sets it must keep the
// frustum alive while models update.
const Frustum* activeLevelFrustum = nullptr;

}  // namespace

void GrannyModel::SetActiveLevelFrustum(const Frustum* frustum) { activeLevelFrustum = frustum; }

GrannyModel::GrannyModel(ModelInstance* modelInstance, GrannyModelTemplate* modelTemplate)
    : Model(modelTemplate), mainModelInstance(modelInstance) {
    // The template's initial placement becomes the starting world matrix; Render multiplies it
    // onto the world stack before the scale.
    matrix = modelTemplate->GetMatrix();
    {
        // The model's meshes, deformers and pose belong with the geometry it was loaded with.
        const AllocScope scope({.hint = HEAPHINT_MEM2, .group = ALLOCGROUP_PROPS_GEOMETRY_TEXTURES});
        // Order matters: BindMeshes needs meshTemplates filled, and its first skeleton binding
        // runs with skeleton still null. BindToSkeleton then sets the skeleton and rebinds every
        // mesh, which is when rigid meshes find their bone.
        InitMeshTemplates();
        BindMeshes();
        BindToSkeleton(modelTemplate->GetSkeleton());
    }
    // Runs after the meshes exist, because the sphere is the union of theirs.
    ComputeBoundingSphere();
    SetName(modelTemplate->GetName());
}

GrannyModel::~GrannyModel() {
    // Called first, while trackers and layers are still alive, so the listener can detach from
    // them before they are freed.
    GrannyModelLifetime::NotifyDestroyed(this);
    worldPose.reset();
    mainModelInstance.reset();
    // Layers and trackers are held as raw pointers and owned by the model, so each one is deleted
    // here.
    for (AnimationLayer* layer : animationLayers) {
        delete layer;
    }
    for (AnimationTracker* tracker : animationTrackers) {
        delete tracker;
    }
}

void GrannyModel::Serialize(Serializer* serializer, const char* name) { Model::Serialize(serializer, name); }

void GrannyModel::InitMeshTemplates() {
    // Clearing first keeps the list an exact copy of the template's bindings, in binding order,
    // even when called again.
    meshTemplates.clear();
    for (int i = 0; i < modelTemplate->GetMeshBindingsCount(); ++i) {
        meshTemplates.push_back(modelTemplate->GetBoundMeshTemplate(i));
    }
}

void GrannyModel::BindMeshes() {
    for (std::size_t i = 0; i < meshTemplates.size(); ++i) {
        // One empty slot per template, with no mesh, no bone (-1) and no bone matrix;
        // BindMeshSetToGrannyModel fills in the mesh by matching index.
        meshes.push_back({nullptr, false, true, -1, nullptr});
    }
    BindMeshSetToGrannyModel(TYPE_UNKNOWN);
    UpdateRenderOrder();
}

void GrannyModel::BindMeshSetToGrannyModel(ModelType type) {
    // Pairs slot i with template i; a slot that already has a mesh keeps it, so calling this again
    // only creates meshes for slots that are still empty.
    for (std::size_t i = 0; i < meshes.size() && i < meshTemplates.size(); ++i) {
        MeshBinding& binding = meshes[i];
        const bool created = binding.mesh == nullptr;
        if (created) {
            const AllocScope scope({.group = ALLOCGROUP_NPC_GEOMETRY});
            binding.mesh = meshTemplates[i]->CreateGrannyMesh();
        }
        // TYPE_UNKNOWN takes each template's own rigid flag; otherwise TYPE_STATIC forces every
        // mesh rigid and TYPE_ANIMATED forces every mesh skinned.
        binding.rigidBinding = type == TYPE_UNKNOWN ? meshTemplates[i]->IsRigid() : type == TYPE_STATIC;
        if (created) {
            // Only new meshes are bound here; existing ones keep their current skeleton binding
            // until BindGrannyMeshToSkeleton runs for them again.
            BindGrannyMeshToSkeleton(binding);
        }
    }
}

void GrannyModel::BindToSkeleton(GrannySkeleton* newSkeleton) {
    if (newSkeleton != skeleton) {
        // A new skeleton invalidates any sampled pose, so bone queries fall back to the rest pose
        // until the next SamplePose.
        wasAnimated = false;
        const int bones = newSkeleton != nullptr ? newSkeleton->GetBoneCount() : 0;
        // The world pose is reused when its bone count already fits; otherwise, or when there was
        // no skeleton, a new one is made. A null skeleton gives a zero-bone pose.
        if (skeleton == nullptr || worldPose == nullptr || worldPose->GetBoneCount() != bones) {
            worldPose.reset(GrannyNewWorldPose(bones));
        }
        skeleton = newSkeleton;
        if (skeleton != nullptr && skeleton->GetGrannySkeleton() != nullptr) {
            // Starts the world pose at the skeleton's rest pose, so skinning before any sample
            // draws the model as modelled.
            worldPose->BuildRest(*skeleton->GetGrannySkeleton());
        }
    }
    // Every mesh is rebound even when the skeleton did not change, which picks up changed rigid
    // flags.
    for (MeshBinding& binding : meshes) {
        BindGrannyMeshToSkeleton(binding);
    }
}

void GrannyModel::BindGrannyMeshToSkeleton(MeshBinding& binding) {
    // A mesh that is not a GrannyMesh cannot be skinned, so it is treated as rigid with no bone,
    // and DeformMeshes gives it no matrix.
    GrannyMesh* mesh = dynamic_cast<GrannyMesh*>(binding.mesh);
    binding.boneIndex = -1;
    if (mesh == nullptr) {
        binding.rigidBinding = true;
        return;
    }
    mesh->BindToSkeleton(skeleton, binding.rigidBinding);
    // Drops any cached bone matrix; DeformMeshes makes a new one for rigid meshes that have a
    // valid bone.
    delete binding.matrix;
    binding.matrix = nullptr;
    if (binding.rigidBinding && skeleton != nullptr && mesh->GetBoneBindingCount() > 0) {
        // A rigid mesh follows the first bone it names; a name the skeleton lacks leaves whatever
        // FindBone returns for the -1 default, and DeformMeshes skips negative indices.
        binding.boneIndex = skeleton->FindBone(mesh->GetBoundBoneName(0), -1);
    }
}

// Fills opaque meshes from the front in mesh order and alpha meshes from the back, so alpha meshes
// come last in reverse. With [opaque, alpha, opaque, alpha] the order becomes [0, 2, 3, 1].
void GrannyModel::UpdateRenderOrder() {
    const int count = static_cast<int>(meshes.size());
    renderOrder.assign(static_cast<std::size_t>(count), 0);
    int front = 0;
    int back = count - 1;
    for (int i = 0; i < count; ++i) {
        const Mesh* mesh = meshes[static_cast<std::size_t>(i)].mesh;
        if (mesh != nullptr && mesh->CalcUseAlpha()) {
            renderOrder[static_cast<std::size_t>(back--)] = i;
        } else {
            renderOrder[static_cast<std::size_t>(front++)] = i;
        }
    }
}

void GrannyModel::ComputeBoundingSphere() {
    // With no meshes, or only empty slots, the result stays a default Sphere.
    boundingSphere = Sphere();
    bool first = true;
    for (MeshBinding& binding : meshes) {
        if (binding.mesh == nullptr) {
            continue;
        }
        // Each mesh's volumes are recomputed before being read, so the union reflects the current
        // geometry.
        binding.mesh->ComputeBoundingVolumes();
        const Sphere& sphere = binding.mesh->GetBoundingSphere();
        if (first) {
            boundingSphere = sphere;
            first = false;
        } else {
            boundingSphere.Grow(sphere);
        }
    }
}

Sphere GrannyModel::GetWorldBoundingSphere() const {
    const Vector3 scaleFactors = GetScale();
    // The largest scale axis bounds any stretch. Scale (1, 2, 0.5) on radius 3 gives radius 6; the
    // centre is the local centre shifted by the position, without rotation or scale.
    const float largest = std::max({scaleFactors.x, scaleFactors.y, scaleFactors.z});
    return Sphere(GetPosition() + boundingSphere.position, boundingSphere.radius * largest);
}

void GrannyModel::ComputeVisibility() {
    // A partial intersection still counts as visible; only a sphere fully outside the frustum is
    // culled.
    isVisible = activeLevelFrustum->Intersects(GetWorldBoundingSphere()) != INTERSECT_OUTSIDE;
}

void GrannyModel::Update(float deltaTime) {
    if (!enabled) {
        return;
    }
    // With culling off, or before any level frustum is set, the model always counts as visible.
    if (frustumCullingEnabled && activeLevelFrustum != nullptr) {
        ComputeVisibility();
    } else {
        isVisible = true;
    }
    // The clock is read back from the instance each frame, not accumulated here, so the target
    // time follows any change the runtime makes to the instance clock.
    currentTime = mainModelInstance->GetClock() + deltaTime;
    SetModelClocks();
    // Sampling only happens when some tracker on any layer is active with positive weight;
    // otherwise the world pose keeps its last state and isDeformed stays as it was.
    if (!animationTrackers.empty() && AreAnimationsActive()) {
        if (isVdaEnabled) {
            Matrix4 m;
            // Root motion over this frame's delta, measured from identity; its translation is
            // scaled per axis so the motion matches the drawn size.
            GrannyUpdateModelMatrix(mainModelInstance.get(), deltaTime, Matrix4(), m, false);
            const Vector3 t = m.GetTranslation();
            vdaMotion = Vector3(t.x * scale.x, t.y * scale.y, t.z * scale.z);
            vdaRotation = m.GetRotation();
        }
        SamplePose();
    }
    for (AttachedModel* attached : attachedModels) {
        // Attached models take the posed bone matrix before Model::Update, so they follow the pose
        // just sampled.
        GetPosedBoneMatrix(attached->boneIndex, attached->boneMatrix);
    }
    Model::Update(deltaTime);
}

// Every layer runs on the model's clock, idle frames included: a layer tracker started after a
// pause must start where the main trackers start, and its ease curves are placed on that clock.
void GrannyModel::SetModelClocks() {
    GrannySetModelClock(mainModelInstance.get(), currentTime);
    for (AnimationLayer* layer : animationLayers) {
        GrannySetModelClock(layer->GetModelInstance(), currentTime);
    }
}

void GrannyModel::SamplePose() {
    // Without stored skeleton data there is nothing to pose, so wasAnimated and isDeformed are
    // left unchanged.
    if (skeleton == nullptr || skeleton->GetGrannySkeleton() == nullptr) {
        return;
    }
    wasAnimated = true;
    LocalPose& pose = skeleton->GetLocalPose();
    const int bones = pose.GetBoneCount();
    if (animationLayers.empty()) {
        // With no layers, one accelerated call samples the local pose and builds the world pose
        // together.
        GrannySampleModelAnimationsAccelerated(mainModelInstance.get(), bones, nullptr, &pose, worldPose.get());
    } else {
        // With layers, the main pose is sampled alone, the layers are composited onto it, and only
        // then is the world pose built from the result.
        GrannySampleModelAnimations(mainModelInstance.get(), 0, bones, &pose);
        SampleLayers();
        GrannyBuildWorldPose(skeleton->GetGrannySkeleton(), 0, bones, &pose, nullptr, worldPose.get());
    }
    // Marks the meshes stale so the next Render skins them once for this pose.
    isDeformed = false;
}

void GrannyModel::SampleLayers() {
    LocalPose& pose = skeleton->GetLocalPose();
    for (std::size_t k = 0; k < animationLayers.size(); ++k) {
        AnimationLayer* layer = animationLayers[k];
        ModelInstance* instance = layer->GetModelInstance();
        // Layer k is numbered k + 1 because layers count from 1. It is skipped unless some tracker
        // on that layer or a higher one is active.
        if (!AreAnimationsActive(static_cast<int>(k) + 1)) {
            continue;
        }
        LocalPose& layerPose = layer->GetLocalPose();
        GrannySampleModelAnimations(instance, 0, layerPose.GetBoneCount(), &layerPose);
        if (layer->IsDelta()) {
            // The layer's change since its first frame, put on top of the main pose.
            LocalPose& start = layer->GetStartPose();
            SampleLayerAtLocalStart(static_cast<int>(k) + 1, start);
            // Per bone, layerPose becomes layerPose × inverse(start), then that times the main
            // pose. Bones beyond either pose's count are left unchanged.
            for (int b = 0; b < layerPose.GetBoneCount() && b < pose.GetBoneCount(); ++b) {
                KitTransform inverse;
                GrannyBuildInverse(inverse, start.GetTransform(b));
                GrannyMultiply(layerPose.GetTransform(b), inverse, layerPose.GetTransform(b));
                GrannyMultiply(layerPose.GetTransform(b), pose.GetTransform(b), layerPose.GetTransform(b));
            }
        }
        // Blends the layer pose into the main pose, using the layer's two weights and its track
        // mask.
        GrannyModulationCompositeLocalPose(&pose, layer->GetLayeringWeightNone(), layer->GetLayeringWeightAll(),
                                           layer->GetTrackMask(), &layerPose);
    }
}

// A delta's reference is the first frame of each animation on the layer, wherever its control
// started on the model's clock: sampling the instance at model clock 0 would instead give a
// looping control's frame at minus its start time.
void GrannyModel::SampleLayerAtLocalStart(int layerIndex, LocalPose& start) const {
    // Saves each controlled tracker's local clock, zeroes it, samples, then restores it, so the
    // reference is taken at local time 0 and playback goes on from where it was.
    std::vector<std::pair<AnimationTracker*, float>> clocks;
    for (AnimationTracker* tracker : animationTrackers) {
        if (tracker->GetLayer() == layerIndex && tracker->HasControl()) {
            clocks.emplace_back(tracker, tracker->GetLocalClock());
            tracker->SetLocalClock(0.0f);
        }
    }
    GrannySampleModelAnimations(GetAnimationLayer(layerIndex)->GetModelInstance(), 0, start.GetBoneCount(), &start);
    for (const auto& [tracker, clock] : clocks) {
        tracker->SetLocalClock(clock);
    }
}

void GrannyModel::DeformMeshes() {
    // Skinning runs at most once per sampled pose, however many times the model is drawn.
    if (isDeformed) {
        return;
    }
    for (MeshBinding& binding : meshes) {
        if (!binding.visible || binding.mesh == nullptr) {
            continue;
        }
        // Skinned meshes deform their vertices by the world pose and carry no extra matrix. Rigid
        // meshes with a bone in range get that bone's composite matrix, allocated on first use.
        if (!binding.rigidBinding) {
            delete binding.matrix;
            binding.matrix = nullptr;
            if (GrannyMesh* mesh = dynamic_cast<GrannyMesh*>(binding.mesh)) {
                mesh->DeformVertices(*worldPose);
            }
        } else if (skeleton != nullptr && binding.boneIndex >= 0 && binding.boneIndex < skeleton->GetBoneCount()) {
            if (binding.matrix == nullptr) {
                binding.matrix = new Matrix4();
            }
            GetCompositeBoneMatrix(binding.boneIndex, *binding.matrix);
        }
    }
    isDeformed = true;
}

void GrannyModel::Render(Technique* technique) {
    // Drawing is skipped when the model is disabled or was culled in the last Update.
    if (!enabled || !isVisible) {
        return;
    }
    DeformMeshes();
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    // The world stack receives the model matrix and then the scale, so every mesh is drawn scaled
    // in model space. Rigid meshes push their bone matrix on top of that.
    graphics->MultMatrix(matrix, MATRIXSTACK_WORLD);
    graphics->MultMatrix(Matrix4::CreateScale(scale), MATRIXSTACK_WORLD);
    // The order is opaque first and alpha last, from UpdateRenderOrder.
    for (int index : renderOrder) {
        const MeshBinding& binding = meshes[static_cast<std::size_t>(index)];
        if (!binding.visible || binding.mesh == nullptr) {
            continue;
        }
        if (binding.matrix != nullptr) {
            graphics->PushMatrix(MATRIXSTACK_WORLD);
            graphics->MultMatrix(*binding.matrix, MATRIXSTACK_WORLD);
            binding.mesh->Render(technique);
            graphics->PopMatrix(MATRIXSTACK_WORLD);
        } else {
            binding.mesh->Render(technique);
        }
    }
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

void GrannyModel::SynchronizeAnimationTrackersWithModelTemplate() {
    const std::size_t count = static_cast<std::size_t>(modelTemplate->GetAnimationCount());
    // Trackers are matched to the template's animations by index. Equal counts return at once,
    // which also skips the delta-layer pass below.
    if (animationTrackers.size() == count) {
        return;
    }
    // Growing appends trackers for the new tail animations; e.g. 3 trackers against 5 animations
    // adds trackers for animations 3 and 4.
    for (std::size_t i = animationTrackers.size(); i < count; ++i) {
        animationTrackers.push_back(new AnimationTracker(this, modelTemplate->GetAnimation(static_cast<int>(i))));
    }
    // Shrinking deletes the tail trackers before resize drops their pointers.
    for (std::size_t i = count; i < animationTrackers.size(); ++i) {
        delete animationTrackers[i];
    }
    animationTrackers.resize(count);
    for (AnimationTracker* tracker : animationTrackers) {
        // Each delta tracker is put on layer 1. When the model does not have exactly one layer, a
        // delta layer with weights 1 and 1 is added first.
        if (!tracker->IsDeltaAnimation()) {
            continue;
        }
        if (animationLayers.size() != 1) {
            AddAnimationLayer(1.0f, 1.0f)->SetDelta(true);
        }
        tracker->SetLayer(1);
    }
}

AnimationTracker* GrannyModel::AddAnimationTracker(GrannyAnimation* animation) {
    // The model owns the new tracker and deletes it in its destructor.
    animationTrackers.push_back(new AnimationTracker(this, animation));
    return animationTrackers.back();
}

AnimationTracker* GrannyModel::GetAnimationTracker(unsigned int i) const {
    return i < animationTrackers.size() ? animationTrackers[i] : nullptr;
}

AnimationTracker* GrannyModel::GetAnimationTracker(const char* name) const {
    for (AnimationTracker* tracker : animationTrackers) {
        const char* own = tracker->GetName();
        // The match is case-insensitive and returns the first tracker found; a null name or a
        // nameless tracker never matches.
        if (own != nullptr && name != nullptr && strcasecmp(own, name) == 0) {
            return tracker;
        }
    }
    return nullptr;
}

AnimationLayer* GrannyModel::AddAnimationLayer(float weightNone, float weightAll) {
    // Each layer gets its own instance of the same stored model, so it samples with its own
    // controls and clock.
    AnimationLayer* layer = new AnimationLayer(this, GrannyInstantiateModel(modelTemplate->GetGrannyModel()));
    layer->SetLayeringWeights(weightNone, weightAll);
    // A layer made after idle frames joins the model's clock at once, not at 0.
    GrannySetModelClock(layer->GetModelInstance(), currentTime);
    // The new layer's index, counting from 1, is the layer count after this push.
    animationLayers.push_back(layer);
    return layer;
}

AnimationLayer* GrannyModel::GetAnimationLayer(int layer) const {
    // Index 1 maps to animationLayers[0]; 0, negative values and indices past the count give null.
    return (layer >= 1 && static_cast<std::size_t>(layer) <= animationLayers.size())
               ? animationLayers[static_cast<std::size_t>(layer - 1)]
               : nullptr;
}

bool GrannyModel::AreAnimationsActive(int minLayer) const {
    for (const AnimationTracker* tracker : animationTrackers) {
        // A tracker counts only when it is active, has positive weight and sits on minLayer or
        // higher; minLayer 0 covers every tracker.
        if (tracker->GetLayer() >= minLayer && tracker->IsActive() && tracker->GetWeight() > 0.0f) {
            return true;
        }
    }
    return false;
}

float GrannyModel::GetClock() const { return mainModelInstance->GetClock(); }

void GrannyModel::GetAccumulatedVdaMatrix(Matrix4& m, float time) {
    // When nothing is active or VDA is off, m is left exactly as the caller passed it.
    if (!AreAnimationsActive() || !isVdaEnabled) {
        return;
    }
    mainModelInstance->UpdateModelMatrix(time, Matrix4(), m);
    const Vector3 t = m.GetTranslation();
    // The translation is scaled per axis, as in Update, while the rotation stays unscaled.
    m.SetTranslation(t.x * scale.x, t.y * scale.y, t.z * scale.z);
}

void GrannyModel::GetPosedBoneMatrix(int bone, Matrix4& outMatrix) const {
    // The sampled world pose is used only after a sample and for a bone in range; otherwise the
    // skeleton's own bone matrix is used, or identity without a skeleton.
    if (wasAnimated && worldPose != nullptr && bone >= 0 && bone < worldPose->GetBoneCount()) {
        outMatrix = worldPose->GetWorld4x4(bone);
    } else if (skeleton != nullptr) {
        skeleton->GetBoneMatrix(bone, outMatrix);
    } else {
        outMatrix = Matrix4();
    }
}

void GrannyModel::GetCompositeBoneMatrix(int bone, Matrix4& outMatrix) const {
    if (wasAnimated && worldPose != nullptr && bone >= 0 && bone < worldPose->GetBoneCount()) {
        outMatrix = worldPose->GetComposite4x4(bone);
    } else {
        // Before a pose was sampled the model stands in its rest pose, whose composite (the
        // bone's rest matrix times the inverse of the same) is the identity. The rest matrix
        // itself would draw a rigid mesh one bone offset away from where it was modelled.
        outMatrix = Matrix4();
    }
}

void GrannyModel::GetWorldSpaceBoneMatrix(int bone, Matrix4& outMatrix) const {
    GetPosedBoneMatrix(bone, outMatrix);
    // The posed bone matrix is carried by the model matrix; the model's scale is not applied.
    outMatrix = outMatrix * matrix;
}

void GrannyModel::AddMesh(GrannyMesh* newMesh, bool rigidBinding) {
    // New bindings go at the end with no bone and no matrix. Bounds and render order are
    // recomputed, so alpha sorting includes the new mesh.
    meshes.push_back({newMesh, rigidBinding, true, -1, nullptr});
    newMesh->BindToSkeleton(skeleton, rigidBinding);
    if (rigidBinding && skeleton != nullptr && newMesh->GetBoneBindingCount() > 0) {
        meshes.back().boneIndex = skeleton->FindBone(newMesh->GetBoundBoneName(0), -1);
    }
    ComputeBoundingSphere();
    UpdateRenderOrder();
}

void GrannyModel::SetMeshTemplates(GrannyFile* grannyFile, GrannyScene* scene) {
    // With no scene given, the global Granny scene is searched.
    GrannyScene* from = scene != nullptr ? scene : Granny::Instance();
    std::vector<GrannyMeshTemplate*> found;
    from->GetMeshTemplates(grannyFile, found);
    for (GrannyMeshTemplate* mesh : found) {
        meshTemplates.push_back(mesh);
        // Each found template gets an empty slot, and only those slots get new meshes. The whole
        // set is then rebound to the template's skeleton, so rigid meshes find their bones.
        meshes.push_back({nullptr, false, true, -1, nullptr});
    }
    BindMeshSetToGrannyModel(TYPE_UNKNOWN);
    BindToSkeleton(modelTemplate->GetSkeleton());
    UpdateRenderOrder();
    ComputeBoundingSphere();
}

int GrannyModel::FindGrannyMesh(const char* meshName) const {
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const GrannyMesh* mesh = dynamic_cast<const GrannyMesh*>(meshes[i].mesh);
        // Returns the first slot whose GrannyMesh template has the name; other mesh types and
        // empty slots are skipped, and -1 means none.
        if (mesh != nullptr && mesh->GetMeshTemplate()->HasName(meshName)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives null for an index IsIndex rejects or for a slot whose mesh is not a GrannyMesh.
GrannyMesh* GrannyModel::GetGrannyMesh(int i) const { return IsIndex(i) ? dynamic_cast<GrannyMesh*>(meshes[static_cast<std::size_t>(i)].mesh) : nullptr; }
