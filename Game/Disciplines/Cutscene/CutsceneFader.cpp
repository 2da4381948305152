/*
 * Drives the global screen fader. Start sets the colour and begins a fade, and Update waits for
 * the fader to finish; for an in-and-out fade it then starts the return leg before the action
 * ends.
 */
#include "Game/Disciplines/Cutscene/CutsceneFader.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/Serialization/Serializer.h"

void CutsceneFader::Start() {
    CutsceneAction::Start();
    ScreenFader* const fader = ScreenFader::Instance();
    fader->SetFadeColor(fadeColor);
    // An in-and-out fade always goes to 0, the colour alone, first, whatever the target is.
    fader->Fade(inAndOut ? 0.0f : fadeTarget, fadeDuration);
}

void CutsceneFader::Update(float deltaTime) {
    CutsceneAction::Update(deltaTime);
    ScreenFader* const fader = ScreenFader::Instance();
    if (!started || ended || !fader->FinishedFading()) {
        return;
    }
    // After the first leg the alpha is 0, so a fade to 1 brings the picture back; when that leg
    // finishes the alpha is above 0 and the action ends.
    if (inAndOut && fader->GetAlpha() <= 0.0f) {
        fader->SetFadeColor(fadeColor);
        fader->Fade(1.0f, fadeDuration);
        return;
    }
    ended = true;
}

void CutsceneFader::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CutsceneModelAction", name);
    CutsceneAction::Serialize(serializer, name);
    serializer->Update("InAndOut", &inAndOut);
    serializer->Update("FadeTarget", &fadeTarget);
    serializer->Update("FadeDuration", &fadeDuration);
    serializer->Update("FadeColor", &fadeColor);
    serializer->SectionEnd();
}
