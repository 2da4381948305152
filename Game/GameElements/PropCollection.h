#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <map>
#include <string>
#include <vector>

class BillboardBatch;
class GrannyModel;
class RenderTarget;

// Many copies of one static model (a forest, a fence, a field of rocks) as one element. The
// copies are laid out in the editor from a layout model, one per triangle. Near copies are
// drawn as the model; far ones as camera-facing quads showing the model photographed from the
// nearest two of 32 directions around it, blended. Model and photographs are shared by every
// collection of the same model file, so a forest costs one model and one image set.
class PropCollection : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "PropCollection";
    static constexpr int TECHNIQUE_PARAMETER_CAPACITY = 64;
    static constexpr unsigned DIRECTION_COUNT = 32;
    // Image edges stay between these, whatever the model's size.
    static constexpr unsigned MIN_RESOLUTION = 32;
    static constexpr unsigned MAX_RESOLUTION = 128;
    // Beyond the billboard distance a near copy turns into a billboard only this much further
    // out (in squared units), so that a camera at the distance does not flip it each frame.
    static constexpr float LOD_SQUARED_BAND = 25.0f;
    // More copies than a level could ever place: a larger count in a file is damage.
    static constexpr int MAX_COPY_COUNT = 65536;

    enum Lod { LOD_NEAR = 0, LOD_BILLBOARD = 1, LOD_COUNT = 2 };

    struct PropData {
        Matrix4 transformation;
        float scale = 1.0f;
        float angleY = 0.0f;
        Lod lod = LOD_NEAR;
        bool isCulled = false;
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    struct DirectionalBillboard {
        float angleY = 0.0f;
        RenderTarget* texture = nullptr;
    };

    struct BillboardList {
        std::vector<DirectionalBillboard> billboards;
        int refCount = 0;
        float width = 0.0f;
        float height = 0.0f;
        unsigned resolution = 0;
    };

    PropCollection();
    ~PropCollection() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    void Reset() override;
    void UpdateCulling(const Frustum& frustum) override;
    GrannyModel* GetModel() override { return model; }

    void Create();
    void Destroy();
    void CreateBillboards();
    void DestroyBillboards();
    void UpdateLod(const Vector3& cameraPosition);
    void RenderBillboards();
    void TechniqueRender();
    // Rebuilds the copies from the layout model: one per triangle of its first mesh.
    void LoadLayoutData();

    // The two direction images to blend for a copy turned by angleY seen along dir, and
    // their weights (summing to 1).
    static void CalcBillboardIndices(const Vector3& dir, float angleY, unsigned* indices, float* weights);
    // The image edge for a model of that bounding radius: four pixels per unit of its width,
    // to a power of two, within the bounds above.
    static unsigned BillboardResolution(float radius);

    // Shared, counted model instances by lower-cased file name; null when the file cannot be
    // loaded.
    static GrannyModel* CreateModel(const String& name);
    static void DestroyModel(GrannyModel* target);
    // Shared, counted direction images per model; the first user photographs the model.
    static void CreateBillboards(GrannyModel* target, float& width, float& height, unsigned& resolution);
    static void DestroyBillboards(GrannyModel* target);
    static const BillboardList* GetBillboards(GrannyModel* target);
    // The copy's scale and heading from its transformation; near and not culled until the
    // next frame says otherwise.
    static void DeriveFromTransformation(PropData& copy);

    GrannyModel* model = nullptr;
    TechniqueManager::TechniqueType techniqueType = TechniqueManager::TT_TEXTURE;
    Parameters techniqueParameters{TECHNIQUE_PARAMETER_CAPACITY};
    String layoutName;
    String modelName;
    bool enableLod = true;
    float lodDistance = 400.0f;
    bool useRotation = false;
    std::vector<PropData> objects;
    unsigned billboardResolution = MAX_RESOLUTION;
    float billboardWidth = 0.0f;
    float billboardHeight = 0.0f;

private:
    struct ModelItem {
        GrannyModel* model = nullptr;
        int refCount = 0;
    };

    static std::map<std::string, ModelItem>& ModelRegistry();
    static std::map<GrannyModel*, BillboardList>& BillboardRegistry();
    static void PhotographDirections(GrannyModel* target, BillboardList& list);
    static bool OnBtnClick(Object* object, int);

    void SerializeLayout(Serializer* serializer);
    // The copy's rotation and scale (its transformation without the translation).
    static Vector3 Turn(const PropData& copy, const Vector3& v);
    void DrawBillboard(const PropData& copy, const Vector3& cameraPosition, const BillboardList& list,
                       BillboardBatch& billboards);
};
