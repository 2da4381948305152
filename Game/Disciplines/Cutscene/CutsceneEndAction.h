#pragma once
#include "Game/Disciplines/Cutscene/CutsceneAction.h"

// The end of the timeline: the cutscene stops in the frame this action becomes due.
class CutsceneEndAction : public CutsceneAction {
public:
    void Start() override;
    void Serialize(Serializer* serializer, const char* name) override;
};
