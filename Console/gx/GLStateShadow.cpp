/*
 * Keeps the last value sent for each piece of GL state in a slot and skips the GL call when a new
 * value matches it. The known bitmask marks slots that have been set at least once, so the first
 * call for each slot always reaches GL whatever the cached value. A change made by calling GL
 * directly is not seen, so a later call with the cached value would then be skipped. Capabilities
 * that have no slot, and binding targets other than those shown, go straight to GL.
 */
#include "Console/gx/GLStateShadow.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <bit>

namespace {

// Floats are stored and compared by their bits: 0.0 and -0.0 count as different, and the same NaN
// counts as equal, unlike with ==.
u32 Bits(float value) {
    return std::bit_cast<u32>(value);
}

}  // namespace

bool GLStateShadow::Differs(Slot slot, Value value) {
    const u32 bit = 1u << slot;
    // The cached value is used only once the slot's bit is set.
    if ((known & bit) != 0 && values[slot] == value) {
        return false;
    }
    values[slot] = value;
    known |= bit;
    return true;
}

void GLStateShadow::Enable(u32 cap, bool on) {
    // Each shadowed case overwrites this initial slot, and the default returns before it is used.
    Slot slot = kBlend;
    switch (cap) {
    case GL_BLEND:
        slot = kBlend;
        break;
    case GL_COLOR_LOGIC_OP:
        slot = kLogic;
        break;
    case GL_CULL_FACE:
        slot = kCull;
        break;
    case GL_DEPTH_TEST:
        slot = kDepthTest;
        break;
    case GL_SCISSOR_TEST:
        slot = kScissorTest;
        break;
    default:
        // Not shadowed: always set.
        on ? glEnable(cap) : glDisable(cap);
        return;
    }
    // Example: Enable(GL_DEPTH_TEST, true) twice in a row issues glEnable only once; a following
    // Enable(GL_DEPTH_TEST, false) issues glDisable.
    if (Differs(slot, {{on ? 1u : 0u}})) {
        on ? glEnable(cap) : glDisable(cap);
    }
}

void GLStateShadow::Viewport(s32 x, s32 y, s32 width, s32 height) {
    // Signed values are stored as u32 bits only so they can be compared; x = -1 is kept as
    // 0xFFFFFFFF and still differs from 0.
    if (Differs(kViewport, {{u32(x), u32(y), u32(width), u32(height)}})) {
        glViewport(x, y, width, height);
    }
}

void GLStateShadow::DepthRange(float nearZ, float farZ) {
    if (Differs(kDepthRange, {{Bits(nearZ), Bits(farZ)}})) {
        glDepthRange(nearZ, farZ);
    }
}

void GLStateShadow::Scissor(s32 x, s32 y, s32 width, s32 height) {
    if (Differs(kScissor, {{u32(x), u32(y), u32(width), u32(height)}})) {
        glScissor(x, y, width, height);
    }
}

void GLStateShadow::DepthFunc(u32 func) {
    if (Differs(kDepthFunc, {{func}})) {
        glDepthFunc(func);
    }
}

void GLStateShadow::DepthMask(bool on) {
    if (Differs(kDepthMask, {{on ? 1u : 0u}})) {
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
}

void GLStateShadow::ColorMask(bool rgb, bool alpha) {
    // Red, green and blue share one flag, so the slot holds two values rather than four.
    if (Differs(kColorMask, {{rgb ? 1u : 0u, alpha ? 1u : 0u}})) {
        const GLboolean c = rgb ? GL_TRUE : GL_FALSE;
        glColorMask(c, c, c, alpha ? GL_TRUE : GL_FALSE);
    }
}

void GLStateShadow::BlendEquation(u32 mode) {
    if (Differs(kBlendEquation, {{mode}})) {
        glBlendEquation(mode);
    }
}

void GLStateShadow::BlendFunc(u32 source, u32 destination) {
    if (Differs(kBlendFunc, {{source, destination}})) {
        glBlendFunc(source, destination);
    }
}

void GLStateShadow::LogicOp(u32 op) {
    if (Differs(kLogicOp, {{op}})) {
        glLogicOp(op);
    }
}

void GLStateShadow::FrontFace(u32 mode) {
    if (Differs(kFrontFace, {{mode}})) {
        glFrontFace(mode);
    }
}

void GLStateShadow::CullFace(u32 mode) {
    if (Differs(kCullFace, {{mode}})) {
        glCullFace(mode);
    }
}

void GLStateShadow::PointSize(float size) {
    if (Differs(kPointSize, {{Bits(size)}})) {
        glPointSize(size);
    }
}

void GLStateShadow::BindFramebuffer(u32 framebuffer) {
    if (Differs(kFramebuffer, {{framebuffer}})) {
        // GL_FRAMEBUFFER binds both the draw and the read target, and the slot records only that
        // combined binding.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
}

void GLStateShadow::BindVertexArray(u32 vertexArray) {
    if (Differs(kVertexArray, {{vertexArray}})) {
        glBindVertexArray(vertexArray);
    }
}

void GLStateShadow::BindArrayBuffer(u32 buffer) {
    if (Differs(kArrayBuffer, {{buffer}})) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
    }
}

// True only when glUseProgram was actually called, meaning the program differs from the one last
// set through here.
bool GLStateShadow::UseProgram(u32 program) {
    if (!Differs(kProgram, {{program}})) {
        return false;
    }
    glUseProgram(program);
    return true;
}
