#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

class Texture;

// A character's blob shadow: a textured quad on the ground under the body and, when the owner
// enables them, one under each arm. The shadow fades out as the character rises from the
// ground point it is cast on.
class CharacterShadow : public Object {
public:
    struct ShadowBlob {
        Texture* texture = nullptr;  // one reference held
        String textureFile;
        Vector3 quad[4];
        // Half the width and half the length.
        Vector2 size{0.6f, 1.2f};
    };

    CharacterShadow();
    ~CharacterShadow() override;
    CharacterShadow(const CharacterShadow&) = delete;
    CharacterShadow& operator=(const CharacterShadow&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    // Releases the three blobs' textures and loads them again from their files (as reading
    // the settings does).
    void LoadTextures();
    void Update(float deltaTime);
    void Render();

    // The character's point, the ground point under it, its direction and the ground normal.
    void SetParameters(const Vector3& origin, const Vector3& pos, const Vector3& dir, const Vector3& normal);
    // The flag says whether the arm's blob is drawn; it is placed either way.
    void SetLeftBlobParams(bool enabled, const Vector3& origin, const Vector3& pos, const Vector3& dir,
                           const Vector3& normal);
    void SetRightBlobParams(bool enabled, const Vector3& origin, const Vector3& pos, const Vector3& dir,
                            const Vector3& normal);
    // Lays the blob's quad around pos and sets the distance fade, which every placement
    // decides for all three blobs.
    void SetBlobParams(ShadowBlob& blob, const Vector3& origin, const Vector3& pos, const Vector3& dir,
                       const Vector3& normal);

    ShadowBlob mainBlob;
    ShadowBlob leftBlob;
    ShadowBlob rightBlob;
    float currentAlpha = 1.0f;
    float baseAlpha = 0.7f;
    float maxShadowDistance = 10.0f;
    bool leftBlobEnabled = false;
    bool rightBlobEnabled = false;
    bool fadeOnDistance = true;

private:
    void SerializeArm(Serializer* serializer, const char* section, ShadowBlob& blob);
};
