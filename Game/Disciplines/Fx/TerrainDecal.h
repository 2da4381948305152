#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <vector>

class Texture;

// A texture laid onto a patch of terrain: the patch's triangles arrive with the settings, and
// the texture is projected onto them from above along the element's down axis, optionally
// mirrored, tinted and raised a little so that it does not fight with the terrain. Its
// placement is the element matrix itself, read and written directly.
class TerrainDecal : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "TerrainDecal";
    static constexpr int PRIORITY = 1;
    // The decal is never drawn lower than this above its triangles.
    static constexpr float MIN_Y_OFFSET = 0.02f;
    // A settings file names its own face count; more than this are not believed.
    static constexpr int MAX_FACE_COUNT = 16384;
    static constexpr int MAX_ANISOTROPY = 4;

    struct TriangleFace {
        Vector3 v0;
        Vector3 v1;
        Vector3 v2;
    };

    TerrainDecal();
    ~TerrainDecal() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void SetPosition(const Vector3& position) override;
    Vector3 GetPosition() const override;
    void SetRotation(const Quaternion& rotation) override;
    Quaternion GetRotation() const override;
    void Update(float) override {}
    void Render() override;
    int GetPriority() const override { return PRIORITY; }
    // A sphere around the element as wide as the box's extent.
    virtual void CalculateBoundingVolumes();

    void Create();
    void Destroy();
    // The projection from the world onto the texture.
    Matrix4 TextureProjection() const;

    std::vector<TriangleFace> faces;
    String textureFilename;
    Vector3 boxExtend{1.0f, 1.0f, 1.0f};
    Vector2 size{1.0f, 1.0f};
    Vector2 clipPlanes{0.0f, 2.0f};
    Texture* texture = nullptr;
    Color baseColor = Color::WHITE;
    bool mirrorU = false;
    bool mirrorV = false;
    float yOffset = MIN_Y_OFFSET;

private:
    void SerializeFaces(Serializer* serializer, const char* name);
    // The face's corners from fromCorner on.
    void SerializeFace(Serializer* serializer, int index, int fromCorner);
    // The faces the file holds, in order, in place of a count that is not believed.
    void ReadHeldFaces(Serializer* serializer);
    void DrawFaces() const;
};
