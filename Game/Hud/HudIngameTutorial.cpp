/*
 * Shows at most one tutorial slide, picked by SetSlide, and fades it by Update as its display time
 * runs out. The child images are looked up and hidden once at construction; any missing one stays
 * null and is skipped.
 */
#include "Game/Hud/HudIngameTutorial.h"

#include "Library/Math/Math.h"
#include "Library/Menu/MenuImage.h"

HudIngameTutorial::HudIngameTutorial(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic) {
    for (int i = 0; i < SLIDE_COUNT; ++i) {
        slideImages[i] = ChildAs<MenuImage>(itemNames[i]);
        ShowItem(slideImages[i], false);
    }
}

void HudIngameTutorial::SetSlide(Slide newSlide, float newDisplayTime) {
    displayTime = newDisplayTime;
    displayTimer = 0.0f;
    // A repeated slide keeps its visibility and only restarts the timer set just above.
    if (newSlide == slide) {
        return;
    }
    // A value from outside the table shows none.
    slide = newSlide >= 0 && newSlide < SLIDE_COUNT ? newSlide : SLIDE_NONE;
    for (int i = 0; i < SLIDE_COUNT; ++i) {
        ShowItem(slideImages[i], i == slide);
    }
}

void HudIngameTutorial::Update(float deltaTime) {
    alpha = 1.0f;
    if (displayTime >= 0.0f) {
        // With a 3 s display time, at 2.9 s the remaining 0.1 gives alpha 0.4; the clamp holds the
        // timer at the end, so the slide stays at alpha 0 until changed. A negative time keeps
        // alpha 1.
        displayTimer = Math::Clamp(displayTimer + deltaTime, 0.0f, displayTime);
        const float remaining = displayTime - displayTimer;
        if (remaining < FADE_TIME) {
            alpha = remaining / FADE_TIME;
        }
    }
    if (slide != SLIDE_NONE && slideImages[slide] != nullptr) {
        slideImages[slide]->SetOpacity(alpha);
    }
}
