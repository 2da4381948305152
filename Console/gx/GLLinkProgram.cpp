/*
 * Compiles the two stages, links them, and puts every status check through Succeeded, which
 * reports GL's log and deletes the failed object. Both stages are always compiled, so a failure in
 * each stage is reported. The shaders are deleted as soon as the link is issued, leaving the
 * program as the only object the caller owns; 0 means failure at any step.
 */
#include "Console/gx/GLLinkProgram.h"

#include "Console/os/OSReport.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace {

using GetStatus = void (*)(GLuint object, GLenum name, GLint* value);
using GetLog = void (*)(GLuint object, GLsizei size, GLsizei* length, GLchar* log);

// A shader's compile or a program's link, as GL reports it: true when it succeeded; otherwise
// reported (failure: what did not work, for the report) with GL's log, and the object deleted.
bool Succeeded(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, void (*release)(GLuint),
               const char* what, const char* failure) {
    // Starts false, so a status query that writes nothing reads as failure.
    GLint ok = GL_FALSE;
    getStatus(object, status, &ok);
    if (ok == GL_TRUE) {
        return true;
    }
    // Starts empty, so an object with no log prints nothing after the colon; longer logs are cut
    // to fit the 1024 bytes.
    char log[1024] = "";
    getLog(object, sizeof(log), nullptr, log);
    OSReportError("%s %s: %s", what, failure, log);
    release(object);
    return false;
}

GLuint CompileStage(GLenum type, const std::string& source, const char* what) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    const char* failure =
        type == GL_VERTEX_SHADER ? "vertex shader does not compile" : "fragment shader does not compile";
    return Succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, what, failure)
               ? shader
               : 0;
}

}  // namespace

u32 GLLinkProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* what) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, what);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, what);
    // GL ignores glDeleteShader(0), so this frees whichever stage did compile without checking
    // which one it was.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // Shaders still attached are only flagged for deletion here; GL frees them when the program
    // itself is deleted, so the linked program is unaffected.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return Succeeded(id, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, what,
                     "program does not link")
               ? id
               : 0;
}
