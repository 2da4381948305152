/*
 * Shows a freestyle trick's name on the item's text, a round score bar and a finished trick's
 * score. SetScoreBarValue turns the bar through its start angle. StartDisplayScoreResult starts a
 * one-second countdown, which Update runs down; the bar stays hidden while the countdown is
 * positive, and Render2d draws the score only during it.
 */
#include "Game/Hud/HudTrickStatus.h"

#include "Game/Hud/Hud.h"
#include "Library/Math/Math.h"
#include "Library/Menu/MenuCircleImage.h"
#include "Library/Menu/MenuText.h"

namespace {

constexpr unsigned int TRICK_SCORE_ROOM = 15;
constexpr unsigned int TRICK_ROOM = 63;

}  // namespace

HudTrickStatus::HudTrickStatus(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic),
      status(ItemAs<MenuText>()),
      background(ChildAs<MenuItem>("FreeStyleBg")),
      bar(background != nullptr ? ChildAs<MenuCircleImage>("FreeStyleBar") : nullptr) {
    if (status != nullptr) {
        status->textId = -1;
        ReserveRoom(status->text, TRICK_ROOM);
    }
    ReserveRoom(shownScore, TRICK_SCORE_ROOM);
}

void HudTrickStatus::SetText(const String& trick) {
    state = STATE_READY_IN;
    text = trick;
    if (status != nullptr) {
        status->text = text;
    }
}

void HudTrickStatus::StartDisplayScoreResult(int score) {
    resultDisplayTime = 1.0f;
    resultScore = score;
}

void HudTrickStatus::SetDisplayScoreBar(bool show) {
    displayScoreBar = show;
    ShowItem(background, show);
}

void HudTrickStatus::SetScoreBarValue(float value) {
    scoreBarValue = Math::Clamp(value, 0.0f, 1.0f);
    if (bar != nullptr) {
        // For a value of 0.5: 3.4208 - 0.2880 = 3.1329 radians.
        bar->startAngle = EMPTY_BAR_ANGLE - FULL_BAR_TURN * scoreBarValue;
    }
}

void HudTrickStatus::Reset() {
    timer = 0.0f;
    state = STATE_READY_OUT;
    text = "";
    SetScoreBarValue(0.0f);
    SetDisplayScoreBar(false);
    resultDisplayTime = -1.0f;
}

void HudTrickStatus::Update(float deltaTime) {
    // The countdown keeps falling below zero; a negative value means no result is showing.
    resultDisplayTime -= deltaTime;
    // The bar makes way while a result shows.
    ShowItem(background, displayScoreBar && resultDisplayTime < 0.0f && alpha > 0.0f);
}

void HudTrickStatus::GetResultLook(Vector2& position, float& scale, float& opacity) const {
    const float u = 1.0f - Math::Clamp(resultDisplayTime, 0.0f, 1.0f);
    // A smooth step of the elapsed share. With 1 s left, u = 0 and k = 0: 100 below the top
    // centre, scale 0.7, opaque. With 0.5 s left, k = 0.5: 50 below, scale 1.0, half faded. At the
    // end, k = 1: at the top centre, scale 1.3, gone.
    const float k = (3.0f - 2.0f * u) * u * u;
    position = Vector2(0.0f, 100.0f - 100.0f * k);
    scale = 0.6f * k + 0.7f;
    opacity = 1.0f - k;
}

void HudTrickStatus::Render2d() {
    if (resultDisplayTime <= 0.0f) {
        return;
    }
    Vector2 position;
    float scale = 1.0f;
    float resultAlpha = 1.0f;
    GetResultLook(position, scale, resultAlpha);
    shownScore.Format("%d", resultScore);
    Hud::RenderHudText(shownScore, position, Align2d::ANCHOR_TOP_CENTER, Hud::TC_POSITIVE, scale, resultAlpha);
}
