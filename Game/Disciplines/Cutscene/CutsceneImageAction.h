#pragma once
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

class Texture;

// A picture over the screen for a while, faded in and out, placed on the virtual screen and
// kept in proportion. It does not end by itself: after its display time it shows nothing.
class CutsceneImageAction : public CutsceneAction {
public:
    CutsceneImageAction() = default;
    ~CutsceneImageAction() override;

    // Draws the picture while it is on.
    void Update(float deltaTime) override;
    // A new path read from the settings replaces the texture.
    void Serialize(Serializer* serializer, const char* name) override;
    // The picture's opacity now, from 0 to 1; negative once its display time is over.
    float Opacity() const;

    String imagePath;
    Texture* image = nullptr;
    FRect rect{100.0f, 100.0f, 200.0f, 200.0f};
    float displayTime = 0.0f;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;

private:
    void LoadImage();
};
