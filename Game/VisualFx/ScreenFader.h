#pragma once
#include "Library/Base/Object.h"
#include "Library/Main/Fader.h"
#include "Library/Util/Color.h"

// Covers the whole screen with a colour whose opacity fades over time: the fades to and from
// black of the disciplines, cutscenes, ceremonies and cameras. The program object advances it
// every frame on game time and draws it last in its 2D pass.
class ScreenFader : public Object {
public:
    // The one fader, created on first use and gone at program exit.
    static ScreenFader* Instance();

    ScreenFader();
    ~ScreenFader() override;

    void Update(float deltaTime);
    // The colour over the whole virtual screen with the opacity 1 - GetAlpha(); nothing while
    // the picture shows fully or while a popup or system message is up (the fade itself runs
    // on, only its drawing waits for the message to close).
    void Render2d();
    // A duration of exactly -1 means defaultFadeDuration; a duration of 0 sets the value at once.
    void Fade(float alpha, float duration);
    void SetAlpha(float alpha);
    // 1 shows the picture, 0 covers it completely.
    float GetAlpha() const;
    // The last fade has reached its target (a faded camera switch waits for it).
    bool FinishedFading() const { return fader.FinishedFading(); }
    // All four components; the alpha is replaced at every draw.
    void SetFadeColor(const Color& color);
    const Color& GetFadeColor() const { return fadeColor; }
    float GetDefaultFadeDuration() const { return defaultFadeDuration; }

    void Serialize(Serializer* serializer, const char* name) override;

private:
    Fader fader;
    Color fadeColor;
    float defaultFadeDuration = 0.5f;
};
