#include "Game/Hud/HudTimer.h"

#include "Game/Hud/Hud.h"
#include "Game/Hud/HudTextFormat.h"
#include "Library/Debug/Debug.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"

#include <cmath>
#include <cstdio>

namespace {

struct TimeParts {
    int minutes;
    int seconds;
    int hundredths;
};

// Hundredths cut off, not rounded, as the results, the final score and the highscores show a
// time: the clock at the finish reads what the tables will.
TimeParts Split(float t) {
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const float rest = t - 60.0f * static_cast<float>(minutes);
    const int whole = static_cast<int>(rest);
    return {minutes, whole, static_cast<int>(100.0f * (rest - static_cast<float>(whole)))};
}

}  // namespace

HudTimer::HudTimer(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic),
      timeItem(ChildAs<MenuText>("Time")),
      scoreItem(ChildAs<MenuText>("FreeStyleScore")),
      checkPointStartPos(Align2d::ConvertPosition(Vector2(0.0f, 0.0f), Align2d::ANCHOR_TOP_LEFT, true)),
      checkPointTargetPos(Align2d::ConvertPosition(Vector2(0.0f, 90.0f), Align2d::ANCHOR_TOP_CENTER, true)) {
    if (item != nullptr) {
        // The split slides out from under the panel: where the panel is drawn is needed.
        item->calculateScreenRect = true;
    }
    if (scoreItem != nullptr) {
        scoreItem->text.Clear();
        scoreItem->textId = -1;
    }
    if (timeItem != nullptr) {
        timeItem->textId = -1;
        ReserveRoom(timeItem->text, TEXT_ROOM);
    }
    ReserveRoom(checkPointTime, TEXT_ROOM);
}

void HudTimer::SetTime(float t) {
    timeValue = t;
    if (timeItem == nullptr) {
        return;
    }
    const TimeParts parts = Split(t);
    char minutes[16];
    char seconds[32];
    std::snprintf(minutes, sizeof(minutes), "%02d", parts.minutes);
    std::snprintf(seconds, sizeof(seconds), "%02d.%02d", parts.seconds, parts.hundredths);
    char withMinutes[TEXT_ROOM + 1];
    char shown[TEXT_ROOM + 1];
    HudTextFormat::ReplaceFirstNoCase(TextManager::Instance()->GetText(TIME_TEXT, 0), "*minutes*", minutes,
                                      withMinutes, sizeof(withMinutes));
    HudTextFormat::ReplaceFirstNoCase(withMinutes, "*seconds*", seconds, shown, sizeof(shown));
    timeItem->text = shown;
}

void HudTimer::SetBestTime(float) {}

void HudTimer::TriggerCheckPoint(TriggerType type, float time) {
    if (type < TRIGGER_NEUTRAL || type > TRIGGER_NEGATIVE) {
        Warning("HudTimer::TriggerCheckPoint: unknown trigger type %d, shown as neutral\n", static_cast<int>(type));
        type = TRIGGER_NEUTRAL;
    }
    const TimeParts parts = Split(time);
    const int values[3] = {parts.minutes, parts.seconds, parts.hundredths};
    const char* const format = TextManager::Instance()->GetText(CHECKPOINT_TEXT + type, 0);
    char shown[TEXT_ROOM + 1];
    if (!HudTextFormat::FormatIntegers(format, values, 3, shown, sizeof(shown))) {
        Warning("HudTimer: the checkpoint text %d is no format of three whole numbers: \"%s\"\n",
                CHECKPOINT_TEXT + type, format);
    }
    checkPointTime = shown;
    checkPointStartHalfWidth = 0.5f * Hud::HudTextWidth(checkPointTime, checkPointStartScale, Hud::TC_POSITIVE);
    checkPointTimer = 0.0f;
    checkPointTimeValue = time;
    isCheckPointDisplayed = true;
}

void HudTimer::Update(float deltaTime) {
    if (!isCheckPointDisplayed) {
        return;
    }
    checkPointTimer += deltaTime;
    if (checkPointTimer > FlashLength()) {
        isCheckPointDisplayed = false;
    }
}

void HudTimer::GetCheckPointLook(Vector2& position, float& scale, float& alpha) const {
    const float fadeOutStart = checkPointFadeInTime + checkPointStayTime;
    float f = 1.0f;
    if (checkPointTimer < checkPointFadeInTime) {
        f = checkPointTimer / checkPointFadeInTime;
    } else if (checkPointTimer >= fadeOutStart) {
        f = 1.0f - (checkPointTimer - fadeOutStart) / checkPointFadeOutTime;
    }
    const Vector2 start = StartPosition();
    position = start + (checkPointTargetPos - start) * f;
    scale = checkPointStartScale + f * (checkPointTargetScale - checkPointStartScale);
    alpha = f;
}

// Below the timer's panel, at the height where the split rests, its left end under the panel's:
// from the screen's corner, where the panel sits, the split was drawn under the panel and cut by
// the screen's edge while it slid out. Before the panel has been drawn, the corner.
Vector2 HudTimer::StartPosition() const {
    if (item == nullptr || item->screenRect.width <= 0.0f) {
        return checkPointStartPos;
    }
    // The panel as drawn, back in the layout's space the HUD's texts are placed in.
    const FRect panel = Align2d::InvCorrectRatio(item->screenRect);
    return Vector2(panel.x + checkPointStartHalfWidth, checkPointTargetPos.y);
}

void HudTimer::Render2d() {
    if (!isCheckPointDisplayed) {
        return;
    }
    Vector2 position;
    float scale = 1.0f;
    float alpha = 1.0f;
    GetCheckPointLook(position, scale, alpha);
    // Every trigger type is drawn in the positive colour; the type only chooses the text.
    Hud::RenderHudText(checkPointTime, position, Align2d::ANCHOR_NONE, Hud::TC_POSITIVE, scale, alpha);
}
