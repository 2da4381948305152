#pragma once
#include "Game/Disciplines/Cutscene/CutsceneModelActionBase.h"

// A character the cutscene was handed under a name ("CurrentPlayer" ...) playing an animation.
class CutsceneCharacterAction : public CutsceneModelActionBase {
public:
    // Finds the actor by name through the owner and its parents.
    void Start() override;
    String GetAnimationName() const override { return animationName; }
    // The actor is forgotten and found again at the next start.
    void Serialize(Serializer* serializer, const char* name) override;

    String characterName;
    String animationName;
};
