#pragma once
#include "Game/Physics/ColbinContents.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Decodes a collision-mesh file from its bytes. The file comes from outside: every count is
// checked against the bytes left, the indices must make whole triangles of existing vertices,
// the coordinates must be numbers within MAX_COORDINATE, and a name must end within 63
// characters. On failure the reason is given and the contents
// are left empty.
class ColbinReader {
public:
    static constexpr std::uint32_t MAGIC = 0xABCDEF02u;
    // The longest model name, without its terminating 0.
    static constexpr std::size_t MAX_NAME_LENGTH = 63;
    // The farthest a vertex may lie from the origin along each axis: far beyond any level, and
    // near enough that the products of a normal stay within a float.
    static constexpr float MAX_COORDINATE = 1.0e6f;

    static bool Read(const std::uint8_t* bytes, std::size_t size, ColbinContents& contents,
                     std::string& problem);
};
