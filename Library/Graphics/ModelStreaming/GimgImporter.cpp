/*
 * Builds materials, child models, meshes, batches and triangle trees from a loaded model image
 * once GimgParser has checked all of it. InterpretMemoryAsModel parses into a GimgLayout, then
 * creates one StreamingMaterial per material record on the given model and one child
 * StreamingModel per model record; each child's batches look up their materials on that parent by
 * index. Every stream built over the image has its byte offset from the image start saved on the
 * parent through SaveDataOffset. A mesh whose triangle tree is refused fails the whole import, and
 * the parent frees everything built so far.
 */
#include "Library/Graphics/ModelStreaming/GimgImporter.h"

#include "Console/gx/DCache.h"
#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/PositionStreamSource.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/ModelStreaming/GimgFormat.h"
#include "Library/Graphics/ModelStreaming/GimgParser.h"
#include "Library/Graphics/ModelStreaming/StreamingMaterial.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/TriangleTree.h"

#include <cstring>
#include <memory>

namespace {

constexpr int ALL_MIP_LEVELS = 0xFFFF;

// A texture name from the file stays below the model's texture folder: no root, no disc
// shortcut, no device and no step up.
bool StaysInTextureFolder(const char* name) {
    // A leading separator or '<', or a colon anywhere, rejects the name outright, e.g. 'c:a' or
    // '/a'.
    if (name[0] == '/' || name[0] == '\\' || name[0] == '<' || std::strchr(name, ':') != nullptr) {
        return false;
    }
    // Walks the name part by part between separators; only a part that is exactly '..' rejects it,
    // so 'a/..b/c' passes and 'a/../c' fails.
    for (const char* part = name; *part != '\0';) {
        const size_t length = std::strcspn(part, "/\\");
        if (length == 2 && part[0] == '.' && part[1] == '.') {
            return false;
        }
        // Steps past the part and its separator but never past the NUL, so the loop ends at the
        // string's end; 'a//b' gives an empty middle part, which is accepted.
        part += length + (part[length] != '\0' ? 1 : 0);
    }
    return true;
}

// The parser refuses images above INT_MAX bytes, so an offset into the image always fits a u32.
u32 OffsetOf(const void* data, const unsigned char* basePtr) {
    return u32(static_cast<const unsigned char*>(data) - basePtr);
}

}  // namespace

bool GimgImporter::InterpretMemoryAsModel(unsigned char* dataPtr, unsigned int length, StreamingModel* model,
                                          const char* texturePath) {
    // Tested before parsing so that the newer format halts the program instead of being reported
    // by the parser as an unknown file.
    if (dataPtr != nullptr && length >= 4 && ReadBig32(dataPtr) == GimgFormat::MAGIC_V3) {
        FatalError("Please use a new exe/elf. Data format not supported by this version");
    }
    GimgLayout layout;
    // Nothing is created until the whole image has parsed, so a bad image adds nothing to the
    // model.
    if (dataPtr == nullptr || !GimgParser(dataPtr, length).Parse(layout)) {
        return false;
    }
    model->SetMaterialCountHint(unsigned(layout.materials.size()));
    for (const GimgLayout::Material& record : layout.materials) {
        // The material is added before it is built, so the model owns it whatever its textures do;
        // its position matches the record's index, which batches use to find it.
        StreamingMaterial* material = new StreamingMaterial();
        model->AddMaterial(material);
        BuildMaterial(record, material, texturePath != nullptr ? texturePath : "");
    }
    // Children are named after the parent's unique name, an underscore and one character, '0' plus
    // the model's index, e.g. 'level_0', 'level_1'.
    const String prefix = model->GetUniqueName() + "_";
    for (size_t i = 0; i < layout.models.size(); ++i) {
        const char suffix[2] = {char('0' + i), '\0'};
        // Data length 0: the child holds no image of its own; its meshes point into the parent's.
        StreamingModel* child = new StreamingModel(prefix + suffix, 0, nullptr, true);
        // Attached before it is built so that the parent's FreeData deletes it, with earlier
        // children and all materials, when a mesh fails.
        model->AddChild(child);
        if (!BuildModel(layout.models[i], child, model, dataPtr)) {
            model->FreeData();
            return false;
        }
    }
    // The buffers were flushed one by one; the stand-in's flushes are queued in order with
    // the draws, so no further synchronisation is needed before the first draw.
    return true;
}

void GimgImporter::BuildMaterial(const GimgLayout::Material& record, BaseMaterial* material,
                                 const char* texturePath) const {
    material->SetName(record.name);
    material->ReserveTextures(unsigned(record.textures.size()));
    TextureManager* textures = TextureManager::Instance();
    // Each name is NUL-ended text in the image; one that leaves the folder gets the missing
    // texture instead.
    for (const char* name : record.textures) {
        Texture* texture = nullptr;
        if (StaysInTextureFolder(name)) {
            // The texture path and the name are joined without adding a separator.
            const String path = String(texturePath) + name;
            texture = textures->Load(path.c_str(), ALL_MIP_LEVELS, true, true);
        } else {
            Error("Model file: texture '%s' leaves the texture folder; the missing texture stands in\n", name);
            texture = textures->LoadMissingTexture();
        }
        // A null texture is skipped, so the material can end with fewer textures than it reserved.
        if (texture != nullptr) {
            material->AddTexture(texture, false);
        }
    }
}

