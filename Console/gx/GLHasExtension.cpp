/*
 * Walks the indexed extension list with glGetStringi, which a core profile requires since it
 * rejects GL_EXTENSIONS in glGetString, comparing each name exactly.
 */
#include "Console/gx/GLHasExtension.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstring>

bool GLHasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* listed = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (listed != nullptr && std::strcmp(listed, name) == 0) {
            return true;
        }
    }
    return false;
}
