/*
 * Implements the kit's entry points as null-checked forwards to its classes: model instances and
 * their clocks, controls, local and world poses, mesh queries, bindings and deformers. A control
 * is made in three steps. GrannyBeginControlledAnimation allocates a builder, the SetTrackGroup
 * calls fill it for one track group, and GrannyEndControlledAnimation turns it into a control and
 * frees it. Mesh getters reach a mesh's primary vertex data or primary topology through two local
 * helpers. They copy each stored record into a local before reading its fields.
 */
#include "Library/GrannyKit/GrannyKit.h"

#include "Library/GrannyKit/Control.h"
#include "Library/GrannyKit/KitTransform.h"
#include "Library/GrannyKit/LocalPose.h"
#include "Library/GrannyKit/MeshBinding.h"
#include "Library/GrannyKit/MeshDeformer.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/GrannyKit/TrackMask.h"
#include "Library/GrannyKit/WorldPose.h"

#include <strings.h>

namespace {

// Gives the mesh's primary vertex data, or null for a null mesh. Every vertex getter below starts
// here and returns its neutral value when this is null.
const Gr2VertexData* PrimaryVertices(const Gr2Mesh* mesh) {
    if (mesh == nullptr) {
        return nullptr;
    }
    const Gr2Mesh stored = *mesh;
    return stored.PrimaryVertexData;
}

// The builder's calls name a track group; only the one the builder was set up for is played.
bool IsBuilderGroup(const ControlBuilder* builder, int trackGroupIndex) {
    // A builder with no group yet (-1) accepts any non-negative index, and the first successful
    // setter pins it. After that, calls naming another index are ignored. For example, a target
    // set for group 2 and then a mask for group 3 leave the mask unset.
    return builder != nullptr && trackGroupIndex >= 0 &&
           (builder->trackGroupIndex < 0 || builder->trackGroupIndex == trackGroupIndex);
}

// Gives the mesh's primary topology, or null for a null mesh. The index and triangle-group getters
// read through it.
const Gr2TriTopology* PrimaryTopology(const Gr2Mesh* mesh) {
    if (mesh == nullptr) {
        return nullptr;
    }
    const Gr2Mesh stored = *mesh;
    return stored.PrimaryTopology;
}

}  // namespace

void GrannySetAllocator(KitMemory::AllocateCallback allocate, KitMemory::FreeCallback free) {
    KitMemory::SetCallbacks(allocate, free);
}

// A null model gives no instance. A made instance is released with GrannyFreeModelInstance.
ModelInstance* GrannyInstantiateModel(const Gr2Model* model) { return model != nullptr ? new ModelInstance(model) : nullptr; }

void GrannyFreeModelInstance(ModelInstance* instance) { delete instance; }

const Gr2Model* GrannyGetSourceModel(const ModelInstance* instance) {
    return instance != nullptr ? instance->GetSourceModel() : nullptr;
}

void GrannySetModelClock(ModelInstance* instance, float seconds) {
    if (instance != nullptr) {
        instance->SetClock(seconds);
    }
}

void GrannyUpdateModelMatrix(const ModelInstance* instance, float seconds, const Matrix4& in, Matrix4& out,
                             bool inverse) {
    // Without an instance there is no root motion, so the input matrix passes through unchanged.
    if (instance == nullptr) {
        out = in;
        return;
    }
    if (!inverse) {
        instance->UpdateModelMatrix(seconds, in, out);
        return;
    }
    // For the inverse, the motion alone is found by applying it to a default-constructed matrix.
    // The input is then multiplied on the right by that motion's inverse.
    Matrix4 moved;
    instance->UpdateModelMatrix(seconds, Matrix4(), moved);
    out = in * moved.Inverse();
}

void GrannyRecenterAllControlClocks(float offset) { ModelInstance::RecenterAllClocks(offset); }

