#pragma once
#include "Console/os/OSTypes.h"

// The GL 3.3 core context the render thread draws with: headless through EGL on Mesa's
// surfaceless platform (no display, no window; drawing goes only to our own frame-buffer
// objects), or an SDL2 window with its default frame buffer for presenting. Every call
// belongs to the render thread, which made the context current and never lets it go.
class GLContext {
public:
    enum class Kind { Headless, Window };

    GLContext() = default;
    ~GLContext() { Destroy(); }
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes the context current on the calling thread; a window shows the title on its frame
    // and in the task bar. On failure, error names the step that failed and nothing is left
    // open.
    bool Create(Kind kind, u32 windowWidth, u32 windowHeight, const char* title, const char*& error);
    void Destroy();

    bool IsValid() const { return valid; }
    // A number naming the context current on the calling thread, unique over the process's
    // life (0: none made current here, or it was destroyed). Asking EGL instead costs a system
    // call in the dispatch library, and a draw asked at every texture it binds.
    static u64 CurrentId();
    Kind GetKind() const { return kind; }

    // Window only; nothing headless.
    void SetWindowSize(u32 width, u32 height);
    void GetDrawableSize(u32& width, u32& height) const;
    void SwapBuffers();
    // Handles the window's events (F11 toggles full screen); false once the user asked to
    // close it.
    bool PumpEvents();
    // Window only: between a window and the desktop's full screen, at the desktop's
    // resolution (the picture is letterboxed into whatever the drawable is).
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return fullscreen; }

private:
    bool CreateHeadless(const char*& error);
    bool CreateWindow(u32 width, u32 height, const char* title, const char*& error);

    Kind kind = Kind::Headless;
    bool valid = false;
    void* eglDisplay = nullptr;
    void* eglContext = nullptr;
    void* window = nullptr;
    void* sdlContext = nullptr;
    bool fullscreen = false;
    u64 id = 0;
};
