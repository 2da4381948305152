#pragma once

// The matrices ground effects draw with while it lives: the current camera's projection with
// its near distance pushed out by the bias (so that tracks and marks lie visibly on the ground
// they were placed on), and world positions as given.
class DepthBiasPass {
public:
    explicit DepthBiasPass(float depthBias);
    ~DepthBiasPass();
    DepthBiasPass(const DepthBiasPass&) = delete;
    DepthBiasPass& operator=(const DepthBiasPass&) = delete;
};