bool GrannyFindTrackGroupForModel(const Gr2Animation* animation, const char* modelName, int& trackGroupIndex) {
    // Reset first, so any failed search, including one with null arguments, leaves the index at
    // -1.
    trackGroupIndex = -1;
    if (animation == nullptr || modelName == nullptr) {
        return false;
    }
    const Gr2Animation stored = *animation;
    // Null group entries are skipped. Names compare without regard to case, and the first match
    // wins, so a later group with the same name is never returned.
    for (int i = 0; i < stored.TrackGroups.Count; ++i) {
        const Gr2TrackGroup* group = stored.TrackGroups.Items[i];
        if (group == nullptr) {
            continue;
        }
        const Gr2TrackGroup g = *group;
        if (g.Name != nullptr && strcasecmp(g.Name, modelName) == 0) {
            trackGroupIndex = i;
            return true;
        }
    }
    return false;
}

// The builder is owned by the caller until GrannyEndControlledAnimation frees it. Its group starts
// at -1, so the first setter chooses the group.
ControlBuilder* GrannyBeginControlledAnimation(float startTime, const Gr2Animation* animation) {
    ControlBuilder* builder = new ControlBuilder;
    builder->animation = animation;
    builder->startTime = startTime;
    return builder;
}

void GrannySetTrackGroupTarget(ControlBuilder* builder, int trackGroupIndex, ModelInstance* instance) {
    if (IsBuilderGroup(builder, trackGroupIndex)) {
        // Every setter pins the group this way, so whichever setter runs first decides the one
        // group the control will play.
        builder->trackGroupIndex = trackGroupIndex;
        builder->target = instance;
    }
}

void GrannySetTrackGroupAccumulation(ControlBuilder* builder, int trackGroupIndex, int mode) {
    if (IsBuilderGroup(builder, trackGroupIndex)) {
        builder->trackGroupIndex = trackGroupIndex;
        builder->accumulation = mode;
    }
}

void GrannySetTrackGroupTrackMask(ControlBuilder* builder, int trackGroupIndex, const TrackMask* mask) {
    if (IsBuilderGroup(builder, trackGroupIndex)) {
        builder->trackGroupIndex = trackGroupIndex;
        builder->mask = mask;
    }
}

Control* GrannyEndControlledAnimation(ControlBuilder* builder) {
    if (builder == nullptr) {
        return nullptr;
    }
    Control* control = nullptr;
    // A control needs a target, an animation and a pinned group; a builder missing any of them
    // yields null. Modes 1 and 2 both become true here, so the two accumulating modes are not told
    // apart.
    if (builder->target != nullptr && builder->animation != nullptr && builder->trackGroupIndex >= 0) {
        control = new Control(builder->target, builder->animation, builder->trackGroupIndex,
                              builder->accumulation != GrannyNoAccumulation, builder->mask);
    }
    // The builder is deleted on both paths, so the caller must not touch it after this call,
    // whether or not a control came back.
    delete builder;
    return control;
}

// The control is released here; deleting null is a no-op.
void GrannyFreeControl(Control* control) { delete control; }

void GrannySetControlActive(Control* control, bool active) {
    if (control != nullptr) {
        control->SetActive(active);
    }
}

bool GrannyControlIsActive(const Control* control) { return control != nullptr && control->IsActive(); }

void GrannySetControlWeight(Control* control, float weight) {
    if (control != nullptr) {
        control->SetWeight(weight);
    }
}

float GrannyGetControlWeight(const Control* control) { return control != nullptr ? control->GetWeight() : 0.0f; }

void GrannySetControlSpeed(Control* control, float speed) {
    if (control != nullptr) {
        control->SetSpeed(speed);
    }
}

void GrannySetControlLoopCount(Control* control, int count) {
    if (control != nullptr) {
        control->SetLoopCount(count);
    }
}

int GrannyGetControlLoopCount(const Control* control) { return control != nullptr ? control->GetLoopCount() : 0; }

