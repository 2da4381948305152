#include "Library/Graphics/RenderQueue.h"

#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCollectionTemplate.h"
#include "Library/Graphics/Technique.h"
#include "Library/Memory/MemoryPool.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

namespace {

// Opacity below one by more than float rounding: the item has to be blended.
constexpr float OPAQUE_LIMIT = 1.0f - 1.0f / 8388608.0f;

// The distance as an unsigned integer in the same order as the floats: sorts compare it
// without a float comparison, and a NaN sorts somewhere rather than breaking the order.
u32 DistanceKey(float distance) {
    u32 bits = 0;
    std::memcpy(&bits, &distance, sizeof bits);
    return bits ^ ((bits & 0x80000000u) != 0 ? 0xFFFFFFFFu : 0x80000000u);
}

// Opaque items need only a rough front-to-back order: it saves fill, while the depth test
// decides the pixels. Distances are cut into bands of an eighth of a power of two (sign,
// exponent and three mantissa bits of the key), and inside a band one vertex unit's items go
// together so that its arrays are set once for all of them.
u32 DistanceBand(u32 distanceKey) {
    return distanceKey >> 20;
}

// Items come from a pool in the order they were queued and are drawn in sorted order, each
// reaching its batch bag and batch elsewhere again: waiting for those reads one item at a time
// was most of the main thread's cost of a flush. Each is asked for some places ahead, one step
// of the chain at a time, each step from memory the step before asked for: the item (with its
// matrix, which the draw compares first), then its bag, then its batch.
template <class Entries>
void PrefetchAhead(const Entries& items, size_t i) {
    constexpr size_t kItemsAhead = 8;
    constexpr size_t kBagsAhead = 4;
    constexpr size_t kBatchesAhead = 2;
    if (i + kItemsAhead < items.size()) {
        const RenderQueue::RenderItem* item = items[i + kItemsAhead].item;
        __builtin_prefetch(item);
        __builtin_prefetch(&item->matrix);
    }
    if (i + kBagsAhead < items.size()) {
        __builtin_prefetch(items[i + kBagsAhead].item->batch);
    }
    if (i + kBatchesAhead < items.size()) {
        __builtin_prefetch(items[i + kBatchesAhead].item->batch->batch);
    }
}

bool SameMatrix(const Matrix4& a, const Matrix4& b) {
    return std::memcmp(&a, &b, sizeof(Matrix4)) == 0;
}

}  // namespace

RenderQueue::RenderQueue() : memPool(new MemoryPool(sizeof(RenderItem), static_cast<Heap*>(nullptr))) {}

RenderQueue::~RenderQueue() {
    Clear(0);
    for (BaseMaterial* material : watchedMaterials) {
        material->RemoveObserver(this);
    }
    delete memPool;
}

void RenderQueue::Add(StreamingModel* model, VertexUnit* vu, AttributeStream* indices, Mesh::BatchBag* batch,
                      BaseMaterial* material, const Matrix4& world, float distance,
                      MaterialAttributes* materialAttributes, MeshAttributes* meshAttributes,
                      ModelAttributes* modelAttributes, const Vector3& cameraPos) {
    if (batch == nullptr || batch->primitiveCount <= 0) {
        return;
    }
    void* memory = memPool->Alloc();
    if (memory == nullptr) {
        return;
    }
    RenderItem* item = new (memory) RenderItem{model,           vu,        indices,        batch,   material,
                                               materialAttributes, meshAttributes, modelAttributes, world,
                                               cameraPos,       distance,  nullptr,        nullptr};
    ChooseTechnique(*item);
    Watch(material);
    const u32 key = item->techniqueAttributes != nullptr ? item->techniqueAttributes->hashKey : 0;
    Insert(key, SortEntry{DistanceKey(distance), vu, item}, IsTransparent(*item) ? transparentItems : opaqueItems);
}

void RenderQueue::ChooseTechnique(RenderItem& item) {
    BaseAttributes* const candidates[] = {item.materialAttribs, item.meshAttributes, item.modelAttributes};
    for (BaseAttributes* attributes : candidates) {
        if (attributes != nullptr && attributes->technique != nullptr) {
            item.technique = attributes->technique;
            item.techniqueAttributes = attributes;
            return;
        }
    }
}

bool RenderQueue::IsTransparent(const RenderItem& item) {
    const float opacity = item.modelAttributes != nullptr ? item.modelAttributes->opacity : 1.0f;
    return opacity < OPAQUE_LIMIT || (item.technique != nullptr && item.technique->NeedsAlphaSorting());
}

void RenderQueue::Insert(u32 key, const SortEntry& entry, ItemMap& map) {
    ItemList& items = map[key];
    if (items.capacity() == 0) {
        items.reserve(INITIAL_KEY_CAPACITY);
    }
    items.push_back(entry);
}

void RenderQueue::Flush(int flushMask) {
    if (flushMask == 0 || flushMask == 1) {
        FlushList(opaqueItems, SORTING_FRONT_TO_BACK);
    }
    if (flushMask == 0 || flushMask == 2) {
        FlushList(transparentItems, SORTING_BACK_TO_FRONT);
    }
    Clear(flushMask);
}

void RenderQueue::FlushList(ItemMap& map, SortOrder order) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    // Each item is drawn under the world matrix it was queued with; the caller's comes back.
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    worldMatrixLoaded = false;
    for (auto& [key, items] : map) {
        if (!items.empty()) {
            FlushItem(items.front().item, items, items.front().item->technique, order);
        }
    }
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

