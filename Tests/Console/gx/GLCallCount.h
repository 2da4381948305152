#pragma once
#include <cstdint>

// This test program's count of a few GL calls, from every thread: the program defines those
// entry points itself, counting and then calling the GL library's own, so the library under
// test reaches them unchanged.
namespace GLCallCount {

enum class Call {
    GenFramebuffers,
    DeleteFramebuffers,
    FramebufferTexture2D,
    TexImage2D,
    TexSubImage2D,
    Kinds
};

// Calls of that entry point so far.
std::uint64_t Of(Call call);

}  // namespace GLCallCount
