#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class FRect;
class GrowingMesh;
class Material;
class Texture;

// The sun's lens flares: a chain of textured screen-space sprites along the line from the
// light (the element's position) through the centre of the screen, fading out as the light
// moves away from the centre. Each sprite has its own texture, place along the line, sideways
// shift, size, colour and blend factors; one batch per sprite in one growing mesh draws them
// after the scene, in the transparent pass.
class Lensflares : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "Lensflares";
    // Large enough that the container never culls the flares.
    static constexpr float NEVER_CULLED_RADIUS = 10000000.0f;
    // Far more sprites than a flare has: the bound of a count from a settings file.
    static constexpr int MAX_FLARES = 64;

    struct LensflareInfo {
        // 0 at the light, 1 at the screen centre, 2 mirrored across it.
        float distance = 0.0f;
        // Edge length in pixels.
        float size = 10.0f;
        // Sideways shift, perpendicular to the line.
        float offset = 0.0f;
        // Kept with the sprite; the quads are drawn axis-aligned.
        float rotation = 0.0f;
        bool doRotate = false;
        // The size is divided by the light's distance measure.
        bool doScale = false;
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
        int blendSrc = 4;   // source alpha
        int blendDest = 1;  // one
        String textureName;
        // One reference held; null without a texture name.
        Texture* texture = nullptr;
    };

    // One vertex of a sprite quad; z stays 0.
    struct VertexData {
        float pos[3];
        float uv[2];
        // Red in bits 31-24, then green, blue and alpha.
        std::uint32_t color;
    };

    static void Register();

    Lensflares();
    ~Lensflares() override;
    Lensflares(const Lensflares&) = delete;
    Lensflares& operator=(const Lensflares&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    // A fresh mesh with room for count quads and the six indices of one quad, which every
    // sprite's batch reuses from its own base vertex.
    void CreateMesh(int count);
    // The point in view space with x and y divided by z (when z is not 0); false when the
    // point lies behind the eye.
    static bool TransformToScreen(Vector3& point);
    // Four vertices: the rectangle's corners clockwise from (x, y), with the matching corners
    // of uv and the packed colour. The angle is not applied. Nothing without a mesh.
    void AddRotatedQuad(const FRect& rect, const FRect& uv, float angle, const Color& color);

    // The settings keep the editor's combo-box index of a blend factor, not the factor.
    static int BlendFromComboIndex(int index);
    static int ComboIndexFromBlend(int blend);
    static std::uint32_t PackColor(const Color& color);

    std::vector<LensflareInfo> flares;
    // One per sprite's batch, owned.
    std::vector<Material*> materials;
    float fadeDistance = 0.5f;
    BlendTechnique blendTechnique{true, true, false, false, false};
    std::unique_ptr<RenderStatesCollection> globalStates;
    std::unique_ptr<GrowingMesh> growingMesh;

private:
    void SerializeFlare(Serializer* serializer, LensflareInfo& flare);
    // Loads the sprite's texture and gives its batch the texture and blend factors, making
    // the batch and its material when the sprite has none yet.
    void ApplyFlare(unsigned int index);
    void DestroyMaterials();
    void DrawMesh();
};
