/*
 * Compiles, on first lookup, one linked GL program per shader key and keeps it for later draws.
 * Find hashes the key and compiles on a miss. Compile generates both sources, runs them through
 * the optional edit, links them, records the uniform locations and binds the samplers. A failed
 * link is stored with id 0 so it is never retried.
 */
#include "Console/gx/ShaderCache.h"

#include "Console/gx/GLLinkProgram.h"
#include "Console/gx/ShaderGenerator.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace {

// Indexed by the Uniform enum, so the order must match it; a name the generator left undeclared
// gets location -1.
const char* kUniformNames[ShaderCache::UniformCount] = {"uPosMtx", "uNrmMtx",    "uProj", "uTexMtx",   "uPostMtx", "uMat",
                                                        "uAmb",    "uLightPos",  "uLightColor", "uReg", "uK",
                                                        "uAlphaRef", "uFog", "uFogColor", "uFogPlanes",
                                                        "uZScaleOffset", "uPosMtxRun", "uNrmMtxRun", "uRun"};

}  // namespace

ShaderCache::Program* ShaderCache::Find(const ShaderKey& key, bool& compiledNow) {
    lookups.fetch_add(1, std::memory_order_acq_rel);
    auto found = programs.find(key);
    compiledNow = found == programs.end();
    if (compiledNow) {
        // Nodes of an unordered_map never move, so the returned pointer stays valid until Destroy.
        found = programs.emplace(key, Compile(key)).first;
    }
    return found->second.id != 0 ? &found->second : nullptr;
}

ShaderCache::Program ShaderCache::Compile(const ShaderKey& key) {
    compiled.fetch_add(1, std::memory_order_acq_rel);
    Program program;
    // Loaded once so both sources get the same edit.
    const SourceEdit edit = sourceEdit.load(std::memory_order_acquire);
    std::string vertex = ShaderGenerator::VertexSource(key);
    std::string fragment = ShaderGenerator::FragmentSource(key);
    if (edit != nullptr) {
        edit(vertex);
        edit(fragment);
    }
    const GLuint id = GLLinkProgram(vertex, fragment, "A generated");
    if (id == 0) {
        return program;
    }
    program.id = id;
    for (int i = 0; i < UniformCount; ++i) {
        program.locations[i] = glGetUniformLocation(id, kUniformNames[i]);
    }
    // Sampler i reads texture unit i, for good.
    glUseProgram(id);
    const GLint samplers = glGetUniformLocation(id, "uTex");
    if (samplers >= 0) {
        const GLint units[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        glUniform1iv(samplers, 8, units);
    }
    return program;
}

void ShaderCache::Destroy() {
    for (auto& [key, program] : programs) {
        if (program.id != 0) {
            glDeleteProgram(program.id);
        }
    }
    programs.clear();
}
