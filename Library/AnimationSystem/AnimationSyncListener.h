#pragma once

class AnimationSyncPoint;
struct AnimationSyncPointInfo;

// Told by the animation system about every sync point an active sequence or overlay reaches.
class AnimationSyncListener {
public:
    virtual ~AnimationSyncListener() = default;
    virtual void OnSyncPoint(AnimationSyncPoint* syncPoint, AnimationSyncPointInfo* info) = 0;
};
