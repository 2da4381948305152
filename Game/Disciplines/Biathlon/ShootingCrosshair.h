#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/String.h"

class Texture;

// The rifle's sight on screen: it follows the remote's pointer with a short lag and shows
// whether the rifle is loaded.
class ShootingCrosshair : public Object {
public:
    static constexpr int POINTER_X_ACTION = 47;
    static constexpr int POINTER_Y_ACTION = 48;

    ShootingCrosshair();
    ~ShootingCrosshair() override;
    ShootingCrosshair(const ShootingCrosshair&) = delete;
    ShootingCrosshair& operator=(const ShootingCrosshair&) = delete;

    // Reading loads both pictures again.
    void Serialize(Serializer* serializer, const char* name) override;
    void Init();
    void Exit();
    void Update(float deltaTime);
    // The cross jumps to the pointer.
    void SetPositionCurrent();
    void Render();

    Texture* crossHair = nullptr;
    Texture* crossHairLoaded = nullptr;
    String crossHairTextureFile = "<CP>\\Hud\\Textures\\crosshair_2.tga";
    String crossHairLoadedTextureFile = "<CP>\\Hud\\Textures\\crosshair.tga";
    // Screen coordinates of the drawn cross.
    Vector2 position;
    Vector2 size{96.0f, 96.0f};
    // The pointer.
    Vector2 targetPosition;
    float cursorLag = 0.125f;
    bool enabled = true;
    // The rifle is ready.
    bool active = false;
    int currentPlayerIndex = 0;

private:
    void ReadPointer();
};
