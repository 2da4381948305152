/*
 * Tracks every live model instance in a process-wide list so that clock recentring can reach them
 * all, and holds the controls attached to one instance. The constructor registers the instance.
 * The destructor calls Detach on each of its controls and then unregisters the instance.
 * SampleAnimations wraps the controls' contributions in the pose's BeginBlend and EndBlend.
 * UpdateModelMatrix averages the controls' root motion by weight into a translation applied before
 * the incoming matrix.
 */
#include "Library/GrannyKit/ModelInstance.h"

#include "Library/GrannyKit/Control.h"
#include "Library/GrannyKit/LocalPose.h"

#include <algorithm>

namespace {

// A function-local static is built on first use, so an instance constructed during static
// initialisation still finds the list.
KitVector<ModelInstance*>& LiveInstances() {
    static KitVector<ModelInstance*> instances;
    return instances;
}

}  // namespace

ModelInstance::ModelInstance(const Gr2Model* model) : model(model) { LiveInstances().push_back(this); }

ModelInstance::~ModelInstance() {
    for (Control* control : controls) {
        control->Detach();
    }
    KitVector<ModelInstance*>& live = LiveInstances();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const Gr2Skeleton* ModelInstance::GetSkeleton() const {
    if (model == nullptr) {
        return nullptr;
    }
    const Gr2Model stored = *model;
    return stored.Skeleton;
}

int ModelInstance::GetBoneCount() const {
    const Gr2Skeleton* skeleton = GetSkeleton();
    if (skeleton == nullptr) {
        return 0;
    }
    const Gr2Skeleton stored = *skeleton;
    return stored.Bones.Count;
}

void ModelInstance::Attach(Control* control) { controls.push_back(control); }

// Removes every occurrence. Attach does not check for duplicates, so a control attached twice
// contributes twice until it is detached.
void ModelInstance::Detach(Control* control) {
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
}

void ModelInstance::SampleAnimations(LocalPose& pose) const {
    const Gr2Skeleton* skeleton = GetSkeleton();
    if (skeleton == nullptr) {
        return;
    }
    pose.BeginBlend();
    for (const Control* control : controls) {
        control->AddToBlend(pose);
    }
    pose.EndBlend(*skeleton);
}

// Root motion is a weighted average. Controls with weights 1 and 3 and motions (4,0,0) and (0,0,8)
// sum to (4,0,24) over a total of 4, giving (1,0,6). With no active control of positive weight,
// the motion stays zero.
void ModelInstance::UpdateModelMatrix(float seconds, const Matrix4& in, Matrix4& out) const {
    float motion[3] = {0.0f, 0.0f, 0.0f};
    float total = 0.0f;
    for (const Control* control : controls) {
        const float w = control->GetEffectiveWeight();
        if (!control->IsActive() || w <= 0.0f) {
            continue;
        }
        float part[3];
        control->RootMotion(seconds, part);
        for (int i = 0; i < 3; ++i) {
            motion[i] += part[i] * w;
        }
        total += w;
    }
    if (total > 0.0f) {
        for (float& m : motion) {
            m /= total;
        }
    }
    out = Matrix4::CreateTranslation(motion[0], motion[1], motion[2]) * in;
}

void ModelInstance::RecenterAllClocks(float offset) {
    for (ModelInstance* instance : LiveInstances()) {
        instance->clock += offset;
        for (Control* control : instance->controls) {
            control->Recentre(offset);
        }
    }
}

int ModelInstance::GetLiveInstanceCount() { return static_cast<int>(LiveInstances().size()); }
