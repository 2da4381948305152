#pragma once
#include <csignal>
#include <cstddef>
#include <memory>

// A stack of its own for the calling thread's signal handlers, for as long as this object
// lives, so that a thread whose stack has overflowed can still report it: the handler would
// otherwise need room on the very stack that has none left. The thread's previous alternate
// stack (a sanitizer's, say) comes back when it ends. Made and ended on the same thread.
class AlternateSignalStack {
public:
    // Room for the crash report's stack walk and the data-access handler's report buffer.
    static constexpr std::size_t SIZE = 64 * 1024;

    AlternateSignalStack();
    ~AlternateSignalStack();
    AlternateSignalStack(const AlternateSignalStack&) = delete;
    AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

    // Whether the thread's handlers run on it.
    bool IsActive() const { return active; }

private:
    std::unique_ptr<char[]> memory;
    stack_t previous{};
    bool active = false;
};
