#pragma once
#include "Game/GameElements/HeldTexture.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/String.h"

class BobsleddingCharacter;
class Matrix4;
class Texture;

// The sled in the world: its matrix is the sled's pose, which the rider follows every frame,
// and it lays a blob shadow under the sled. It shows the look of one player's character.
class BobsleddingCharacterController : public GameElement {
public:
    static constexpr const char* SECTION_NAME = "BobSleddingCharacterController";
    static constexpr float SHADOW_ALPHA = 0.75f;

    BobsleddingCharacterController();
    ~BobsleddingCharacterController() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    void Reset() override;

    // The shadow quad in the sled's ground plane; nothing without a texture.
    void RenderShadow();
    // A white blob of the half size in the x-z plane of the placed matrix, modulated by the
    // texture; nothing without a texture. The demo's sled lays the same shadow.
    static void RenderBlobShadow(Texture* texture, const Matrix4& placed, const Vector2& halfSize);
    // The sled to the position with the look of the player's current character; the rotation
    // is not used.
    void ResetCharacter(const Vector3& position, float rotation);
    // The sled has nothing transparent of its own.
    void FillTransparentObjects() {}
    void SetLeanFactor(float factor);
    void SetSpeedFactor(float factor);

    BobsleddingCharacter* GetCharacter() const { return character; }

    // Owned.
    BobsleddingCharacter* character = nullptr;
    HeldTexture blobShadow;
    String shadowTexture = "<CP>\\Characters\\<TP>\\blobshadow.tga";
    // Half width (x) and half length (y) of the shadow.
    Vector2 blobShadowSize{0.5f, 1.4f};
    int playerIndex = 0;
};
