/*
 * Records one frame: its duration, the accumulated times and the count.
 */
#include "Library/Util/TimeInfo.h"

void TimeInfo::Update(float dt) {
    deltaTime = dt;
    gameTime += dt;
    totalTime += dt;
    ++gameFrames;
}
