/*
 * Defines a few GL entry points in the test program itself, so calls meant for the GL library land
 * here first. Each wrapper counts its call in a shared per-kind atomic, then passes it on to the
 * library's own function, found once with dlsym(RTLD_NEXT) and kept in a function-local static. Of
 * reads the count for a kind.
 */
#include "GLCallCount.h"

// Makes glcorearb.h declare the prototypes and PFN pointer types, so the definitions below match
// the library's signatures.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <dlfcn.h>

#include <atomic>
#include <cstddef>

namespace {

// One counter per kind, sized by Kinds and zero at start; relaxed order is enough because only
// totals are read.
std::atomic<std::uint64_t> counts[std::size_t(GLCallCount::Call::Kinds)];

// The GL library's entry point of that name, found past this program's own.
template <typename Function>
Function Real(const char* name) {
    // RTLD_NEXT searches the objects loaded after this one, so the lookup skips the wrapper here
    // and finds the library's function instead of calling itself.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void Count(GLCallCount::Call call) {
    counts[std::size_t(call)].fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t GLCallCount::Of(Call call) {
    return counts[std::size_t(call)].load(std::memory_order_relaxed);
}

extern "C" {

void glGenFramebuffers(GLsizei n, GLuint* framebuffers) {
    // The static is initialised once, on the first call, even when several threads call at once.
    static const auto real = Real<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    Count(GLCallCount::Call::GenFramebuffers);
    real(n, framebuffers);
}

void glDeleteFramebuffers(GLsizei n, const GLuint* framebuffers) {
    static const auto real = Real<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    Count(GLCallCount::Call::DeleteFramebuffers);
    real(n, framebuffers);
}

void glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level) {
    static const auto real = Real<PFNGLFRAMEBUFFERTEXTURE2DPROC>("glFramebufferTexture2D");
    Count(GLCallCount::Call::FramebufferTexture2D);
    real(target, attachment, textarget, texture, level);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels) {
    static const auto real = Real<PFNGLTEXIMAGE2DPROC>("glTexImage2D");
    Count(GLCallCount::Call::TexImage2D);
    real(target, level, internalFormat, width, height, border, format, type, pixels);
}

void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                     GLenum type, const void* pixels) {
    static const auto real = Real<PFNGLTEXSUBIMAGE2DPROC>("glTexSubImage2D");
    Count(GLCallCount::Call::TexSubImage2D);
    real(target, level, x, y, width, height, format, type, pixels);
}

}
