#pragma once
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Library/Util/Color.h"

// A screen fade in a colour: to a target value, or out to the colour and back to the picture.
// It ends once the screen fader is done.
class CutsceneFader : public CutsceneAction {
public:
    void Start() override;
    void Update(float deltaTime) override;
    // Settings files know this section by the model action's name.
    void Serialize(Serializer* serializer, const char* name) override;

    bool inAndOut = false;
    // The screen fader's value to reach: 1 the full picture, 0 the colour alone.
    float fadeTarget = 0.0f;
    float fadeDuration = 1.0f;
    Color fadeColor;
};
