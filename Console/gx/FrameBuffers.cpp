#include "Console/gx/FrameBuffers.h"

#include "Console/gx/GLContext.h"
#include "Console/gx/GLFenceKeeper.h"
#include "Console/os/HostAllocScope.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>

// The renderer ends the work drawn into the frame buffer bound before by itself, at the next
// draw: kept first, that work's fence is held (see GLFenceKeeper).
void FrameBuffers::BindDrawFramebuffer(u32 target, u32 framebuffer) {
    GLFenceKeeper::KeepScene();
    glBindFramebuffer(target, framebuffer);
}

// The renderer draws a blit as work of its own, ended within the call, after ending the work
// before it: kept on either side.
void FrameBuffers::Blit(const std::array<s32, 4>& from, const std::array<s32, 4>& to, u32 filter) {
    GLFenceKeeper::KeepScene();
    glBlitFramebuffer(from[0], from[1], from[2], from[3], to[0], to[1], to[2], to[3], GL_COLOR_BUFFER_BIT, filter);
    GLFenceKeeper::KeepScene();
}

// A read-back waits for the work drawing into what it reads, ending it, and may blit what it
// reads into a buffer of its own first: kept on either side, as a blit.
void FrameBuffers::ReadPixels(s32 x, s32 y, s32 width, s32 height, u32 format, u32 type, void* pixels) {
    GLFenceKeeper::KeepScene();
    glReadPixels(x, y, width, height, format, type, pixels);
    GLFenceKeeper::KeepScene();
}

FrameBuffers::~FrameBuffers() {
    Destroy();
}

void FrameBuffers::ResizeEfb(u32 width, u32 height) {
    width = std::max(width, 1u);
    height = std::max(height, 1u);
    if (efbFramebuffer != 0 && width == efbWidth && height == efbHeight) {
        return;
    }
    // The draws into the storage going now end at the next draw (see GLFenceKeeper).
    GLFenceKeeper::KeepScene();
    if (efbFramebuffer == 0) {
        glGenFramebuffers(1, &efbFramebuffer);
        glGenRenderbuffers(1, &efbColor);
        glGenRenderbuffers(1, &efbDepth);
    }
    efbWidth = width;
    efbHeight = height;
    current = this;
    glBindRenderbuffer(GL_RENDERBUFFER, efbColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(width), GLsizei(height));
    glBindRenderbuffer(GL_RENDERBUFFER, efbDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, GLsizei(width), GLsizei(height));
    glBindFramebuffer(GL_FRAMEBUFFER, efbFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, efbColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, efbDepth);
}

FrameBuffers::External* FrameBuffers::Find(const void* xfb) {
    for (External& external : externals) {
        if (external.address == xfb) {
            return &external;
        }
    }
    return nullptr;
}

