#pragma once
#include "Library/GrannyKit/LocalPose.h"

#include <memory>

class GrannyModel;
class ModelInstance;
class TrackMask;

// A second instance of a model whose pose is blended over the main pose through a mask; a
// delta layer adds its animation's change since its first frame instead.
class AnimationLayer {
public:
    AnimationLayer(GrannyModel* model, ModelInstance* instance);
    virtual ~AnimationLayer();
    AnimationLayer(const AnimationLayer&) = delete;
    AnimationLayer& operator=(const AnimationLayer&) = delete;

    void SetLayeringWeights(float none, float all) {
        layeringWeightNone = none;
        layeringWeightAll = all;
    }
    float GetLayeringWeightNone() const { return layeringWeightNone; }
    float GetLayeringWeightAll() const { return layeringWeightAll; }
    void SetTrackMask(TrackMask* mask);
    const TrackMask* GetTrackMask() const { return trackMask.get(); }
    bool IsDelta() const { return isDelta; }
    void SetDelta(bool delta) { isDelta = delta; }
    ModelInstance* GetModelInstance() const { return modelInstance.get(); }
    LocalPose& GetLocalPose() { return localPose; }
    // Where a delta layer samples its first frame, kept so that steady frames allocate nothing.
    LocalPose& GetStartPose() { return startPose; }

private:
    GrannyModel* model;
    std::unique_ptr<ModelInstance> modelInstance;
    LocalPose localPose;
    LocalPose startPose;
    std::unique_ptr<TrackMask> trackMask;
    float layeringWeightNone = 0.0f;
    float layeringWeightAll = 1.0f;
    bool isDelta = false;
};
