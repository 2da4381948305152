#pragma once
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Library/Util/String.h"

class Voice;

// A sound event played when the action starts. It stays started until the cutscene is reset.
class CutsceneSoundAction : public CutsceneAction {
public:
    CutsceneSoundAction() = default;
    ~CutsceneSoundAction() override;

    void Start() override;
    void Update(float) override {}
    void End() override {}
    // The voice is made anew from the name read.
    void Serialize(Serializer* serializer, const char* name) override;

    String soundName;
    Voice* voice = nullptr;

private:
    void ReleaseVoice();
};
