#include "Benchmarks/GLCallCounter.h"

#include <dlfcn.h>

// The GL entry points counted: every one the graphics library imports, and those the
// benchmarks call themselves.
#define GL_COUNTED_CALLS(X) \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) \
    X(glBindRenderbuffer) X(glBindSampler) X(glBindTexture) X(glBindVertexArray) \
    X(glBlendEquation) X(glBlendFunc) X(glBlitFramebuffer) X(glBufferData) X(glBufferStorage) X(glBufferSubData) \
    X(glClear) X(glClearColor) X(glClearDepth) X(glClientWaitSync) \
    X(glColorMask) X(glCompileShader) X(glCreateProgram) X(glCreateShader) \
    X(glCullFace) X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram) \
    X(glDeleteRenderbuffers) X(glDeleteSamplers) X(glDeleteShader) X(glDeleteSync) \
    X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) \
    X(glDepthRange) X(glDisable) X(glDrawArrays) X(glEnable) \
    X(glEnableVertexAttribArray) X(glFenceSync) X(glFinish) X(glFlush) \
    X(glFramebufferRenderbuffer) X(glFramebufferTexture2D) X(glFrontFace) X(glGenBuffers) \
    X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenSamplers) X(glGenTextures) \
    X(glGenVertexArrays) X(glGetFloatv) X(glGetIntegerv) X(glGetProgramInfoLog) \
    X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetStringi) \
    X(glGetUniformLocation) X(glLinkProgram) X(glLogicOp) X(glMapBufferRange) X(glPixelStorei) \
    X(glPointSize) X(glReadPixels) X(glRenderbufferStorage) X(glSamplerParameterf) \
    X(glSamplerParameteri) X(glScissor) X(glShaderSource) X(glTexImage2D) \
    X(glTexParameteri) X(glTexSubImage2D) X(glUniform1i) X(glUniform1iv) \
    X(glUniform2f) X(glUniform3fv) X(glUniform4f) X(glUniform4fv) \
    X(glUniformMatrix3x4fv) X(glUniformMatrix4fv) X(glUseProgram) X(glVertexAttribPointer) \
    X(glViewport)

#if defined(__x86_64__) && defined(__linux__)

extern "C" {
unsigned long long wg_gl_calls = 0;
#define DECLARE_REAL(name) void* wg_real_##name = nullptr;
GL_COUNTED_CALLS(DECLARE_REAL)
#undef DECLARE_REAL
}

// Each stub bumps the counter and tail-jumps to the real entry point with the caller's
// registers and stack as they were, so it works whatever the signature.
#define DEFINE_STUB(name)                              \
    asm(".text\n"                                     \
        ".globl " #name "\n"                          \
        ".type " #name ", @function\n" #name ":\n"    \
        "    lock incq wg_gl_calls(%rip)\n"           \
        "    jmp *wg_real_" #name "(%rip)\n"          \
        ".size " #name ", . - " #name "\n");
GL_COUNTED_CALLS(DEFINE_STUB)
#undef DEFINE_STUB

namespace {

// Before main: no GL call can come earlier. The stubs satisfy every reference to these names,
// so the linker drops the GL library as unneeded: it is opened here by its own name.
__attribute__((constructor)) void ResolveRealCalls() {
    void* library = dlopen("libOpenGL.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        library = RTLD_NEXT;
    }
#define RESOLVE(name) wg_real_##name = dlsym(library, #name);
    GL_COUNTED_CALLS(RESOLVE)
#undef RESOLVE
}

}  // namespace

std::int64_t GLCallCounter::Count() {
    return std::int64_t(__atomic_load_n(&wg_gl_calls, __ATOMIC_RELAXED));
}

#else

std::int64_t GLCallCounter::Count() {
    return -1;
}

#endif
