#pragma once
#include "Game/Disciplines/Cutscene/CutsceneModelActionBase.h"

// A character showing how the race went: the well-done animation when the owner's "Mood"
// reads "WellDone", else the poorly-done one.
class CutsceneMoodAction : public CutsceneModelActionBase {
public:
    static constexpr const char* MOOD = "Mood";
    static constexpr const char* WELL_DONE = "WellDone";

    // Finds the character by name through the owner and its parents.
    void Start() override;
    String GetAnimationName() const override;
    void Serialize(Serializer* serializer, const char* name) override;

    String characterName;
    String doneWell{"finishGood"};
    String donePoorly{"finishBad"};
};
