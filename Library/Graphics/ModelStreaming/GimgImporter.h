#pragma once
#include "Library/Graphics/ModelStreaming/GimgLayout.h"
#include "Library/Util/Singleton.h"

class BaseMaterial;
class Mesh;
class StreamingModel;

// Turns a loaded streamed-model image into a tree of StreamingModels: the model it is given
// holds the file's materials and the offsets of every stream made over the image, and each
// model of the file becomes a child of it with its meshes. Vertex arrays, display lists and
// triangle trees are used in place, so the image must stay where it is while the models live.
//
// The whole image is checked first (GimgParser); a file that fails is reported and builds
// nothing. A newer data format stops the program: it needs a newer program, not other data.
class GimgImporter : public Singleton<GimgImporter> {
public:
    // True when the image was read into the model. False, with a report, for an image that
    // is not a model file of version 1 or 2 or does not hold together; the model is then
    // left empty.
    bool InterpretMemoryAsModel(unsigned char* dataPtr, unsigned int length, StreamingModel* model,
                                const char* texturePath);

private:
    friend class Singleton<GimgImporter>;
    GimgImporter() = default;

    void BuildMaterial(const GimgLayout::Material& record, BaseMaterial* material, const char* texturePath) const;
    bool BuildModel(const GimgLayout::Model& record, StreamingModel* model, StreamingModel* materialHolder,
                    const unsigned char* basePtr) const;
    Mesh* BuildMesh(const GimgLayout::Mesh& record, StreamingModel* materialHolder,
                    const unsigned char* basePtr) const;
    void BuildBatch(const GimgLayout::Batch& batch, u32 vertexCount, Mesh* mesh, StreamingModel* materialHolder,
                    const unsigned char* basePtr) const;
    // False (reported) when the tree refuses its blob.
    bool BuildTriangleTree(const GimgLayout::Mesh& record, Mesh* mesh) const;
};
