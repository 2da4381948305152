#pragma once
#include "Game/Hud/HudItem.h"

class MenuCircleImage;
class MenuText;

// The freestyle trick status: the trick's name on the "TrickStatus" text, the round score bar
// ("FreeStyleBg" with its "FreeStyleBar") while a trick is held, and a trick's score that
// rises, grows and fades over a second while the bar is hidden.
class HudTrickStatus : public HudItem {
public:
    enum States : int {
        STATE_FADEIN = 0,
        STATE_FADEOUT = 1,
        STATE_READY_IN = 2,
        STATE_READY_OUT = 3,
    };

    // The bar's start angle in radians for an empty bar, and how far a full one turns it back
    // (196 degrees down to 163).
    static constexpr float EMPTY_BAR_ANGLE = 3.4208450f;
    static constexpr float FULL_BAR_TURN = 0.5759590f;

    HudTrickStatus(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;
    void Render2d() override;

    void SetText(const String& trick);
    void StartDisplayScoreResult(int score);
    void SetDisplayScoreBar(bool show);
    // Clamped to 0 … 1.
    void SetScoreBarValue(float value);
    void Reset();

    States GetState() const { return state; }
    float GetScoreBarValue() const { return scoreBarValue; }
    float GetResultDisplayTime() const { return resultDisplayTime; }
    // The result's place (from the top centre), scale and opacity at its current time.
    void GetResultLook(Vector2& position, float& scale, float& opacity) const;

private:
    String text;
    float alpha = 1.0f;
    float timer = 0.0f;
    States state = STATE_READY_OUT;
    bool displayScoreBar = false;
    float scoreBarValue = 0.0f;
    float resultDisplayTime = -1.0f;
    int resultScore = 0;
    MenuText* status;
    MenuItem* background;
    MenuCircleImage* bar;
    // The result as drawn, with room kept from frame to frame.
    String shownScore;
};
