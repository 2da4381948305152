#pragma once
#include "Game/Hud/HudItem.h"
#include "Library/Math/Math.h"

class MenuCircleImage;
class MenuImage;
class MenuTransformer;

// The skating stride's rhythm: two dials, left and right, whose sectors grow with the rider's
// lean to that side, and a marker on each that swings to the wanted rhythm and flashes when
// the stride hits it. The discipline writes lean directly every frame; the marker eases to a
// new value at a tenth of a unit per second, however far it goes.
class HudRythmIndicator : public HudItem {
public:
    // The start of the dials' sectors and the sector of a full lean.
    static constexpr float CIRCLE_ANGLE = 202.0f * Math::DEG_TO_RAD;
    static constexpr float CIRCLE_SPAN = 67.0f * Math::DEG_TO_RAD;
    // The markers' turn at a marker value of 0.
    static constexpr float MARKER_ANGLE = -62.0f * Math::DEG_TO_RAD;
    static constexpr float FADE_SPEED = 2.0f;
    // The flash: in over 0.2 s, out over the rest of a second.
    static constexpr float FLASH_IN = 0.2f;
    static constexpr float FLASH_OUT = 0.8f;
    // The ease advances by this share of the frame time per unit of distance.
    static constexpr float EASE_RATE = 0.1f;

    // A cosine ease in and out between two values; progress runs 0..1 over the distance.
    class EaseFunc {
    public:
        // False (and nothing changes) when the ends are equal.
        bool Advance(float deltaTime);
        float Calculate(float p) const;
        // Straight to the end; false when the ends are equal.
        bool Finish();

        float startValue = 0.0f;
        float endValue = 0.0f;
        float progress = 0.0f;
    };

    enum Side : unsigned int {
        SIDE_LEFT = 0,
        SIDE_RIGHT = 1,
        SIDE_COUNT = 2,
    };

    HudRythmIndicator(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;
    // The menu draws the indicator; nothing of its own.
    void Render2d() override {}

    void HighlightMarker(unsigned int side);
    void SetMarker(float value, bool immediately);
    void SetAlpha(float newAlpha, bool immediately);
    // The marker at its end and the alpha at its target at once.
    void FinishAnimations();

    float lean = 0.0f;
    float marker = 0.0f;
    float alpha = 1.0f;
    float desiredAlpha = 1.0f;
    MenuTransformer* transformer;
    float markerHighlightTimer[SIDE_COUNT] = {1.0f, 1.0f};
    MenuTransformer* makerTranformer[SIDE_COUNT] = {};
    MenuImage* markerNormal[SIDE_COUNT] = {};
    MenuImage* markerHighlight[SIDE_COUNT] = {};
    MenuItem* left;
    MenuItem* right;
    MenuCircleImage* leftCircle = nullptr;
    MenuCircleImage* rightCircle = nullptr;
    EaseFunc markerEase;

private:
    // The side's parts below its item; null parts are reported and stay inert.
    void FindSide(unsigned int side, MenuItem* sideItem);
    void UpdateFlash(unsigned int side, float deltaTime);
};
