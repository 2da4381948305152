#include "Console/os/AlternateSignalStack.h"

#include <algorithm>
#include <unistd.h>

namespace {

// The C library may ask for more than our own need on machines with wide vector registers.
std::size_t StackSize() {
    const long least = sysconf(_SC_SIGSTKSZ);
    return std::max(AlternateSignalStack::SIZE, least > 0 ? static_cast<std::size_t>(least) : 0);
}

}  // namespace

AlternateSignalStack::AlternateSignalStack() {
    const std::size_t size = StackSize();
    memory.reset(new char[size]);
    stack_t stack{};
    stack.ss_sp = memory.get();
    stack.ss_size = size;
    active = sigaltstack(&stack, &previous) == 0;
}

AlternateSignalStack::~AlternateSignalStack() {
    if (active) {
        sigaltstack(&previous, nullptr);
    }
}
