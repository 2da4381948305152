/*
 * Creates and tears down the render thread's GL 3.3 core context, either through EGL's surfaceless
 * platform or through an SDL window, and serves the window's size, buffer swaps, events and
 * full-screen state. Create always calls Destroy first, and Destroy is also the cleanup path when
 * a Create step fails partway, so it releases whichever EGL and SDL handles happen to be set. Each
 * successful Create takes a new id from a process-wide counter and records it as the calling
 * thread's current id; Destroy clears that id only while it still names this context. Window calls
 * do nothing on a headless context.
 */
#include "Console/gx/GLContext.h"
#include "Console/os/OSReset.h"

#include "Console/os/HostAllocScope.h"
#include "Console/os/OSReport.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

#include <atomic>

namespace {

// Shared by all threads; the atomic increment gives each successful Create a distinct value, and
// relaxed order is enough because only the value itself is used.
std::atomic<u64> contextsMade{0};
// Per thread, so each thread sees only the id of the context it made current itself.
thread_local u64 currentContext = 0;

// Mesa unloads its driver when the display is terminated. The driver then stays loaded to
// the end instead: nothing is gained by unloading at exit, and the leak checker can only
// name (and so suppress) the driver's own leftovers while its code is still mapped.
int PinMesaModule(dl_phdr_info* info, size_t, void*) {
    // Called by dl_iterate_phdr once for each loaded object; returning 0 lets the walk go on to
    // the next one.
    const char* name = info->dlpi_name;
    if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libEGL_mesa") != nullptr ||
                            std::strstr(name, "libLLVM") != nullptr || std::strstr(name, "libglapi") != nullptr)) {
        // RTLD_NOLOAD only reopens an object that is already loaded, so nothing new is loaded;
        // RTLD_NODELETE keeps it mapped after the last dlclose. The handle is not kept, because
        // the flag alone has that effect.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

}  // namespace

bool GLContext::Create(Kind requested, u32 windowWidth, u32 windowHeight, const char* title, const char*& error) {
    HostAllocScope host;
    // Releases a context this object made earlier before its fields are overwritten, so a second
    // Create replaces the first.
    Destroy();
    kind = requested;
    valid = (kind == Kind::Headless) ? CreateHeadless(error) : CreateWindow(windowWidth, windowHeight, title, error);
    if (valid) {
        // fetch_add returns the old value, so the first context gets 1 and later ones 2, 3 and so
        // on; 0 stays free to mean none.
        id = contextsMade.fetch_add(1, std::memory_order_relaxed) + 1;
        // Both creation paths leave the context current: eglMakeCurrent in the headless one,
        // SDL_GL_CreateContext in the window one.
        currentContext = id;
    }
    return valid;
}

u64 GLContext::CurrentId() {
    return currentContext;
}

// Mesa's surfaceless platform needs neither a display server nor a render node, so it works
// on build machines; the context has no default frame buffer (EGL_KHR_surfaceless_context).
bool GLContext::CreateHeadless(const char*& error) {
    // An extension entry point, so it is looked up at run time; null means the EGL library lacks
    // platform displays.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "EGL has no surfaceless display";
        return false;
    }
    // Stored before the context is made, so the Destroy calls on the failure paths below also
    // terminate the display.
    eglDisplay = display;
    // Runs after eglInitialize, once the driver's modules are loaded, so RTLD_NOLOAD finds them.
    dl_iterate_phdr(PinMesaModule, nullptr);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    // Without binding desktop OpenGL, EGL's default API is OpenGL ES and the context below would
    // not be a core GL context.
    if (eglBindAPI(EGL_OPENGL_API)) {
        // EGL_NO_CONFIG_KHR makes a context without a frame-buffer configuration, which fits a
        // context that never gets a surface.
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    }
    if (context == EGL_NO_CONTEXT) {
        error = "EGL cannot make a GL 3.3 core context";
        Destroy();
        return false;
    }
    eglContext = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "EGL cannot make the context current without a surface";
        Destroy();
        return false;
    }
    return true;
}

bool GLContext::CreateWindow(u32 width, u32 height, const char* title, const char*& error) {
    // SDL counts subsystem initialisations, so every failure path below quits the subsystem once
    // to balance this one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "SDL cannot open its video subsystem";
        return false;
    }
    // The attributes must be set before the window is created: they decide its pixel format and
    // the context SDL_GL_CreateContext makes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* sdlWindow = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(width),
                                             int(height), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (sdlWindow == nullptr) {
        error = "SDL cannot open a GL window";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Stored before the context is made, so Destroy on failure destroys the window and quits the
    // video subsystem.
    window = sdlWindow;
    sdlContext = SDL_GL_CreateContext(sdlWindow);
    if (sdlContext == nullptr) {
        error = "SDL cannot make a GL 3.3 core context";
        Destroy();
        return false;
    }
    // The video interface paces the frames with its own retrace clock.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void GLContext::Destroy() {
    HostAllocScope host;
    if (eglDisplay != nullptr) {
        // Releasing the context from the thread first makes eglDestroyContext free it at once; EGL
        // defers destroying a context while it is current.
        eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglContext != nullptr) {
            eglDestroyContext(eglDisplay, eglContext);
        }
        eglTerminate(eglDisplay);
        // Frees EGL's per-thread state, including the API bound in CreateHeadless.
        eglReleaseThread();
    }
    if (window != nullptr) {
        if (sdlContext != nullptr) {
            SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext));
        }
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
        // Pairs with the SDL_InitSubSystem of a CreateWindow that got as far as making a window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    eglDisplay = nullptr;
    eglContext = nullptr;
    window = nullptr;
    sdlContext = nullptr;
    valid = false;
    // Clears the thread's id only when it names this context, so destroying another context leaves
    // the current one's id alone.
    if (id != 0 && currentContext == id) {
        currentContext = 0;
    }
    // With id 0, a repeated Destroy skips the check above.
    id = 0;
}

void GLContext::SetWindowSize(u32 width, u32 height) {
    if (window != nullptr) {
        SDL_SetWindowSize(static_cast<SDL_Window*>(window), int(width), int(height));
    }
}

// The drawable is measured in pixels and can be larger than the window on high-density displays;
// without a window both sizes are 0.
void GLContext::GetDrawableSize(u32& width, u32& height) const {
    int w = 0;
    int h = 0;
    if (window != nullptr) {
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &w, &h);
    }
    width = u32(w);
    height = u32(h);
}

void GLContext::SwapBuffers() {
    if (window != nullptr) {
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
    }
}

bool GLContext::PumpEvents() {
    bool open = true;
    if (window == nullptr) {
        return open;
    }
    SDL_Event event;
    // Drains every queued event on each call; a quit still lets the remaining events be handled,
    // and the result is false if any of them was a quit.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // Closing the window is the console's power button; F12 its reset button.
            open = false;
            OSRequestPower();
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            // key.repeat is 0 only for the first press, so holding F11 toggles once.
            if (event.key.keysym.sym == SDLK_F11) {
                SetFullscreen(!fullscreen);
            } else if (event.key.keysym.sym == SDLK_F12) {
                OSRequestReset();
            }
        }
    }
    return open;
}

void GLContext::SetFullscreen(bool on) {
    // Returns early when already in the requested state, so fullscreen always matches the window's
    // real mode.
    if (window == nullptr || on == fullscreen) {
        return;
    }
    HostAllocScope host;
    // On failure fullscreen keeps its old value, so the next F11 tries the same switch again.
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen = on;
    } else {
        OSReportWarning("The window cannot switch to %s: %s", on ? "full screen" : "a window", SDL_GetError());
    }
}
