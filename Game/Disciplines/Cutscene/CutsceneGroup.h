#pragma once
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Library/Util/String.h"

// A sub-cutscene played under a condition: a cutscene of a cast that this action alone drives
// while it runs, looking names up through the owner. It does not end by itself.
class CutsceneGroup : public CutsceneAction {
public:
    enum PlayMode : int {
        PLAYMODE_ALWAYS = 0,
        PLAYMODE_NEVER = 1,
        // The owner's string named by value reads "True" (in any letter case).
        PLAYMODE_ISTRUE = 2,
        // It reads "False".
        PLAYMODE_ISFALSE = 3,
    };

    void Start() override;
    void Update(float deltaTime) override;
    void End() override;
    void Reset() override;
    // The child is forgotten and found again at the next start.
    void Serialize(Serializer* serializer, const char* name) override;
    bool Evaluate() const;

    int playMode = PLAYMODE_ALWAYS;
    String value;
    String cutsceneName;
    String cutsceneCast;
    Cutscene* childCutscene = nullptr;
    bool isTrue = false;

private:
    // The cast's cutscene of that exact name; none that would run the owner or one of the
    // cutscenes running it, which would play itself without end.
    Cutscene* FindChild() const;
};