FrameBuffers::External& FrameBuffers::Prepare(const void* xfb, u32 width, u32 height) {
    External* external = Find(xfb);
    if (external == nullptr) {
        externals.push_back({xfb, 0, 0, 0, 0});
        external = &externals.back();
        glGenTextures(1, &external->texture);
        glGenFramebuffers(1, &external->framebuffer);
    }
    if (external->width != width || external->height != height) {
        external->width = width;
        external->height = height;
        glBindTexture(GL_TEXTURE_2D, external->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        BindDrawFramebuffer(GL_FRAMEBUFFER, external->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, external->texture, 0);
    }
    return *external;
}

namespace {

// Clips a rectangle to a width x height buffer; false when nothing is left.
bool Clip(FrameBuffers::Rect& rect, u32 width, u32 height) {
    if (rect.x >= width || rect.y >= height) {
        return false;
    }
    rect.width = std::min(rect.width, width - rect.x);
    rect.height = std::min(rect.height, height - rect.y);
    return rect.width != 0 && rect.height != 0;
}

}  // namespace

void FrameBuffers::CopyDisp(const void* xfb, Rect source, u32 width, u32 height, const Clear* clear,
                            GXPixelFmt format) {
    if (!Clip(source, efbWidth, efbHeight) || width == 0 || height == 0) {
        return;
    }
    const External& external = Prepare(xfb, width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, efbFramebuffer);
    BindDrawFramebuffer(GL_DRAW_FRAMEBUFFER, external.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    // GL's rows run bottom first; the console's top row is GL's last.
    const GLint bottom = GLint(efbHeight - source.y - source.height);
    const bool scaled = source.width != width || source.height != height;
    Blit({GLint(source.x), bottom, GLint(source.x + source.width), bottom + GLint(source.height)},
         {0, 0, GLint(width), GLint(height)}, scaled ? GL_LINEAR : GL_NEAREST);
    if (format != GX_PF_RGB8_Z24) {
        Quantise(external, format);
    }
    if (clear != nullptr) {
        ClearEfb(source, *clear);
    }
}

// Done on the CPU: only an EFB format the game does not use in practice takes this path.
void FrameBuffers::Quantise(const External& external, GXPixelFmt format) {
    static const u8 kBits[3][4] = {{8, 8, 8, 8}, {6, 6, 6, 6}, {5, 6, 5, 8}};
    const u8* bits = kBits[std::min<u32>(format, 2)];
    HostAllocScope host;
    std::vector<u8> pixels(size_t(external.width) * external.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, external.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    ReadPixels(0, 0, GLsizei(external.width), GLsizei(external.height), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const u32 n = bits[i % 4];
        const u32 v = pixels[i] >> (8 - n);
        u32 wide = v << (8 - n);
        for (u32 shift = n; shift < 8; shift += n) {
            wide |= v << (8 - n) >> shift;
        }
        pixels[i] = u8(wide);
    }
    glBindTexture(GL_TEXTURE_2D, external.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(external.width), GLsizei(external.height), GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// A blit does the scaling: halving is an exact 2:1 linear blit, so each texel is sampled at
// the centre of its 2 x 2 box and is the box's mean. The destination is flipped so that the
// texture's first row is the console's top row, as the texture cache uploads decoded texels.
// A narrower layout is blitted into the converter's picture first and drawn from there.
TexCopyTarget FrameBuffers::CopyToTexture(Rect source, bool halve, u32 width, u32 height, const Clear* clear,
                                          GXTexFmt layout, bool opaque, TexCopyTarget reuse) {
    if (!Clip(source, efbWidth, efbHeight) || width == 0 || height == 0) {
        return {};
    }
    const TexCopyTarget target = PrepareCopyTarget(reuse, width, height);
    const u32 picture = layout != GX_TF_RGBA8 ? converter.PictureFramebuffer(width, height) : 0;
    BindDrawFramebuffer(GL_DRAW_FRAMEBUFFER, picture != 0 ? picture : target.framebuffer);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ClearCorner(width, height, {0.0f, 0.0f, 0.0f, 0.0f});
    const u32 pictureWidth = halve ? source.width / 2 : source.width;
    const u32 pictureHeight = halve ? source.height / 2 : source.height;
    const GLint shownWidth = GLint(std::min(pictureWidth, width));
    const GLint shownHeight = GLint(std::min(pictureHeight, height));
    if (shownWidth > 0 && shownHeight > 0) {
        const u32 scale = halve ? 2 : 1;
        const GLint top = GLint(efbHeight - source.y);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, efbFramebuffer);
        Blit({GLint(source.x), top, GLint(source.x + u32(shownWidth) * scale), top - shownHeight * GLint(scale)},
             {0, 0, shownWidth, shownHeight}, halve ? GL_LINEAR : GL_NEAREST);
        if (opaque) {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
            ClearCorner(u32(shownWidth), u32(shownHeight), {0.0f, 0.0f, 0.0f, 1.0f});
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
    }
    if (picture != 0) {
        converter.Convert(target.framebuffer, width, height, layout);
    }
    BindDrawFramebuffer(GL_FRAMEBUFFER, 0);
    if (clear != nullptr) {
        ClearEfb(source, *clear);
    }
    return target;
}

// The texture and the frame buffer the caller does not have yet are made; the texture stays
// attached to its frame buffer for as long as both live.
TexCopyTarget FrameBuffers::PrepareCopyTarget(TexCopyTarget target, u32 width, u32 height) {
    if (target.texture == 0) {
        glGenTextures(1, &target.texture);
        glBindTexture(GL_TEXTURE_2D, target.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    if (target.framebuffer == 0) {
        glGenFramebuffers(1, &target.framebuffer);
        BindDrawFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    }
    return target;
}

// The draw frame buffer's rectangle from (0, 0): the converter's picture may be larger than
// the copy.
void FrameBuffers::ClearCorner(u32 width, u32 height, const std::array<float, 4>& colour) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, GLsizei(width), GLsizei(height));
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// The copy's clear follows the write masks: colour only with colour update on, alpha only
// with alpha update on, depth only when the z mode updates depth.
void FrameBuffers::ClearEfb(Rect area, const Clear& clear) {
    if (!Clip(area, efbWidth, efbHeight)) {
        return;
    }
    GLbitfield mask = 0;
    if (clear.colorUpdate || clear.alphaUpdate) {
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clear.zUpdate) {
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask == 0) {
        return;
    }
    BindDrawFramebuffer(GL_FRAMEBUFFER, efbFramebuffer);
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(area.x), GLint(efbHeight - area.y - area.height), GLsizei(area.width), GLsizei(area.height));
    const GLboolean rgb = clear.colorUpdate ? GL_TRUE : GL_FALSE;
    glColorMask(rgb, rgb, rgb, clear.alphaUpdate ? GL_TRUE : GL_FALSE);
    glDepthMask(clear.zUpdate ? GL_TRUE : GL_FALSE);
    glClearColor(clear.color.r / 255.0f, clear.color.g / 255.0f, clear.color.b / 255.0f, clear.color.a / 255.0f);
    glClearDepth(double(std::min(clear.z, 0xFFFFFFu)) / double(0xFFFFFF));
    glClear(mask);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void FrameBuffers::Present(const void* xfb, bool black, GLContext& context) {
    presented = xfb;
    presentedBlack = black;
    if (context.GetKind() == GLContext::Kind::Window) {
        DrawToWindow(black ? nullptr : Find(xfb), context);
        context.SwapBuffers();
    }
}

// The frame buffer is scaled to fit the window in the television's shape, with black bars.
void FrameBuffers::DrawToWindow(const External* shown, GLContext& context) {
    u32 windowWidth = 0;
    u32 windowHeight = 0;
    context.GetDrawableSize(windowWidth, windowHeight);
    BindDrawFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (shown == nullptr || windowWidth == 0 || windowHeight == 0) {
        return;
    }
    const bool shaped = displayWidth != 0 && displayHeight != 0;
    const double shapeWidth = shaped ? displayWidth : shown->width;
    const double shapeHeight = shaped ? displayHeight : shown->height;
    const double scale = std::min(double(windowWidth) / shapeWidth, double(windowHeight) / shapeHeight);
    const GLint w = GLint(shapeWidth * scale);
    const GLint h = GLint(shapeHeight * scale);
    const GLint x = (GLint(windowWidth) - w) / 2;
    const GLint y = (GLint(windowHeight) - h) / 2;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown->framebuffer);
    Blit({0, 0, GLint(shown->width), GLint(shown->height)}, {x, y, x + w, y + h}, GL_LINEAR);
}

void FrameBuffers::ReadRows(u32 framebuffer, u32 width, u32 height, GXHostImage& image) {
    image.width = width;
    image.height = height;
    const size_t rowBytes = size_t(width) * 4;
    std::vector<u8> bottomFirst(rowBytes * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    ReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    image.rgba.resize(bottomFirst.size());
    for (u32 row = 0; row < height; ++row) {
        const u8* from = bottomFirst.data() + (height - 1 - row) * rowBytes;
        std::copy(from, from + rowBytes, image.rgba.data() + row * rowBytes);
    }
}

bool FrameBuffers::ReadFrame(const void* xfb, GXHostImage& image) {
    const External* external = Find(xfb);
    if (external == nullptr) {
        return false;
    }
    ReadRows(external->framebuffer, external->width, external->height, image);
    return true;
}

bool FrameBuffers::ReadPresented(GXHostImage& image) {
    if (!ReadFrame(presented, image)) {
        return false;
    }
    if (presentedBlack) {
        for (size_t i = 0; i < image.rgba.size(); ++i) {
            image.rgba[i] = (i % 4 == 3) ? 255 : 0;
        }
    }
    return true;
}

bool FrameBuffers::ReadShown(GXHostImage& image) {
    const External* external = Find(presented);
    if (external == nullptr) {
        return false;
    }
    const bool shaped = displayWidth != 0 && displayHeight != 0;
    const u32 width = shaped ? displayWidth : external->width;
    const u32 height = shaped ? displayHeight : external->height;
    GLuint color = 0;
    GLuint target = 0;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(width), GLsizei(height));
    glGenFramebuffers(1, &target);
    BindDrawFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!presentedBlack) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, external->framebuffer);
        Blit({0, 0, GLint(external->width), GLint(external->height)}, {0, 0, GLint(width), GLint(height)},
             GL_LINEAR);
    }
    ReadRows(target, width, height, image);
    BindDrawFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    glDeleteRenderbuffers(1, &color);
    return true;
}

u32 FrameBuffers::PeekArgb(u32 x, u32 y) {
    if (x >= efbWidth || y >= efbHeight) {
        return 0;
    }
    u8 pixel[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, efbFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    ReadPixels(GLint(x), GLint(efbHeight - 1 - y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return u32(pixel[3]) << 24 | u32(pixel[0]) << 16 | u32(pixel[1]) << 8 | pixel[2];
}

u32 FrameBuffers::PeekZ(u32 x, u32 y) {
    if (x >= efbWidth || y >= efbHeight) {
        return 0;
    }
    GLuint depth = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, efbFramebuffer);
    ReadPixels(GLint(x), GLint(efbHeight - 1 - y), 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &depth);
    return depth >> 8;
}

void FrameBuffers::Destroy() {
    for (External& external : externals) {
        glDeleteFramebuffers(1, &external.framebuffer);
        glDeleteTextures(1, &external.texture);
    }
    externals.clear();
    converter.Destroy();
    if (current == this) {
        current = nullptr;
    }
    if (efbFramebuffer != 0) {
        glDeleteFramebuffers(1, &efbFramebuffer);
        glDeleteRenderbuffers(1, &efbColor);
        glDeleteRenderbuffers(1, &efbDepth);
    }
    efbFramebuffer = efbColor = efbDepth = 0;
    efbWidth = efbHeight = 0;
    presented = nullptr;
}
