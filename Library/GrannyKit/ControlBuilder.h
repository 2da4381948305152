#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/GrannyKit/KitObject.h"

class ModelInstance;
class TrackMask;

// What a control is made from between GrannyBeginControlledAnimation and
// GrannyEndControlledAnimation: the animation, the clock it starts at, and for the one track
// group it plays, the instance it drives, its accumulation mode and its mask. A builder without
// a target makes no control, so a half-set-up control never reaches an instance.
struct ControlBuilder : KitObject {
    const Gr2Animation* animation = nullptr;
    // Kept for the caller's record: a control's clock starts at 0 at its instance's clock when it
    // is made, and the engine sets clocks explicitly when it starts a playback.
    float startTime = 0.0f;
    int trackGroupIndex = -1;
    ModelInstance* target = nullptr;
    int accumulation = 0;  // 0 none; 1 constant and 2 variable delta both accumulate root motion
    const TrackMask* mask = nullptr;
};
