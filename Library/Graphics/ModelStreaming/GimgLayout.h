#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Graphics/3d/AttributeDescription.h"
#include "Library/Math/AABB.h"

#include <vector>

// What a checked streamed-model image holds, as pointers into the image: the parser fills it
// only when every count, size and index of the file stayed inside the file, so the importer
// builds from it without another check. Names point at their NUL-ended text in the image.
class GimgLayout {
public:
    struct Material {
        const char* name = "";
        std::vector<const char*> textures;
    };

    // One buffer of vertex data: the whole interleaved block, or one attribute's elements.
    struct Buffer {
        u8* data = nullptr;
        u32 size = 0;
    };

    struct Batch {
        u32 materialIndex = 0;
        u32 primitiveCount = 0;
        AttributeDescription indexDescription;
        // The batch's display list.
        u8* data = nullptr;
        u32 size = 0;
    };

    struct Mesh {
        bool interleaved = false;
        const char* name = "";
        AABB bounds;
        u32 vertexCount = 0;
        // In file order; bufferIndex is 0 for interleaved data, else the attribute's position.
        std::vector<AttributeDescription> attributes;
        std::vector<Buffer> buffers;
        std::vector<Batch> batches;
        // Version 2 on; null before.
        const u8* tree = nullptr;
        u32 treeSize = 0;
    };

    struct Model {
        const char* name = "";
        std::vector<Mesh> meshes;
    };

    u32 magic = 0;
    std::vector<Material> materials;
    std::vector<Model> models;
};
