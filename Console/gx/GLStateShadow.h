#pragma once
#include "Console/os/OSTypes.h"

// What the draws last set of GL's raster state and bindings on the render thread, so that a
// draw issues only the settings that differ from the ones before it: consecutive draws mostly
// share their blend, depth, cull, masks, viewport and bindings, and setting them again cost
// most of a draw's GL calls. Anything not known (after Forget) is set on its next use.
// Render thread only.
class GLStateShadow {
public:
    // GL may since hold anything: code outside the draws ran, or the context changed.
    void Forget() { known = 0; }
    // The program in use changed behind the shadow's back (a program compiles and links in use).
    void ForgetProgram() { known &= ~(1u << kProgram); }

    // cap: GL_BLEND, GL_COLOR_LOGIC_OP, GL_CULL_FACE, GL_DEPTH_TEST or GL_SCISSOR_TEST.
    void Enable(u32 cap, bool on);
    void Viewport(s32 x, s32 y, s32 width, s32 height);
    void DepthRange(float nearZ, float farZ);
    void Scissor(s32 x, s32 y, s32 width, s32 height);
    void DepthFunc(u32 func);
    void DepthMask(bool on);
    void ColorMask(bool rgb, bool alpha);
    void BlendEquation(u32 mode);
    void BlendFunc(u32 source, u32 destination);
    void LogicOp(u32 op);
    void FrontFace(u32 mode);
    void CullFace(u32 mode);
    void PointSize(float size);
    // GL_FRAMEBUFFER: the read and the draw binding together.
    void BindFramebuffer(u32 framebuffer);
    void BindVertexArray(u32 vertexArray);
    void BindArrayBuffer(u32 buffer);
    // Answers whether GL was told (the program was not known to be in use).
    bool UseProgram(u32 program);

private:
    enum Slot : u32 {
        kBlend,
        kLogic,
        kCull,
        kDepthTest,
        kScissorTest,
        kViewport,
        kDepthRange,
        kScissor,
        kDepthFunc,
        kDepthMask,
        kColorMask,
        kBlendEquation,
        kBlendFunc,
        kLogicOp,
        kFrontFace,
        kCullFace,
        kPointSize,
        kFramebuffer,
        kVertexArray,
        kArrayBuffer,
        kProgram,
        kSlotCount
    };
    struct Value {
        u32 v[4] = {};
        bool operator==(const Value&) const = default;
    };

    // Records the slot's new value; true when GL must be told (it differs or is not known).
    bool Differs(Slot slot, Value value);

    Value values[kSlotCount];
    u32 known = 0;
};
