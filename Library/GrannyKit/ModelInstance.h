#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/GrannyKit/KitAllocator.h"
#include "Library/GrannyKit/KitObject.h"
#include "Library/Math/Matrix4.h"

class Control;
class LocalPose;

// One playing copy of a stored model: its model clock and the controls that drive it. Every
// instance is listed in the runtime so that the hourly recentring moves all model clocks and
// all control clocks together (RecenterAllClocks): after it every raw local clock reads what it
// read before, so no animation jumps.
class ModelInstance : public KitObject {
public:
    explicit ModelInstance(const Gr2Model* model);
    ~ModelInstance();
    ModelInstance(const ModelInstance&) = delete;
    ModelInstance& operator=(const ModelInstance&) = delete;

    const Gr2Model* GetSourceModel() const { return model; }
    const Gr2Skeleton* GetSkeleton() const;
    int GetBoneCount() const;
    void SetClock(float seconds) { clock = seconds; }
    float GetClock() const { return clock; }

    void Attach(Control* control);
    void Detach(Control* control);
    const KitVector<Control*>& GetControls() const { return controls; }

    // The weighted blend of every active control of weight above 0 (LocalPose explains the
    // normalisation); bones no control animates keep their rest transform.
    void SampleAnimations(LocalPose& pose) const;
    // The root motion of the controls over the last seconds, weighted like the pose, applied to
    // the model matrix: out = translation(motion) x in.
    void UpdateModelMatrix(float seconds, const Matrix4& in, Matrix4& out) const;

    static void RecenterAllClocks(float offset);
    static int GetLiveInstanceCount();

private:
    const Gr2Model* model;
    float clock = 0.0f;
    KitVector<Control*> controls;
};
