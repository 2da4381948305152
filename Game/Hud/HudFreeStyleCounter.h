#pragma once
#include "Game/Hud/HudItem.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/Color.h"

class MenuText;

// The freestyle points counter on the "Score" text: the running total, which turns yellow
// over a second when a move scores nothing.
class HudFreeStyleCounter : public HudItem {
public:
    static constexpr float BASE_SCALE = 1.2f;
    static constexpr float FLASH_TIME = 0.7f;

    HudFreeStyleCounter(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;
    // The counter is the menu's text; nothing more is drawn.
    void Render2d() override;

    void Reset();
    // Adds points of one or more to the total; a move of no points with a second value turns
    // the counter yellow.
    void AddPoints(int points, int second);
    // Does nothing.
    void AddPoints(int points);
    int GetPoints() const { return points; }
    const Color& GetCurrentColor() const { return currentColor; }
    bool IsFading() const { return doColorFade; }

private:
    void ShowTotal();

    int points = 0;
    Color startColor;
    Color currentColor;
    Color targetColor;
    Vector2 position;
    float fadeTime = 1.0f;
    float fadeTimer = 0.0f;
    bool doColorFade = false;
    MenuText* textItem;
    float flashTimer = 0.0f;
    bool doTextFlash = false;
};
