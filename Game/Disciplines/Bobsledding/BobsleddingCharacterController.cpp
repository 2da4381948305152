/*
 * Owns one BobsleddingCharacter and drives it: Update advances the character and then hands it the
 * controller's matrix, Render draws it, and the lean and speed setters pass straight through.
 * Reset and ResetCharacter dress the character again from the current player's customization. The
 * serialised blob shadow texture is drawn under the controller's matrix as a flat quad with
 * SHADOW_ALPHA alpha.
 */
#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"

#include "Game/Disciplines/Bobsledding/BobsleddingCharacter.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/GameElements/ModulatedStages.h"
#include "Library/Graphics/3d/Render3d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"

#include <algorithm>

using RS = RenderStates;

namespace {

// The controller updates and draws the rider itself, never the container.
constexpr int DRIVEN_STATUS = GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER;

}  // namespace

BobsleddingCharacterController::BobsleddingCharacterController() : character(new BobsleddingCharacter()) {
    character->SetPosition(Vector3::ZERO);
    character->SetStatus(static_cast<StatusFlag>(DRIVEN_STATUS), true);
}

BobsleddingCharacterController::~BobsleddingCharacterController() {
    // The controller owns both the shadow texture handle and the character, and frees both here.
    blobShadow.Release();
    delete character;
    character = nullptr;
}

void BobsleddingCharacterController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(SECTION_NAME, name);
    // The character is stored inside the controller's section.
    serializer->Update("BobsleddingCharacter", character);
    serializer->Hint("filename", "");
    serializer->Update("Blob Shadow Texture", shadowTexture);
    serializer->Update("Blob Shadow Size", &blobShadowSize);
    serializer->SectionEnd();
    // The texture loads only when reading, with an empty name when the stored string gives no
    // characters.
    if (serializer->IsReading()) {
        blobShadow.Load(shadowTexture.c_str() != nullptr ? shadowTexture.c_str() : "");
    }
}

void BobsleddingCharacterController::Update(float deltaTime) {
    character->Update(deltaTime);
    // The matrix is set after the update, so the character's update still sees the previous
    // frame's placement.
    character->SetMatrix(matrix);
}

void BobsleddingCharacterController::Render() { character->Render(); }

void BobsleddingCharacterController::Reset() {
    GameElement::Reset();
    ResetCharacter(Vector3::ZERO, 0.0f);
}

void BobsleddingCharacterController::ResetCharacter(const Vector3& position, float) {
    SetPosition(position);
    CharacterManager* const characters = CharacterManager::Instance();
    // A negative player index falls back to player 0.
    const unsigned int player = static_cast<unsigned int>(std::max(playerIndex, 0));
    character->SetCustomizationOptions(characters->GetCustomizationOptions(characters->GetCurrentCharacter(player)));
}

void BobsleddingCharacterController::SetLeanFactor(float factor) {
    // Clamped here and again by the character's own setter.
    character->SetLeanFactor(std::clamp(factor, -1.0f, 1.0f));
}

void BobsleddingCharacterController::SetSpeedFactor(float factor) { character->SetSpeedFactor(factor); }

void BobsleddingCharacterController::RenderShadow() { RenderBlobShadow(blobShadow.Get(), matrix, blobShadowSize); }

void BobsleddingCharacterController::RenderBlobShadow(Texture* texture, const Matrix4& placed, const Vector2& halfSize) {
    if (texture == nullptr) {
        return;
    }
    // The world matrix is pushed and popped around the quad so that the sled's placement does not
    // carry into later draws.
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->MultMatrix(placed, MATRIXSTACK_WORLD);
    RenderStatesBuffer states;
    ModulatedStages::Set(states, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_COLOR);
    const float x = halfSize.x;
    const float y = halfSize.y;
    // The quad lies in the placed frame's x-z plane: a half size of (1, 2) gives 2 m across x and
    // 4 m along z.
    Vector3 quad[4] = {{-x, 0.0f, y}, {-x, 0.0f, -y}, {x, 0.0f, -y}, {x, 0.0f, y}};
    Vector2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    Color shade = Color::WHITE;
    shade.alpha = SHADOW_ALPHA;
    Render3d::Instance()->RenderQuad(quad, uvs, texture, shade, true, false);
    // The render states are restored before the matrix is popped.
    states.Reset();
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}
