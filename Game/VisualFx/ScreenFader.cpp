/*
 * Draws a full-screen quad whose opacity comes from a single Fader. Fade and SetAlpha set the
 * fader's target or value, Update advances it, and Render2d turns its value into the quad's alpha.
 * The colour and the default fade time come from the settings section.
 */
#include "Game/VisualFx/ScreenFader.h"

#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/Serialization/Serializer.h"

namespace {

constexpr float DEFAULT_DURATION_MARK = -1.0f;

}  // namespace

ScreenFader* ScreenFader::Instance() {
    static ScreenFader instance;
    return &instance;
}

ScreenFader::ScreenFader() : fadeColor(Color::BLACK) {
    // The fader starts at 1, so the picture is fully shown until the first fade.
    fader.SetFade(1.0f);
}

ScreenFader::~ScreenFader() = default;

void ScreenFader::Update(float deltaTime) {
    fader.Update(deltaTime);
}

void ScreenFader::Render2d() {
    // Example: a fader value of 0.25 gives a quad with alpha 0.75.
    const float coverage = 1.0f - fader.GetFadeValue();
    if (coverage == 0.0f) {
        return;
    }
    // A message's own screen must stay readable under a running fade.
    if (PopupMessage::popupMessageShown || SystemPopupMessage::systemMessageShow) {
        return;
    }
    fadeColor.alpha = coverage;
    ::Render2d::Instance()->RenderQuad(Align2d::fullscreenRect, fadeColor);
}

void ScreenFader::Fade(float alpha, float duration) {
    // Only the exact value -1 is replaced; any other negative duration goes to the Fader as given.
    const float time = duration == DEFAULT_DURATION_MARK ? defaultFadeDuration : duration;
    fader.FadeTo(alpha, time);
}

void ScreenFader::SetAlpha(float alpha) {
    fader.SetFade(alpha);
}

float ScreenFader::GetAlpha() const {
    return fader.GetFadeValue();
}

void ScreenFader::SetFadeColor(const Color& color) {
    fadeColor = color;
}

void ScreenFader::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("ScreenFader", name);
    serializer->Update("FadeColor", &fadeColor);
    serializer->Update("FadeDuration", &defaultFadeDuration);
    serializer->SectionEnd();
}
