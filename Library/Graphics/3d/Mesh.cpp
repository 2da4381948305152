#include "Library/Graphics/3d/Mesh.h"

#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexUnit.h"

Mesh::Mesh(VertexUnit* vu_, AttributeStream* indexStream) : vu(vu_), is(indexStream) {}

Mesh::~Mesh() {
    delete vu;
    if (is != nullptr) {
        is->RemoveReference();
    }
}
