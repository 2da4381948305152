#include "Library/Main/GameSpeedFactor.h"

#include "Library/CommonSettings.h"

GameSpeedFactor::~GameSpeedFactor() = default;

void GameSpeedFactor::Update(float dt) {
    const bool wasFading = !FinishedFading();
    Fader::Update(dt);
    if (wasFading) {
        CommonSettings::Instance()->gameSpeedFactor = GetFadeValue();
    }
}

void GameSpeedFactor::FadeTo(float target, float time) {
    SetFade(CommonSettings::Instance()->gameSpeedFactor);
    Fader::FadeTo(target, time);
    // A change that completes at once has no frame of fading to write it in; without this
    // a jump of the speed would never reach the setting.
    if (FinishedFading()) {
        CommonSettings::Instance()->gameSpeedFactor = GetFadeValue();
    }
}
