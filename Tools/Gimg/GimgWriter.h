#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"

#include <array>
#include <string>
#include <vector>

// Writes streamed level models (the layout of GimgFormat.h), byte for byte as the game reads
// them: version 1, or version 2 with a triangle tree per mesh built by TriangleTreeWriter.
//
// Vertex attributes, in this order when present: position (3 floats), normal (3 floats),
// colour (one packed 32-bit word, red in the highest byte), texture coordinates (2 floats).
// Every batch is a triangle list drawn as one display list. Buffers start on 32-byte
// boundaries of the file; display lists are padded with zero bytes to 32-byte multiples.
class GimgWriter {
public:
    using Triangle = std::array<u16, 3>;

    struct Material {
        std::string name;
        std::vector<std::string> textures;
    };

    struct Batch {
        u32 materialIndex = 0;
        std::vector<Triangle> triangles;
    };

    struct Mesh {
        std::string name;
        // One buffer for all attributes, or one per attribute.
        bool interleaved = true;
        std::vector<Vector3> positions;
        // Each empty, or one per position.
        std::vector<Vector3> normals;
        std::vector<u32> colors;
        std::vector<Vector2> texCoords;
        std::vector<Batch> batches;
    };

    struct Model {
        std::string name;
        std::vector<Mesh> meshes;
    };

    // A vertex colour as Mesh::colors holds it, from channels of 0..1 (clamped, rounded).
    static u32 Colour(float red, float green, float blue, float alpha = 1.0f);

    // version 1 or 2. False (out empty) for another version, a mesh of more than 65536
    // vertices, an attribute list of another length than the positions, a triangle that names
    // a missing vertex, a batch naming a missing material, or a tree the tree writer refuses.
    static bool Write(int version, const std::vector<Material>& materials, const std::vector<Model>& models,
                      std::vector<u8>& out);

private:
    static bool WriteMesh(int version, const Mesh& mesh, u32 materialCount, std::vector<u8>& out);
    static void WriteVertexData(const Mesh& mesh, std::vector<u8>& out);
    static void WriteBatch(const Batch& batch, u32 attributeCount, std::vector<u8>& out);
    static bool WriteTree(const Mesh& mesh, std::vector<u8>& out);
    static bool IsValid(const Mesh& mesh, u32 materialCount);
};
