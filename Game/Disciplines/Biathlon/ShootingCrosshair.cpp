/*
 * Loads, moves and draws the shooting sight. Init loads the empty and the loaded picture by file
 * name, and Exit drops both references. Update eases position towards the pointer read from the
 * current player's remote. Render draws the picture matching the rifle's state, centred on
 * position.
 */
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"

#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Input/InputController.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"

namespace {

// Nulled after release, so a second Exit does nothing.
void Release(Texture*& texture) {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

}  // namespace

ShootingCrosshair::ShootingCrosshair() { Init(); }

ShootingCrosshair::~ShootingCrosshair() { Exit(); }

void ShootingCrosshair::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("ShootingCrosshair", name);
    serializer->Hint("filename", "");
    serializer->Update("Texture", crossHairTextureFile);
    serializer->Hint("filename", "");
    serializer->Update("LoadedTexture", crossHairLoadedTextureFile);
    serializer->Update("CursorLag", &cursorLag);
    serializer->Update("size", &size);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // Exit is also done inside Init; the pictures reload from the file names just read.
        Exit();
        Init();
    }
}

void ShootingCrosshair::Init() {
    // Releasing first keeps a repeated Init from holding the old textures.
    Exit();
    TextureManager* const textures = TextureManager::Instance();
    crossHair = textures->Load(crossHairTextureFile.c_str(), 1, true, true);
    crossHairLoaded = textures->Load(crossHairLoadedTextureFile.c_str(), 1, true, true);
}

void ShootingCrosshair::Exit() {
    Release(crossHair);
    Release(crossHairLoaded);
}

void ShootingCrosshair::ReadPointer() {
    const InputController* const input = InputController::Instance();
    const int pad = PlayerLogic::Instance()->GetWiiMote(currentPlayerIndex);
    // The pointer comes from the remote of currentPlayerIndex, which the biathlon state sets per
    // player.
    targetPosition = Vector2(input->ReadInput(POINTER_X_ACTION, pad), input->ReadInput(POINTER_Y_ACTION, pad));
}

// A lag of 0 or less follows the pointer at once rather than dividing by it.
void ShootingCrosshair::Update(float deltaTime) {
    ReadPointer();
    if (cursorLag > 0.0f) {
        // Each frame closes part of the gap: with a lag of 0.125 and a 1/60 s frame, about 0.133
        // of it.
        position += (targetPosition - position) * (deltaTime / cursorLag);
    } else {
        position = targetPosition;
    }
}

void ShootingCrosshair::SetPositionCurrent() {
    ReadPointer();
    position = targetPosition;
}

void ShootingCrosshair::Render() {
    if (!enabled) {
        return;
    }
    Texture* const picture = active ? crossHairLoaded : crossHair;
    const Vector2 centre = Align2d::ScreenToFramebuffer(position);
    // The size is converted to framebuffer units and the rectangle centred on the cross, then
    // corrected for the screen ratio.
    const float width = Align2d::ConvertSize(0.0f, size.x, Align2d::DIM_LEFT_WIDTH, Align2d::SIZE_SCALE_UNIFORM);
    const float height = Align2d::ConvertSize(0.0f, size.y, Align2d::DIM_TOP_HEIGHT, Align2d::SIZE_SCALE_UNIFORM);
    const FRect rect =
        Align2d::CorrectRatio(FRect(centre.x - 0.5f * width, centre.y - 0.5f * height, width, height));
    Render2d::Instance()->RenderQuad(rect, picture, Color(1.0f, 1.0f, 1.0f, 1.0f), nullptr, true);
}
