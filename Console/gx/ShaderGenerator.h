#pragma once
#include "Console/gx/ShaderKey.h"

#include <string>

// Writes the GLSL 330 program that does what the key's vertex, channel, texture-coordinate
// and TEV set-up does on the console. Vertex inputs sit where the vertex arrays feed them (0
// position, 1 normal, 2-3 colours, 4-11 texture coordinates); a program declares only the inputs
// and uniforms its body reads.
class ShaderGenerator {
public:
    static std::string VertexSource(const ShaderKey& key);
    static std::string FragmentSource(const ShaderKey& key);
};