void GrannySetControlLoopIndex(Control* control, int index) {
    if (control != nullptr) {
        control->SetLoopIndex(index);
    }
}

void GrannySetControlRawLocalClock(Control* control, float clock) {
    if (control != nullptr) {
        control->SetRawLocalClock(clock);
    }
}

float GrannyGetControlRawLocalClock(const Control* control) {
    return control != nullptr ? control->GetRawLocalClock() : 0.0f;
}

float GrannyGetControlLocalDuration(const Control* control) {
    return control != nullptr ? control->GetLocalDuration() : 0.0f;
}

float GrannyGetControlDurationLeft(const Control* control) {
    return control != nullptr ? control->GetDurationLeft() : 0.0f;
}

void GrannySetControlEaseInCurve(Control* control, float startClock, float endClock, float startWeight,
                                 float startTangent, float endTangent, float endWeight) {
    if (control != nullptr) {
        control->SetEaseInCurve(startClock, endClock, startWeight, startTangent, endTangent, endWeight);
    }
}

void GrannySetControlEaseOutCurve(Control* control, float startClock, float endClock, float startWeight,
                                  float startTangent, float endTangent, float endWeight) {
    if (control != nullptr) {
        control->SetEaseOutCurve(startClock, endClock, startWeight, startTangent, endTangent, endWeight);
    }
}

void GrannySetControlEaseIn(Control* control, bool on) {
    if (control != nullptr) {
        control->SetEaseIn(on);
    }
}

void GrannySetControlEaseOut(Control* control, bool on) {
    if (control != nullptr) {
        control->SetEaseOut(on);
    }
}

// A negative or zero count makes an empty pose rather than a negative-sized one.
LocalPose* GrannyNewLocalPose(int boneCount) { return new LocalPose(boneCount > 0 ? boneCount : 0); }

void GrannyFreeLocalPose(LocalPose* pose) { delete pose; }

KitTransform* GrannyGetLocalPoseTransform(LocalPose* pose, int bone) {
    // A bone outside 0..count-1 gives null instead of a reference past the pose's transforms.
    return pose != nullptr && bone >= 0 && bone < pose->GetBoneCount() ? &pose->GetTransform(bone) : nullptr;
}

WorldPose* GrannyNewWorldPose(int boneCount) { return new WorldPose(boneCount > 0 ? boneCount : 0); }

void GrannyFreeWorldPose(WorldPose* pose) { delete pose; }

void GrannySampleModelAnimations(const ModelInstance* instance, int /*firstBone*/, int /*boneCount*/,
                                 LocalPose* pose) {
    if (instance != nullptr && pose != nullptr) {
        instance->SampleAnimations(*pose);
    }
}

void GrannyBuildWorldPose(const Gr2Skeleton* skeleton, int /*firstBone*/, int /*boneCount*/, const LocalPose* pose,
                          const Matrix4* offset, WorldPose* world) {
    if (skeleton != nullptr && pose != nullptr && world != nullptr) {
        world->Build(*skeleton, *pose);
        (void)offset;
    }
}

void GrannySampleModelAnimationsAccelerated(const ModelInstance* instance, int boneCount, const Matrix4* offset,
                                            LocalPose* scratch, WorldPose* world) {
    // Without an instance or a skeleton, neither step runs, and scratch and world keep their
    // earlier contents.
    if (instance == nullptr || instance->GetSkeleton() == nullptr) {
        return;
    }
    // Scratch carries the sampled local pose into the world build. The world is built against the
    // instance's own skeleton, so both poses should match that skeleton's bone count.
    GrannySampleModelAnimations(instance, 0, boneCount, scratch);
    GrannyBuildWorldPose(instance->GetSkeleton(), 0, boneCount, scratch, offset, world);
}

