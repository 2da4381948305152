/*
 * Draws blob shadows: three ShadowBlob values, each holding one texture reference loaded from its
 * textureFile. The owner places the blobs through the Set*Params methods. These compute four
 * corners around the ground point and the currentAlpha shared by all three blobs. Render draws the
 * main blob, plus each enabled arm blob, in one colour. The constructor only sets file names.
 * Textures are loaded by LoadTextures, which Serialize calls after reading, and are released by
 * the destructor.
 */
#include "Game/VisualFx/CharacterShadow.h"

#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/3d/Render3d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"

namespace {

using RS = RenderStates;

// Nulling the pointer makes a second Release do nothing.
void Release(CharacterShadow::ShadowBlob& blob) {
    if (blob.texture != nullptr) {
        blob.texture->RemoveReference();
        blob.texture = nullptr;
    }
}

// Releases first so a reload does not keep the old reference.
void Load(CharacterShadow::ShadowBlob& blob) {
    Release(blob);
    blob.texture = TextureManager::Instance()->Load(blob.textureFile.c_str(), 1, true, true);
}

}  // namespace

CharacterShadow::CharacterShadow() {
    mainBlob.textureFile = "<CP>\\Misc\\Textures\\skierShadow.tga";
    // Both arms name the same file, but each blob holds its own reference.
    leftBlob.textureFile = "<CP>\\Misc\\Textures\\skierArmShadow.tga";
    rightBlob.textureFile = "<CP>\\Misc\\Textures\\skierArmShadow.tga";
}

CharacterShadow::~CharacterShadow() {
    Release(mainBlob);
    Release(leftBlob);
    Release(rightBlob);
}

// Nothing to advance: placement happens in the Set*Params calls.
void CharacterShadow::Update(float) {}

void CharacterShadow::SetParameters(const Vector3& origin, const Vector3& pos, const Vector3& dir,
                                    const Vector3& normal) {
    SetBlobParams(mainBlob, origin, pos, dir, normal);
}

void CharacterShadow::SetLeftBlobParams(bool enabled, const Vector3& origin, const Vector3& pos, const Vector3& dir,
                                        const Vector3& normal) {
    leftBlobEnabled = enabled;
    // The arm blob is placed, and sets currentAlpha, even when disabled.
    SetBlobParams(leftBlob, origin, pos, dir, normal);
}

void CharacterShadow::SetRightBlobParams(bool enabled, const Vector3& origin, const Vector3& pos,
                                         const Vector3& dir, const Vector3& normal) {
    rightBlobEnabled = enabled;
    SetBlobParams(rightBlob, origin, pos, dir, normal);
}

void CharacterShadow::SetBlobParams(ShadowBlob& blob, const Vector3& origin, const Vector3& pos, const Vector3& dir,
                                    const Vector3& normal) {
    // Neither axis is normalised: the blob's size is in the units of the vectors given.
    const Vector3 across = dir.CrossProduct(normal);
    // For dir (0,0,1) and normal (0,1,0), across is (-1,0,0) and along is (0,0,-1). With the
    // default size, the corners sit ±0.6 in x and ±1.2 in z around pos.
    const Vector3 along = across.CrossProduct(normal);
    const Vector3 width = across * blob.size.x;
    const Vector3 length = along * blob.size.y;
    blob.quad[0] = pos + width + length;
    blob.quad[1] = pos - width + length;
    blob.quad[2] = pos - width - length;
    blob.quad[3] = pos + width - length;
    if (!fadeOnDistance) {
        currentAlpha = 1.0f;
        return;
    }
    // With maxShadowDistance 10, a distance of 4 gives alpha 0.6, and anything beyond 10 gives 0.
    const float distance = (pos - origin).Length();
    if (distance > maxShadowDistance) {
        currentAlpha = 0.0f;
    } else if (maxShadowDistance > 0.0f) {
        currentAlpha = 1.0f - distance / maxShadowDistance;
    } else {
        // A fade over no distance: the shadow shows only while the character is on the ground.
        currentAlpha = 1.0f;
    }
}

void CharacterShadow::Render() {
    // Without the main texture nothing is drawn, not even enabled arm blobs.
    if (mainBlob.texture == nullptr) {
        return;
    }
    RenderStatesBuffer states;
    // Vertex colour times texture, colour and alpha alike; nothing after.
    ShaderStates::Both(&states, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
    CombinerStage::Off(&states, 1);
    // With the depth test off, the quads are drawn over whatever is already on screen, terrain
    // included.
    states.Set(RS::ZTEST, 0);
    GraphicsManager::Instance()->FlushRenderStates();
    // baseAlpha 0.7 with currentAlpha 0.6 gives 0.42.
    const Color color(1.0f, 1.0f, 1.0f, baseAlpha * currentAlpha);
    // The whole texture is mapped corner to corner, in the order of the quad's corners.
    Vector2 uvs[4] = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f)};
    Render3d* const render = Render3d::Instance();
    render->RenderQuad(mainBlob.quad, uvs, mainBlob.texture, color, false, false);
    if (leftBlobEnabled) {
        render->RenderQuad(leftBlob.quad, uvs, leftBlob.texture, color, false, false);
    }
    if (rightBlobEnabled) {
        render->RenderQuad(rightBlob.quad, uvs, rightBlob.texture, color, false, false);
    }
    states.Reset();
}

void CharacterShadow::SerializeArm(Serializer* serializer, const char* section, ShadowBlob& blob) {
    serializer->Section(section, "Unknown");
    serializer->Update("Texture", blob.textureFile);
    serializer->Update("Size", &blob.size);
    serializer->SectionEnd();
}

void CharacterShadow::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CharacterShadow", name);
    // The main blob's keys sit directly in the CharacterShadow section, unlike the arm blobs,
    // which get their own sections.
    serializer->Update("Main Blob", mainBlob.textureFile);
    serializer->Update("ShadowSize", &mainBlob.size);
    serializer->Update("BaseAlpha", &baseAlpha);
    serializer->Update("MaxShadowDistance", &maxShadowDistance);
    SerializeArm(serializer, "LeftBlob", leftBlob);
    SerializeArm(serializer, "RightBlob", rightBlob);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        LoadTextures();
    }
}

void CharacterShadow::LoadTextures() {
    Load(mainBlob);
    Load(leftBlob);
    Load(rightBlob);
}
