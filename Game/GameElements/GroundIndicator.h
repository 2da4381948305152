#pragma once
#include "Game/GameElements/Prop.h"
#include "Library/Math/IVector2.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/String.h"

class Model;
class Texture;

// A mark on the ground that blinks softly and fades in and out over a second: a flat textured
// grid on the prop's ground plane, or the prop's own model when it has one (then stretched to
// the mark's size). The curling discipline derives its arrow from it.
class GroundIndicator : public Prop {
public:
    static constexpr const char* CLASS_NAME = "GroundIndicator";

    enum FadeState : int { FADED_IN = 0, FADING_OUT = 1, FADED_OUT = 2, FADING_IN = 3 };

    // Fading takes this long from one end to the other.
    static constexpr float FADE_SECONDS = 1.0f;
    // The grid always has this many vertices a side: the mark is flat.
    static constexpr int GRID_VERTICES = 2;

    GroundIndicator();
    ~GroundIndicator() override;
    GroundIndicator(const GroundIndicator&) = delete;
    GroundIndicator& operator=(const GroundIndicator&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    void CreateModel();
    void FadeIn();
    void FadeOut();
    void SetFadedOut();
    // The opacity the mark is drawn with now: the fade times the blink.
    float CurrentOpacity() const;
    Model* GetGrid() const { return grid; }

    float indicatorOpacity = 1.0f;
    float fadeOpacity = 1.0f;
    FadeState fadeState = FADED_IN;
    float totalTime = 0.0f;
    String textureName;
    Texture* texture = nullptr;  // one reference held
    IVector2 resolution{2, 2};
    Vector2 dimension{1.0f, 1.0f};
    Vector2 offset;
    float minOpacity = 0.5f;
    float maxOpacity = 1.0f;
    float blinkSpeed = 1.0f;

private:
    void ReleaseTexture();

    Model* grid = nullptr;  // owned
};
