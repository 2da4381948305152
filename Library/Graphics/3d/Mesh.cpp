#include "Library/Graphics/3d/Mesh.h"

#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/GraphicsManager.h"

Mesh::Mesh(VertexUnit* vu_, AttributeStream* indexStream) : vu(vu_), is(indexStream) {}

Mesh::~Mesh() {
    ClearBatches();
    delete vu;
    if (is != nullptr) {
        is->RemoveReference();
    }
}

void Mesh::AddBatch(Batch* batch, BaseMaterial* material) {
    batches.push_back({batch, false, 0, 1, material, true});
}

void Mesh::ClearBatches() {
    for (const BatchBag& bag : batches) {
        if (bag.doDeleteBatch && bag.batch != nullptr) {
            GraphicsManager::Instance()->DestroyBatch(bag.batch);
        }
        if (bag.doDeleteMaterial) {
            delete bag.material;
        }
    }
    batches.clear();
}
