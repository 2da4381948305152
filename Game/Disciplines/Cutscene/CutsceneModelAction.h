#pragma once
#include "Game/Disciplines/Cutscene/CutsceneModelActionBase.h"

// A prop of a cast as the actor, placed and moved like a character.
class CutsceneModelAction : public CutsceneModelActionBase {
public:
    String GetAnimationName() const override { return animationName; }
    // Finds the actor once the prop's name and cast are read.
    void Serialize(Serializer* serializer, const char* name) override;

    // No settings key fills it.
    String animationName;
    String propName;
    String propCast;
};
