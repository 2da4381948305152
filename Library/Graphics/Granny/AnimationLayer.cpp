/*
 * Builds a layer's two poses and owns its track mask, deleting the earlier mask whenever a new one
 * is set.
 */
#include "Library/Graphics/Granny/AnimationLayer.h"

#include "Library/GrannyKit/ModelInstance.h"
#include "Library/GrannyKit/TrackMask.h"

// Without an instance both poses have no bones; startPose takes localPose's count, which works
// because localPose is declared, and so initialised, first.
AnimationLayer::AnimationLayer(GrannyModel* model_, ModelInstance* instance)
    : model(model_), modelInstance(instance), localPose(instance != nullptr ? instance->GetBoneCount() : 0),
      startPose(localPose.GetBoneCount()) {}

AnimationLayer::~AnimationLayer() = default;

void AnimationLayer::SetTrackMask(TrackMask* mask) { trackMask.reset(mask); }