bool GimgImporter::BuildModel(const GimgLayout::Model& record, StreamingModel* model,
                              StreamingModel* materialHolder, const unsigned char* basePtr) const {
    // Stops at the first mesh that fails; meshes already added stay on the child and go with it
    // when the caller frees the parent's data.
    for (const GimgLayout::Mesh& meshRecord : record.meshes) {
        Mesh* mesh = BuildMesh(meshRecord, materialHolder, basePtr);
        if (mesh == nullptr) {
            return false;
        }
        // Mesh names join the model's and the mesh record's names with '|', e.g. 'floor|mesh0'.
        mesh->SetName((String(record.name) + "|" + meshRecord.name).c_str());
        model->AddMesh(mesh);
    }
    return true;
}

Mesh* GimgImporter::BuildMesh(const GimgLayout::Mesh& record, StreamingModel* materialHolder,
                              const unsigned char* basePtr) const {
    VertexDescriptor descriptor;
    descriptor.Reserve(unsigned(record.attributes.size()));
    for (const AttributeDescription& attribute : record.attributes) {
        descriptor.Add(attribute);
    }
    std::vector<unsigned char*> buffers;
    // Separate data holds one buffer per attribute, so room for that many stream offsets is
    // reserved ahead.
    if (!record.interleaved) {
        materialHolder->ReserveDataOffsets(unsigned(record.attributes.size()));
    }
    for (const GimgLayout::Buffer& buffer : record.buffers) {
        buffers.push_back(buffer.data);
        // Each buffer is flushed from the data cache so the hardware, reading the vertex arrays in
        // place, sees the bytes the file holds.
        DCFlushRangeNoSync(buffer.data, buffer.size);
    }
    // vertexCount fits an int: the parser caps it at 0x10000.
    VertexUnit* unit = GraphicsManager::Instance()->CreateVertexUnit(descriptor, int(record.vertexCount), buffers);
    // The record's box was checked with the rest; the mesh measures its own bounds from the
    // positions when first asked, which gives the same box for a well-made file.
    Mesh* mesh = new Mesh(unit, nullptr);
    // The mesh is still made when no vertex unit was created; it then has no vertex streams to
    // record.
    if (unit != nullptr) {
        for (int i = 0; i < unit->GetStreamCount(); ++i) {
            AttributeStream* stream = unit->GetVertexStream(i);
            // Each vertex stream's handle points into the image; its offset from the image start
            // is saved on the material holder.
            materialHolder->SaveDataOffset(stream, OffsetOf(stream->GetHandle(), basePtr));
        }
    }
    mesh->ReserveBatches(unsigned(record.batches.size()));
    // One offset per batch's display list.
    materialHolder->ReserveDataOffsets(unsigned(record.batches.size()));
    for (const GimgLayout::Batch& batch : record.batches) {
        BuildBatch(batch, record.vertexCount, mesh, materialHolder, basePtr);
    }
    // A refused tree deletes the whole mesh, batches included, and the caller abandons the import.
    if (!BuildTriangleTree(record, mesh)) {
        delete mesh;
        return nullptr;
    }
    return mesh;
}

void GimgImporter::BuildBatch(const GimgLayout::Batch& batch, u32 vertexCount, Mesh* mesh,
                              StreamingModel* materialHolder, const unsigned char* basePtr) const {
    // The word before the list is where the device stamps a buffer's last draw: it starts
    // cleared. The parser read the bytes there (the size and pad count) already.
    std::memset(batch.data - GimgFormat::TOKEN_WORD_SIZE, 0, GimgFormat::TOKEN_WORD_SIZE);
    // The stream wraps the display list in place, sized by the file's byte count.
    AttributeStream* stream = new AttributeStream(batch.data, batch.indexDescription, int(batch.size), true);
    // Each batch covers the whole vertex range from 0 as a triangle list of primitiveCount
    // triangles, with the material the parser checked is below the file's material count.
    const bool added = mesh->AddBatch(0, 0, int(vertexCount), 0, int(batch.primitiveCount),
                                      materialHolder->GetMaterial(batch.materialIndex), false, stream,
                                      PRIMITIVETYPE_TRIANGLELIST, false);
    // The batch keeps the stream's reference; without a batch nothing does.
    if (!added) {
        stream->RemoveReference();
        return;
    }
    // Only a kept batch has its list's offset saved.
    materialHolder->SaveDataOffset(stream, OffsetOf(batch.data, basePtr));
}

bool GimgImporter::BuildTriangleTree(const GimgLayout::Mesh& record, Mesh* mesh) const {
    // Version 1 files carry no trees, and a mesh without triangles an empty one.
    if (record.tree == nullptr || record.treeSize == 0) {
        return true;
    }
    TriangleTree* tree = new TriangleTree();
    // The tree takes ownership of a position source over the mesh's vertex unit and checks its
    // blob against those positions.
    if (!tree->SetData(record.tree, record.treeSize, std::make_unique<PositionStreamSource>(mesh->GetVertexUnit()))) {
        // Deleted here because the mesh never received it.
        delete tree;
        Error("Model file: mesh '%s' has a triangle tree that does not fit its vertices\n", record.name);
        return false;
    }
    // From here the mesh holds the tree.
    mesh->SetTriangleTree(tree);
    return true;
}