const Matrix4* GrannyGetWorldPose4x4(const WorldPose* world, int bone) {
    // Bones out of range give null, as for local poses.
    return world != nullptr && bone >= 0 && bone < world->GetBoneCount() ? &world->GetWorld4x4(bone) : nullptr;
}

const Matrix4* GrannyGetWorldPoseComposite4x4(const WorldPose* world, int bone) {
    return world != nullptr && bone >= 0 && bone < world->GetBoneCount() ? &world->GetComposite4x4(bone) : nullptr;
}

const Matrix4* GrannyGetWorldPoseComposite4x4Array(const WorldPose* world) {
    // This composite array is also what GrannyDeformVertices passes to the deformer.
    return world != nullptr ? world->GetComposite4x4Array() : nullptr;
}

void GrannyModulationCompositeLocalPose(LocalPose* base, float weightNone, float weightAll, const TrackMask* mask,
                                        const LocalPose* layer) {
    if (base != nullptr && layer != nullptr) {
        LocalPose::ModulationComposite(*base, weightNone, weightAll, mask, *layer);
    }
}

void GrannyFreeTrackMask(TrackMask* mask) { delete mask; }

void GrannyBuildSkeletonRelativeTransform(const Gr2Skeleton* skeleton, int bone, Matrix4& out) {
    // A null skeleton gives a default-constructed matrix. A bone the skeleton lacks is left to
    // WorldPose::RestMatrix.
    out = skeleton != nullptr ? WorldPose::RestMatrix(*skeleton, bone) : Matrix4();
}

bool GrannyFindMatchingMember(const DataTypeDefinition* type, const void* object, const char* name, Variant& member) {
    return TreeConverter::FindMatchingMember(type, object, name, member);
}

void GrannyMultiply(KitTransform& result, const KitTransform& parent, const KitTransform& child) {
    KitTransform::Multiply(result, parent, child);
}

void GrannyBuildInverse(KitTransform& result, const KitTransform& source) { KitTransform::BuildInverse(result, source); }

void GrannyBuildCompositeTransform4x4(const KitTransform& transform, Matrix4& out) { transform.BuildComposite4x4(out); }

bool GrannyMeshIsRigid(const Gr2Mesh* mesh) {
    if (mesh == nullptr) {
        // A null mesh counts as rigid.
        return true;
    }
    const Gr2Mesh stored = *mesh;
    // A mesh with zero or one bone binding is rigid; two or more make it not rigid.
    return stored.BoneBindings.Count <= 1;
}

int GrannyGetMeshVertexCount(const Gr2Mesh* mesh) {
    const Gr2VertexData* data = PrimaryVertices(mesh);
    if (data == nullptr) {
        return 0;
    }
    const Gr2VertexData stored = *data;
    // A negative stored count is reported as 0, so callers can size buffers from it directly.
    return stored.Vertices.Count > 0 ? stored.Vertices.Count : 0;
}

const void* GrannyGetMeshVertices(const Gr2Mesh* mesh) {
    const Gr2VertexData* data = PrimaryVertices(mesh);
    if (data == nullptr) {
        return nullptr;
    }
    const Gr2VertexData stored = *data;
    return stored.Vertices.Items;
}

const DataTypeDefinition* GrannyGetMeshVertexType(const Gr2Mesh* mesh) {
    const Gr2VertexData* data = PrimaryVertices(mesh);
    if (data == nullptr) {
        return nullptr;
    }
    const Gr2VertexData stored = *data;
    return stored.Vertices.Type;
}

int GrannyGetMeshIndexCount(const Gr2Mesh* mesh) {
    const Gr2TriTopology* topology = PrimaryTopology(mesh);
    if (topology == nullptr) {
        return 0;
    }
    const Gr2TriTopology t = *topology;
    // 32-bit indices take precedence whenever any are present; otherwise the 16-bit count is used.
    // For example, 0 32-bit and 36 16-bit indices give 36.
    return t.Indices.Count > 0 ? t.Indices.Count : (t.Indices16.Count > 0 ? t.Indices16.Count : 0);
}

