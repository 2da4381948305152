#include "Console/gx/GLLinkProgram.h"

#include "Console/os/OSReport.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace {

GLuint CompileStage(GLenum type, const std::string& source, const char* what) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = "";
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        OSReportError("%s %s shader does not compile: %s", what, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                      log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

u32 GLLinkProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* what) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, what);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, what);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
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
        OSReportError("%s program does not link: %s", what, log);
        glDeleteProgram(id);
        return 0;
    }
    return id;
}
