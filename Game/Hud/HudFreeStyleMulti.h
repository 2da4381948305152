#pragma once
#include "Game/Hud/HudItem.h"

class MenuText;

// The freestyle multiplier on the "FreeStyleMulti" text: "x1.5" pops from a tenth of its
// size to 1.4 in half a second when shown.
class HudFreeStyleMulti : public HudItem {
public:
    HudFreeStyleMulti(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;

    void ShowMultiplicator(float multiplicator);
    // Hides the text.
    void Reset();

    float GetTimer() const { return timer; }

private:
    bool IsTextShown() const;
    void SetScale(float scale);

    MenuText* textItem;
    float targetScale = 1.4f;
    float startScale = 0.1f;
    float timer = 0.0f;
    float scaleTime = 0.5f;
};
