/*
 * Base lifecycle of a timeline action: Start and End flip the started and ended flags together,
 * Reset clears both flags and the clock, and Update counts time only in between.
 */
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Library/Serialization/Serializer.h"

void CutsceneAction::Start() {
    started = true;
    ended = false;
}

void CutsceneAction::Update(float deltaTime) {
    if (started && !ended) {
        activeTime += deltaTime;
    }
}

void CutsceneAction::End() {
    started = false;
    ended = true;
}

void CutsceneAction::Reset() {
    started = false;
    ended = false;
    activeTime = 0.0f;
}

void CutsceneAction::Serialize(Serializer* serializer, const char*) {
    serializer->Update("StartTime", &startTime);
}
