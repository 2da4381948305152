/*
 * Keeps GL vertex arrays per buffer and layout on the render thread. Find looks up a made array by
 * buffer and attribute bits; otherwise it makes, binds and points one through Point and remembers
 * it. Destroy deletes every array made, and SetAbsentDefaults sets the constant values that
 * disabled attributes read.
 */
#include "Console/gx/GXVertexArrays.h"

#include "Console/gx/GLStateShadow.h"
#include "Console/os/HostAllocScope.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstdint>

u32 GXVertexArrays::Find(GLStateShadow& gl, u32 buffer, const GXVertexLayout& layout) {
    for (const Made& known : made) {
        if (known.buffer == buffer && known.attributes == layout.Attributes()) {
            return known.vertexArray;
        }
    }
    u32 vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    gl.BindVertexArray(vertexArray);
    gl.BindArrayBuffer(buffer);
    Point(layout);
    // The scope opens only after the GL calls, around the list's growth.
    HostAllocScope host;
    made.push_back({buffer, layout.Attributes(), vertexArray});
    return vertexArray;
}

void GXVertexArrays::Point(const GXVertexLayout& layout) {
    const GLsizei stride = GLsizei(layout.Stride());
    for (u32 i = 0; i < GXVertexLayout::kGLAttributes; ++i) {
        if (!layout.Holds(i)) {
            continue;
        }
        const void* offset = reinterpret_cast<const void*>(std::uintptr_t(layout.Offset(i)));
        glEnableVertexAttribArray(i);
        // GL attributes 2 and 3 are the colours, four normalized bytes each. Attributes 0 and 1,
        // position and normal, take 3 floats, and the texture coordinates take 2.
        if (i == 2 || i == 3) {
            glVertexAttribPointer(i, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset);
        } else {
            glVertexAttribPointer(i, i <= 1 ? 3 : 2, GL_FLOAT, GL_FALSE, stride, offset);
        }
    }
}

void GXVertexArrays::SetAbsentDefaults() {
    const GXVertex defaults;
    glVertexAttrib3fv(1, defaults.normal);
    for (u32 c = 0; c < 2; ++c) {
        glVertexAttrib4fv(2 + c, defaults.color[c]);
    }
    for (u32 t = 0; t < 8; ++t) {
        glVertexAttrib2fv(4 + t, defaults.texCoord[t]);
    }
}

void GXVertexArrays::Destroy() {
    for (const Made& known : made) {
        glDeleteVertexArrays(1, &known.vertexArray);
    }
    made.clear();
}
