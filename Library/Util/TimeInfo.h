#pragma once
#include "Library/Util/Singleton.h"

// Frame time bookkeeping, advanced once per frame by the program object with the frame time.
class TimeInfo : public Singleton<TimeInfo> {
public:
    // Seconds of the last frame.
    float deltaTime;
    // Seconds accumulated.
    float gameTime;
    float totalTime;
    int gameFrames;

    // One frame of dt seconds.
    void Update(float dt);

private:
    friend class Singleton<TimeInfo>;
    TimeInfo() : deltaTime(0.0f), gameTime(0.0f), totalTime(0.0f), gameFrames(0) {}
};
