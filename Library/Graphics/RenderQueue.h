#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/MaterialObserver.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Singleton.h"

#include <map>
#include <unordered_set>
#include <vector>

class AttributeStream;
class BaseAttributes;
class BaseMaterial;
class GraphicsManager;
class MaterialAttributes;
class MemoryPool;
class MeshAttributes;
class ModelAttributes;
class StreamingModel;
class Technique;
class VertexUnit;

// Collects the batches of the streamed level geometry during a frame and draws them later:
// opaque items grouped by technique set-up (ascending key) and front to back by distance band,
// one vertex unit's items together inside a band; transparent ones grouped the same way and
// exactly back to front. The queue watches the materials of its items, so an
// item whose material is destroyed before the flush is dropped rather than drawn. A steady
// frame allocates nothing: each key keeps its list, emptied, from frame to frame, and a
// material, watched when its model loads or else at its first item, stays watched until it is
// destroyed (or the queue is).
class RenderQueue : public Singleton<RenderQueue>, public MaterialObserver {
public:
    enum SortOrder {
        SORTING_NONE = 0,
        SORTING_FRONT_TO_BACK = 1,
        SORTING_BACK_TO_FRONT = 2,
    };

    struct RenderItem {
        StreamingModel* model;
        VertexUnit* vu;
        AttributeStream* indexBuffer;  // may be null
        Mesh::BatchBag* batch;
        BaseMaterial* material;  // may be null
        MaterialAttributes* materialAttribs;
        MeshAttributes* meshAttributes;
        ModelAttributes* modelAttributes;
        Matrix4 matrix;
        Vector3 cameraPosition;
        float distanceToCamera;
        Technique* technique;
        BaseAttributes* techniqueAttributes;  // the attributes that supplied the technique
    };

    ~RenderQueue() override;

    // Queues the bag (nothing for a count of 0 or less, which meshes skip too) under its technique's key. The
    // technique comes from the material's attributes, else the mesh's, else the model's; the
    // item is transparent when the model's opacity is below 1 or the technique needs sorting.
    void Add(StreamingModel* model, VertexUnit* vu, AttributeStream* indices, Mesh::BatchBag* batch,
             BaseMaterial* material, const Matrix4& world, float distance, MaterialAttributes* materialAttributes,
             MeshAttributes* meshAttributes, ModelAttributes* modelAttributes, const Vector3& cameraPos);
    // Mask 1 draws and empties the opaque items, 2 the transparent ones, 0 both (opaque
    // first); any other mask does nothing.
    void Flush(int flushMask);
    // The same selection, emptied without drawing.
    void Clear(int flushMask);
    // Drops every item of the model (it is going away).
    void Remove(StreamingModel* model);
    // Drops every item of the material (it is going away).
    void OnDestroy(BaseMaterial* material) override;
    // Observes the materials ahead of their first items, as the model holding them loads: the
    // queue's record of a material and the material's of its observer are then made in the
    // load, not in the frame in which the material first comes into view.
    void Watch(const std::vector<BaseMaterial*>& materials);

    void ResetPolyCounter() { polyCount = 0; }
    // Primitives drawn since the last reset.
    u32 GetPolyCount() const { return polyCount; }
    // Items waiting in each part.
    u32 GetOpaqueCount() const { return Count(opaqueItems); }
    u32 GetTransparentCount() const { return Count(transparentItems); }

private:
    friend class Singleton<RenderQueue>;
    RenderQueue();

    // An item with what the sorts compare, copied out of it when it is queued: the sorts of a
    // frame's thousands of items then read one array front to back instead of following each
    // item's pointer, every comparison a likely cache miss. The distance is kept as an
    // order-preserving integer, whose top bits are its band.
    struct SortEntry {
        u32 distanceKey;
        const VertexUnit* vu;
        RenderItem* item;
    };
    using ItemList = std::vector<SortEntry>;
    using ItemMap = std::map<u32, ItemList>;

    static constexpr size_t INITIAL_KEY_CAPACITY = 256;

    static u32 Count(const ItemMap& map);
    static bool IsTransparent(const RenderItem& item);
    static void ChooseTechnique(RenderItem& item);
    void Insert(u32 key, const SortEntry& entry, ItemMap& map);
    void FlushList(ItemMap& map, SortOrder order);
    void FlushItem(const RenderItem* first, ItemList& items, Technique* technique, SortOrder order);
    void Render(GraphicsManager* gm, RenderItem* item, int pass, Technique* technique,
                RenderStatesBuffer& materialStates);
    // Sets the material's states (its collection, else its textures) through the buffer, which
    // may still hold the states of the item drawn before.
    static void SetMaterialStates(BaseMaterial* material, RenderStatesBuffer& materialStates);
    void ClearList(ItemMap& map);
    // Drops the items for which `matches` holds, keeping the order of the others.
    template <class Matches>
    void DropItems(ItemMap& map, Matches matches);
    void ReleaseItem(RenderItem* item);
    void Watch(BaseMaterial* material);
    static bool SortFrontToBack(const SortEntry& a, const SortEntry& b);
    static bool SortBackToFront(const SortEntry& a, const SortEntry& b);

    MemoryPool* memPool;  // owned
    ItemMap opaqueItems;
    ItemMap transparentItems;
    u32 polyCount = 0;
    // Whether this flush has loaded an item's world matrix yet.
    bool worldMatrixLoaded = false;
    // Every material the queue has had items of and that still exists: it observes each once.
    std::unordered_set<BaseMaterial*> watchedMaterials;
};
