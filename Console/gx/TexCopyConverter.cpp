#include "Console/gx/TexCopyConverter.h"

#include "Console/gx/GLFenceKeeper.h"
#include "Console/gx/GLLinkProgram.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>

namespace {

// One triangle covering the target; the texel under each fragment is read by its position.
const char* const kVertexSource = R"(#version 330 core
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

// Works on the bytes as integers, the way the packing truncates and the decoding widens them
// (repeating their bits), so that every texel is exact. The layouts are the texel formats'
// numbers.
const char* const kFragmentSource = R"(#version 330 core
uniform sampler2D uPicture;
uniform int uLayout;
out vec4 oColor;
int Widen3(int v) { return (v << 5) | (v << 2) | (v >> 1); }
int Widen5(int v) { return (v << 3) | (v >> 2); }
int Widen6(int v) { return (v << 2) | (v >> 4); }
void main() {
    ivec4 t = ivec4(round(texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0) * 255.0));
    ivec4 o = t;
    if (uLayout == 0) {
        o = ivec4((t.r >> 4) * 17);
    } else if (uLayout == 1) {
        o = ivec4(t.r);
    } else if (uLayout == 3) {
        o = ivec4(t.r, t.r, t.r, t.a);
    } else if (uLayout == 4) {
        o = ivec4(Widen5(t.r >> 3), Widen6(t.g >> 2), Widen5(t.b >> 3), 255);
    } else if (uLayout == 5) {
        int a = t.a >> 5;
        o = a == 7 ? ivec4(Widen5(t.r >> 3), Widen5(t.g >> 3), Widen5(t.b >> 3), 255)
                   : ivec4((t.r >> 4) * 17, (t.g >> 4) * 17, (t.b >> 4) * 17, Widen3(a));
    }
    oColor = vec4(o) / 255.0;
}
)";

}  // namespace

bool TexCopyConverter::EnsureProgram() {
    if (program != 0 || failed) {
        return program != 0;
    }
    program = GLLinkProgram(kVertexSource, kFragmentSource, "The texture copy's conversion");
    failed = program == 0;
    if (failed) {
        return false;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uPicture"), 0);
    layoutLocation = glGetUniformLocation(program, "uLayout");
    glGenVertexArrays(1, &vertexArray);
    return true;
}

u32 TexCopyConverter::PictureFramebuffer(u32 width, u32 height) {
    if (!EnsureProgram()) {
        return 0;
    }
    const bool made = picture == 0;
    if (made) {
        glGenTextures(1, &picture);
    }
    // It only grows: the copies of a frame come in a few sizes, and a new allocation for each
    // would cost more than the copy.
    if (width > pictureWidth || height > pictureHeight) {
        pictureWidth = std::max(width, pictureWidth);
        pictureHeight = std::max(height, pictureHeight);
        glBindTexture(GL_TEXTURE_2D, picture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(pictureWidth), GLsizei(pictureHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    // Attached once it has storage; storage made larger later stays attached.
    if (made) {
        glGenFramebuffers(1, &pictureFramebuffer);
        GLFenceKeeper::KeepScene();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFramebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    }
    return pictureFramebuffer;
}

void TexCopyConverter::Convert(u32 target, u32 width, u32 height, GXTexFmt layout) {
    if (program == 0 || picture == 0) {
        return;
    }
    // The renderer ends the work drawn into the frame buffer bound before by itself, at the
    // draw; the conversion, at the bind after it (see GLFenceKeeper).
    GLFenceKeeper::KeepScene();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, GLsizei(width), GLsizei(height));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program);
    glUniform1i(layoutLocation, GLint(layout));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindSampler(0, 0);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    GLFenceKeeper::KeepScene();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void TexCopyConverter::Destroy() {
    if (program != 0) {
        glDeleteProgram(program);
        glDeleteVertexArrays(1, &vertexArray);
    }
    if (picture != 0) {
        glDeleteFramebuffers(1, &pictureFramebuffer);
        glDeleteTextures(1, &picture);
    }
    program = vertexArray = pictureFramebuffer = picture = 0;
    pictureWidth = pictureHeight = 0;
    layoutLocation = -1;
    failed = false;
}
