#include "Console/gx/GXDevice.h"

#include "Console/gx/GXTexState.h"
#include "Console/gx/PngWriter.h"
#include "Console/gx/TextureCache.h"
#include "Console/os/HostAllocScope.h"
#include "Console/os/HostHeapLimits.h"
#include "Console/os/OSReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

GXDevice& GXDevice::Get() {
    // Every GX call asks for the device: only the first pays for the guard.
    static GXDevice& device = Make();
    return device;
}

GXDevice& GXDevice::Make() {
    // Built under the guard: its queue and thread allocate from the host from the start.
    HostAllocScope host;
    static GXDevice device;
    return device;
}

GLContext::Kind GXDevice::ChooseKind() const {
    switch (requestedDisplay) {
    case Display::Headless:
        return GLContext::Kind::Headless;
    case Display::Window:
        return GLContext::Kind::Window;
    case Display::Automatic:
        break;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasDisplay = (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
    return hasDisplay ? GLContext::Kind::Window : GLContext::Kind::Headless;
}

bool GXDevice::Start() {
    if (!started) {
        started = true;
        const GLContext::Kind kind = ChooseKind();
        thread.Start([this, kind] { return StartOnRenderThread(kind); }, [this] { StopOnRenderThread(); },
                     [this] {
                         // Without a context the draws never ran (the draw-sync tokens still do).
                         if (glReady.load(std::memory_order_acquire)) {
                             renderer.ReleaseGL();
                         }
                     },
                     [this] {
                         // The chunk's draws are all drawn before its draw-sync fence follows them.
                         renderer.FlushRun();
                         GiveBackDrawn();
                     });
        thread.Sync();
        // The driver loaded while the context was made, and its own objects go at exit before
        // this device would: the render thread must stop first, so stop it from an exit
        // handler registered after the driver's. The thread's stop empties the texture cache,
        // which it would otherwise make at its first texture, after this handler, and so find
        // destroyed at exit.
        TextureCache::Get();
        std::atexit([] { GXDevice::Get().Shutdown(); });
    }
    const bool ready = glReady.load(std::memory_order_acquire);
    if (!ready && !reported) {
        reported = true;
        OSReportWarning("No GL 3.3 context could be made (%s); nothing will be drawn", startError);
    }
    return ready;
}

bool GXDevice::HasGL() {
    return Start();
}

bool GXDevice::StartOnRenderThread(GLContext::Kind kind) {
    const char* error = "";
    bool ready = context.Create(kind, windowWidth, windowHeight, windowTitle, error);
    if (!ready && kind == GLContext::Kind::Window) {
        // A display that refuses a window still leaves the game running headless.
        ready = context.Create(GLContext::Kind::Headless, 0, 0, nullptr, error);
    }
    if (ready) {
        frameBuffers.ResizeEfb(efbWidth, efbHeight);
    }
    startError = error;
    glReady.store(ready, std::memory_order_release);
    return ready;
}

void GXDevice::StopOnRenderThread() {
    if (context.IsValid()) {
        renderer.Destroy();
        TextureCache::Get().Destroy();
        frameBuffers.Destroy();
    }
    context.Destroy();
    glReady.store(false, std::memory_order_release);
}

void GXDevice::Shutdown() {
    thread.Stop();
    // The renderer let go of the state the draws sent it.
    state.ForgetSent();
    GXTexState::Get().ForgetSent();
    started = false;
    reported = false;
}

void GXShutdownBeforeExit() {
    GXDevice::Get().Shutdown();
}

void GXDevice::SetVideoSize(u32 newEfbWidth, u32 newEfbHeight, u32 newWindowWidth, u32 newWindowHeight) {
    efbWidth = newEfbWidth;
    efbHeight = newEfbHeight;
    windowWidth = newWindowWidth;
    windowHeight = newWindowHeight;
    if (!Start()) {
        return;
    }
    thread.Enqueue([this, newEfbWidth, newEfbHeight, newWindowWidth, newWindowHeight] {
        frameBuffers.ResizeEfb(newEfbWidth, newEfbHeight);
        frameBuffers.SetDisplayShape(newWindowWidth, newWindowHeight);
        context.SetWindowSize(newWindowWidth, newWindowHeight);
    });
}

void GXDevice::Draw(GXDrawCommand* command) {
    if (!Start()) {
        ReleaseVertices(*command);
        drawCommands.Give(command);
        state.ForgetSent();
        GXTexState::Get().ForgetSent();
        return;
    }
    // Two pointers: the command fits the queue entry itself, no allocation per draw.
    thread.EnqueueDraw([this, command] {
        renderer.Draw(*command, frameBuffers.GetEfbFramebuffer(), frameBuffers.GetEfbWidth(),
                      frameBuffers.GetEfbHeight());
        // The vertices are in GL's buffer now: their room goes back with the chunk's.
        if (command->vertexEnd != 0) {
            drawnVertexEnd = command->vertexEnd;
        }
        drawCommands.GiveDrawn(command);
    });
}

void GXDevice::ReleaseVertices(const GXDrawCommand& command) {
    // A list took no room: its vertices are decoded on the render thread.
    if (command.vertexEnd != 0) {
        vertexArena.Release(command.vertexEnd);
    }
}

// Once per chunk, each on a line the caller reads at every draw: released per draw, the
// arena's end and the pool's list were pulled back and forth between the two cores.
void GXDevice::GiveBackDrawn() {
    if (drawnVertexEnd != 0) {
        vertexArena.Release(drawnVertexEnd);
        drawnVertexEnd = 0;
    }
    drawCommands.GiveBackDrawn();
}

void GXDevice::MarkMemoryChanged(std::uintptr_t begin, std::uintptr_t end) {
    renderer.MarkMemoryChanged(begin, end);
}

void GXDevice::ForgetDisplayLists() {
    if (Start()) {
        thread.EnqueueDraw([this] { renderer.ForgetLists(); });
    }
}

void GXDevice::ReleaseUnusedMemory(void (*alsoRelease)()) {
    if (!Start()) {
        if (alsoRelease != nullptr) {
            alsoRelease();
        }
        return;
    }
    thread.EnqueueDraw([this, alsoRelease] {
        renderer.ReleaseLevel();
        HostHeapLimits::ReturnFreeMemory();
        if (alsoRelease != nullptr) {
            alsoRelease();
        }
    });
}

void GXDevice::CopyDisp(const void* xfb, bool clear) {
    if (!Start()) {
        return;
    }
    FrameBuffers::Rect source = {state.dispCopySrc.x, state.dispCopySrc.y, state.dispCopySrc.width,
                                 state.dispCopySrc.height};
    if (source.width == 0 || source.height == 0) {
        source = {0, 0, efbWidth, efbHeight};
    }
    const u32 width = state.dispCopyDstWidth != 0 ? state.dispCopyDstWidth : source.width;
    u32 height = state.dispCopyDstHeight != 0 ? state.dispCopyDstHeight : source.height;
    if (state.dispCopyYScale != 1.0f) {
        height = ScaledLines(source.height, state.dispCopyYScale);
    }
    const FrameBuffers::Clear values = {state.clearColor, state.clearZ, state.colorUpdate, state.alphaUpdate,
                                        state.zUpdate};
    const GXPixelFmt format = state.pixelFormat;
    thread.Enqueue([this, xfb, source, width, height, clear, values, format] {
        frameBuffers.CopyDisp(xfb, source, width, height, clear ? &values : nullptr, format);
    });
}

u32 GXDevice::ScaledLines(u32 height, float yScale) {
    const double lines = std::floor(double(height) * double(yScale) + 0.5);
    return u32(std::clamp(lines, 0.0, double(kMaxCopyLines)));
}

void GXDevice::SetFullscreen(bool on) {
    if (!Start()) {
        return;
    }
    thread.Enqueue([this, on] {
        if (context.GetKind() == GLContext::Kind::Window) {
            context.SetFullscreen(on);
        }
    });
}

bool GXDevice::IsFullscreen() {
    bool fullscreen = false;
    RunAndWait([&] { fullscreen = context.IsFullscreen(); });
    return fullscreen;
}

void GXDevice::Present(const void* xfb, bool black) {
    if (!Start()) {
        return;
    }
    thread.Enqueue([this, xfb, black] {
        frameBuffers.Present(xfb, black, context);
        if (!context.PumpEvents()) {
            windowOpen.store(false, std::memory_order_release);
        }
    });
    // The frame is complete: it goes to the screen without waiting for the next one's chunk.
    thread.Flush();
}

bool GXDevice::ReadFrame(const void* xfb, GXHostImage& image) {
    bool found = false;
    RunAndWait([&] {
        HostAllocScope host;
        found = frameBuffers.ReadFrame(xfb, image);
    });
    return found;
}

bool GXDevice::ReadPresentedFrame(GXHostImage& image) {
    bool found = false;
    RunAndWait([&] { found = frameBuffers.ReadPresented(image); });
    return found;
}

bool GXDevice::ReadShownFrame(GXHostImage& image) {
    bool found = false;
    RunAndWait([&] {
        HostAllocScope host;
        found = frameBuffers.ReadShown(image);
    });
    return found;
}

bool GXDevice::SaveScreenshot(const char* path) {
    GXHostImage image;
    if (!ReadShownFrame(image)) {
        return false;
    }
    // The television shows colour only: the picture is saved opaque, whatever alpha the
    // embedded frame buffer's format left in the copy.
    for (size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) {
        image.rgba[alpha] = 255;
    }
    return PngWriter::WriteFile(path, image.rgba.data(), image.width, image.height);
}

u32 GXDevice::PeekArgb(u32 x, u32 y) {
    u32 value = 0;
    RunAndWait([&] { value = frameBuffers.PeekArgb(x, y); });
    return value;
}

u32 GXDevice::PeekZ(u32 x, u32 y) {
    u32 value = 0;
    RunAndWait([&] { value = frameBuffers.PeekZ(x, y); });
    return value;
}
