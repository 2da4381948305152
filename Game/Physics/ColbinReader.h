#pragma once
#include "Game/Physics/ColbinContents.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Decodes a collision-mesh file from its bytes. The file comes from outside: every count is
// checked against the bytes left, the indices must make whole triangles of existing vertices,
// and a name must end within 63 characters. On failure the reason is given and the contents
// are left empty.
class ColbinReader {
public:
    static constexpr std::uint32_t MAGIC = 0xABCDEF02u;
    // The longest model name, without its terminating 0.
    static constexpr std::size_t MAX_NAME_LENGTH = 63;

    static bool Read(const std::uint8_t* bytes, std::size_t size, ColbinContents& contents,
                     std::string& problem);
};