int GrannyGetMeshBytesPerIndex(const Gr2Mesh* mesh) {
    const Gr2TriTopology* topology = PrimaryTopology(mesh);
    if (topology == nullptr) {
        return 2;
    }
    const Gr2TriTopology t = *topology;
    // This must make the same choice as the index count and index pointer getters: 4 bytes only
    // when 32-bit indices exist. A missing topology reports 2 alongside a count of 0.
    return t.Indices.Count > 0 ? 4 : 2;
}

const void* GrannyGetMeshIndices(const Gr2Mesh* mesh) {
    const Gr2TriTopology* topology = PrimaryTopology(mesh);
    if (topology == nullptr) {
        return nullptr;
    }
    const Gr2TriTopology t = *topology;
    // The same test as the count and width getters, so pointer, count and width always describe
    // one list.
    return t.Indices.Count > 0 ? static_cast<const void*>(t.Indices.Items) : static_cast<const void*>(t.Indices16.Items);
}

int GrannyGetMeshTriangleGroupCount(const Gr2Mesh* mesh) {
    const Gr2TriTopology* topology = PrimaryTopology(mesh);
    if (topology == nullptr) {
        return 0;
    }
    const Gr2TriTopology t = *topology;
    return t.Groups.Count > 0 ? t.Groups.Count : 0;
}

const Gr2TriMaterialGroup* GrannyGetMeshTriangleGroups(const Gr2Mesh* mesh) {
    const Gr2TriTopology* topology = PrimaryTopology(mesh);
    if (topology == nullptr) {
        return nullptr;
    }
    const Gr2TriTopology t = *topology;
    // An empty group list gives null rather than a pointer to no groups.
    return t.Groups.Count > 0 ? t.Groups.Items : nullptr;
}

MeshBinding* GrannyNewMeshBinding(const Gr2Mesh* mesh, const Gr2Skeleton* /*fromSkeleton*/,
                                  const Gr2Skeleton* toSkeleton) {
    // The binding is built against the posed skeleton; without a mesh or that skeleton there is no
    // binding.
    return mesh != nullptr && toSkeleton != nullptr ? new MeshBinding(*mesh, *toSkeleton) : nullptr;
}

void GrannyFreeMeshBinding(MeshBinding* binding) { delete binding; }

const int* GrannyGetMeshBindingFromBoneIndices(const MeshBinding* binding) {
    return binding != nullptr ? binding->GetBoneIndices() : nullptr;
}

int GrannyGetMeshBindingBoneCount(const MeshBinding* binding) { return binding != nullptr ? binding->GetBoneCount() : 0; }

MeshDeformer* GrannyNewMeshDeformer(const DataTypeDefinition* inputLayout, const DataTypeDefinition* outputLayout,
                                    int /*deformationType*/, int /*flags*/) {
    // Both layouts are required; the deformer is built from the two layouts alone.
    return inputLayout != nullptr && outputLayout != nullptr ? new MeshDeformer(inputLayout, outputLayout) : nullptr;
}

void GrannyFreeMeshDeformer(MeshDeformer* deformer) { delete deformer; }

void GrannyDeformVertices(const MeshDeformer* deformer, const MeshBinding* binding, const WorldPose* world,
                          int vertexCount, const void* input, void* output, bool consoleOrder) {
    // Any missing piece makes the call a no-op, and output is left unwritten.
    if (deformer == nullptr || binding == nullptr || world == nullptr || input == nullptr || output == nullptr) {
        return;
    }
    // The binding's bone indices select matrices from the world pose's composite array. Both
    // counts go along so the deformer can check each index against them.
    deformer->Deform(binding->GetBoneIndices(), binding->GetBoneCount(), world->GetComposite4x4Array(),
                     world->GetBoneCount(), vertexCount, input, output, consoleOrder);
}
