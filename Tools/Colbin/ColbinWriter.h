#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes collision-mesh files as the game reads them: big-endian numbers, the named models
// with their triangle ranges, the vertices and indices, a stored tree blob of any length
// (the game uses its own sound tree and builds one for anything else), the magic and the
// attribute block. It
// writes what it is given, damaged values included, so that tests can build bad files too.
class ColbinWriter {
public:
    struct Model {
        std::string name;
        std::uint32_t startTriIdx = 0;
        std::uint32_t endTriIdx = 0;
    };

    static constexpr std::uint32_t MAGIC = 0xABCDEF02u;

    std::vector<Model> models;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint8_t> bvhBlob;
    std::uint32_t magic = MAGIC;
    std::vector<std::uint8_t> attributes;

    void AddVertex(float x, float y, float z);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Stores the tree of the triangles added so far, so that the game need not build it.
    void StoreTree();

    std::vector<std::uint8_t> Build() const;
};