void RenderQueue::FlushItem(const RenderItem* first, ItemList& items, Technique* technique, SortOrder order) {
    RenderStatesBuffer outer;
    int passes = 1;
    if (technique != nullptr) {
        passes = technique->GetPassCount();
        technique->SetBlendWeight(first->modelAttributes != nullptr ? first->modelAttributes->opacity : 1.0f);
        if (first->modelAttributes != nullptr) {
            technique->ApplyParameters(first->modelAttributes->parameters);
        }
        technique->Begin(&outer);
    }
    if (order != SORTING_NONE && items.size() >= 2) {
        // Each order its own sort, so that the comparison is compiled into it rather than called
        // through a pointer thousands of times a frame.
        if (order == SORTING_FRONT_TO_BACK) {
            std::sort(items.begin(), items.end(),
                      [](const SortEntry& a, const SortEntry& b) { return SortFrontToBack(a, b); });
        } else {
            std::sort(items.begin(), items.end(),
                      [](const SortEntry& a, const SortEntry& b) { return SortBackToFront(a, b); });
        }
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    for (int pass = 0; pass < passes; ++pass) {
        RenderStatesBuffer passBuffer;
        if (technique != nullptr) {
            technique->Pass(static_cast<unsigned>(pass), &passBuffer);
        }
        // The material states of one item stay set into the next, which changes only their
        // values when its material sets the same states; they go with the pass.
        RenderStatesBuffer materialStates;
        for (size_t i = 0; i < items.size(); ++i) {
            PrefetchAhead(items, i);
            Render(graphics, items[i].item, pass, technique, materialStates);
        }
        materialStates.Reset();
        passBuffer.Reset();
    }
    if (technique != nullptr) {
        technique->End();
    }
    outer.Reset();
}

void RenderQueue::Render(GraphicsManager* gm, RenderItem* item, int, Technique* technique,
                         RenderStatesBuffer& materialStates) {
    // Most neighbours share their world matrix (a mesh's batches do): loading it again would
    // cost a matrix upload per batch for nothing. The first item of a flush loads it anyway, as
    // the matrices may have reached the hardware by another way since.
    if (!worldMatrixLoaded || !SameMatrix(gm->GetMatrix(MATRIXSTACK_WORLD), item->matrix)) {
        gm->SetMatrix(item->matrix, MATRIXSTACK_WORLD);
        worldMatrixLoaded = true;
    }
    gm->SetVertexUnit(item->vu, false);
    if (item->indexBuffer != nullptr) {
        gm->SetIndexStream(item->indexBuffer, false);
    }
    SetMaterialStates(item->material, materialStates);
    // The technique's own states for the item, over the material's.
    RenderStatesBuffer itemBuffer;
    if (technique != nullptr) {
        technique->PreRender(&itemBuffer);
    }
    gm->RenderBatch(item->batch->batch);
    polyCount += static_cast<u32>(item->batch->primitiveCount);
    if (technique != nullptr) {
        technique->PostRender();
    }
    itemBuffer.Reset();
}

void RenderQueue::SetMaterialStates(BaseMaterial* material, RenderStatesBuffer& materialStates) {
    if (const RenderStatesCollection* states = material != nullptr ? material->GetRenderStates() : nullptr) {
        states->ReplaceIn(materialStates);
        return;
    }
    // Without a collection, or without a material, the states of the item before go back first.
    materialStates.Reset();
    if (material != nullptr) {
        material->ApplyTextures(materialStates);
    }
}

void RenderQueue::Clear(int flushMask) {
    if (flushMask == 0 || flushMask == 1) {
        ClearList(opaqueItems);
    }
    if (flushMask == 0 || flushMask == 2) {
        ClearList(transparentItems);
    }
}

void RenderQueue::ClearList(ItemMap& map) {
    for (auto& [key, items] : map) {
        for (const SortEntry& entry : items) {
            ReleaseItem(entry.item);
        }
        items.clear();
    }
}

template <class Matches>
void RenderQueue::DropItems(ItemMap& map, Matches matches) {
    for (auto& [key, items] : map) {
        for (size_t i = items.size(); i-- > 0;) {
            if (matches(*items[i].item)) {
                ReleaseItem(items[i].item);
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

void RenderQueue::Remove(StreamingModel* model) {
    const auto ofModel = [model](const RenderItem& item) { return item.model == model; };
    DropItems(opaqueItems, ofModel);
    DropItems(transparentItems, ofModel);
}

void RenderQueue::OnDestroy(BaseMaterial* material) {
    const auto ofMaterial = [material](const RenderItem& item) { return item.material == material; };
    DropItems(opaqueItems, ofMaterial);
    DropItems(transparentItems, ofMaterial);
    // A later material at the same address is a new one, to be observed anew.
    watchedMaterials.erase(material);
}

void RenderQueue::ReleaseItem(RenderItem* item) {
    item->~RenderItem();
    memPool->Free(item);
}

void RenderQueue::Watch(const std::vector<BaseMaterial*>& materials) {
    for (BaseMaterial* material : materials) {
        Watch(material);
    }
}

void RenderQueue::Watch(BaseMaterial* material) {
    if (material != nullptr && watchedMaterials.insert(material).second) {
        material->AddObserver(this);
    }
}

u32 RenderQueue::Count(const ItemMap& map) {
    u32 count = 0;
    for (const auto& [key, items] : map) {
        count += static_cast<u32>(items.size());
    }
    return count;
}

bool RenderQueue::SortFrontToBack(const SortEntry& a, const SortEntry& b) {
    const u32 bandA = DistanceBand(a.distanceKey);
    const u32 bandB = DistanceBand(b.distanceKey);
    if (bandA != bandB) {
        return bandA < bandB;
    }
    if (a.vu != b.vu) {
        return std::less<const VertexUnit*>()(a.vu, b.vu);
    }
    return a.distanceKey < b.distanceKey;
}

bool RenderQueue::SortBackToFront(const SortEntry& a, const SortEntry& b) {
    return a.distanceKey > b.distanceKey;
}
