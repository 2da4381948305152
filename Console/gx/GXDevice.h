#pragma once
#include "Console/gx/FrameBuffers.h"
#include "Console/gx/GLContext.h"
#include "Console/gx/GXDrawCommandPool.h"
#include "Console/gx/GXHostImage.h"
#include "Console/gx/GXRenderer.h"
#include "Console/gx/GXState.h"
#include "Console/gx/GXVertexArena.h"
#include "Console/gx/RenderThread.h"

#include <cstdint>

// The host side of the graphics stand-in: the render thread with its GL context and frame
// buffers, the CPU-side GX state, and what the host program and the tests need beyond the
// console's calls (display choice, read-back, screenshot). GX and VI calls go through it.
class GXDevice {
public:
    // Automatic: a window when $DISPLAY or $WAYLAND_DISPLAY names a display, else headless.
    enum class Display { Automatic, Headless, Window };

    static GXDevice& Get();

    // Chooses the context for the next start; a running device keeps its own.
    void SetDisplay(Display display) { requestedDisplay = display; }
    // The window's title for the next start, a text that lives as long as the program.
    void SetWindowTitle(const char* title) { windowTitle = title; }
    // Starts the render thread and makes the context once; later calls return at once.
    // False (reported once) when no GL context could be made: the calls then do nothing.
    bool Start();
    bool HasGL();
    // True when the context lives in a window (false before the start, headless, or when a
    // display refused the window and the device fell back to headless).
    bool HasWindow() { return HasGL() && context.GetKind() == GLContext::Kind::Window; }
    // Ends the render thread, releasing every GL object and the context.
    void Shutdown();

    GXState& State() { return state; }
    RenderThread& Thread() { return thread; }

    // From the video mode: the EFB size and the window size (the television's picture).
    void SetVideoSize(u32 efbWidth, u32 efbHeight, u32 windowWidth, u32 windowHeight);
    u32 GetWindowWidth() const { return windowWidth; }
    u32 GetWindowHeight() const { return windowHeight; }
    u32 GetEfbWidth() const { return efbWidth; }
    u32 GetEfbHeight() const { return efbHeight; }

    // Hands a command taken from DrawCommands() and filled to the render thread, which gives
    // it back, and its vertices' room in VertexArena(), once drawn.
    void Draw(GXDrawCommand* command);
    // Render thread: main memory in [begin, end) was written (a data-cache flush).
    void MarkMemoryChanged(std::uintptr_t begin, std::uintptr_t end);
    // Display lists decoded before this, in queue order, are decoded again when next called:
    // the library was started again, and whatever the lists' memory holds may be new.
    void ForgetDisplayLists();
    // A level was unloaded, in queue order: the display lists and textures decoded from memory
    // before this go, and the host allocator then gives the system back what they and the
    // level freed. The caches are keyed by address and nothing tells them that memory was
    // freed: the old level's entries stayed until the next level's data overwrote them or they
    // aged out, and the arenas grew by them event after event in a session of several events.
    // What is drawn again afterwards (the menus, the fonts) is decoded again once.
    // alsoRelease (null: nothing) runs after them on the render thread, past the frames queued
    // before, which may still read the freed memory; at once where no render thread runs.
    void ReleaseUnusedMemory(void (*alsoRelease)() = nullptr);
    // Draw commands, recycled once drawn.
    GXDrawCommandPool& DrawCommands() { return drawCommands; }
    // Where the draws' vertices wait for the render thread.
    GXVertexArena& VertexArena() { return vertexArena; }
    void CopyDisp(const void* xfb, bool clear);
    // The lines a display copy of height source lines writes at a vertical scale, at most
    // kMaxCopyLines.
    static u32 ScaledLines(u32 height, float yScale);
    static constexpr u32 kMaxCopyLines = 1024;

    // Switches the window between the desktop's full screen and a window, in order with the
    // commands before it; headless, nothing happens.
    void SetFullscreen(bool on);
    // Waits for the commands before it.
    bool IsFullscreen();
    void Present(const void* xfb, bool black);

    // Synchronous reads: they wait for the commands issued before them.
    bool ReadFrame(const void* xfb, GXHostImage& image);
    bool ReadPresentedFrame(GXHostImage& image);
    // The presented frame as the window shows it, at the window's size.
    bool ReadShownFrame(GXHostImage& image);
    // The picture the window shows, at its size, opaque.
    bool SaveScreenshot(const char* path);
    u32 PeekArgb(u32 x, u32 y);
    u32 PeekZ(u32 x, u32 y);

    // True until the window has been asked to close.
    bool IsWindowOpen() const { return windowOpen.load(std::memory_order_acquire); }

private:
    GXDevice() = default;
    ~GXDevice() { Shutdown(); }
    static GXDevice& Make();

    bool StartOnRenderThread(GLContext::Kind kind);
    // Gives back the arena room of a command's vertices.
    void ReleaseVertices(const GXDrawCommand& command);
    // Render thread, after each chunk: the drawn commands and their vertices' room go back.
    void GiveBackDrawn();
    void StopOnRenderThread();
    GLContext::Kind ChooseKind() const;
    // Runs a command and waits for it.
    template <class Work>
    void RunAndWait(Work&& work) {
        if (Start()) {
            thread.Enqueue(std::forward<Work>(work));
            thread.Sync();
        }
    }

    Display requestedDisplay = Display::Automatic;
    const char* windowTitle = "";
    RenderThread thread;
    GXState state;
    GXDrawCommandPool drawCommands;
    GXVertexArena vertexArena;
    u32 efbWidth = 640;
    u32 efbHeight = 480;
    u32 windowWidth = 1024;
    u32 windowHeight = 576;
    bool started = false;
    bool reported = false;
    std::atomic<bool> glReady{false};
    // Written by the render thread before the start finishes; a static text.
    const char* startError = "";
    std::atomic<bool> windowOpen{true};

    // Render thread only, from a cache line of its own on: the render thread writes
    // drawnVertexEnd at every draw, and beside started and glReady, which every draw's caller
    // reads, each write took their line away from the caller's core.
    // The arena end of the newest vertices drawn since the last GiveBackDrawn (0: none); the
    // draws release in the order they were reserved, so it releases all of theirs.
    static constexpr size_t kCacheLine = 64;
    alignas(kCacheLine) u64 drawnVertexEnd = 0;
    GLContext context;
    FrameBuffers frameBuffers;
    GXRenderer renderer;
};

// Ends the render thread. Programs call it before they return from main: the GL driver
// creates some of its globals lazily while it compiles, and their exit handlers would run
// before the device's own and pull the driver from under a render thread still at work.
void GXShutdownBeforeExit();

