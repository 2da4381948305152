#include "Console/gx/ShaderCache.h"

#include "Console/gx/ShaderGenerator.h"
#include "Console/os/OSReport.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace {

const char* kUniformNames[ShaderCache::UniformCount] = {"uPosMtx", "uNrmMtx",    "uProj", "uTexMtx",   "uPostMtx", "uMat",
                                                        "uAmb",    "uLightPos",  "uLightColor", "uReg", "uK",
                                                        "uAlphaRef", "uFog", "uFogColor", "uFogPlanes",
                                                        "uZScaleOffset"};

GLuint CompileStage(GLenum type, std::string source, ShaderCache::SourceEdit edit) {
    if (edit != nullptr) {
        edit(source);
    }
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = "";
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        OSReportError("A generated %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                      log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderCache::Program* ShaderCache::Find(const ShaderKey& key, bool& compiledNow) {
    lookups.fetch_add(1, std::memory_order_acq_rel);
    auto found = programs.find(key);
    compiledNow = found == programs.end();
    if (compiledNow) {
        found = programs.emplace(key, Compile(key)).first;
    }
    return found->second.id != 0 ? &found->second : nullptr;
}

ShaderCache::Program ShaderCache::Compile(const ShaderKey& key) {
    compiled.fetch_add(1, std::memory_order_acq_rel);
    Program program;
    const SourceEdit edit = sourceEdit.load(std::memory_order_acquire);
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, ShaderGenerator::VertexSource(key), edit);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, ShaderGenerator::FragmentSource(key), edit);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return program;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = "";
        glGetProgramInfoLog(id, sizeof(log), nullptr, log);
        OSReportError("A generated program does not link: %s", log);
        glDeleteProgram(id);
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
