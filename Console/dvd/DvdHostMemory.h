#pragma once
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Containers of the disc library on the host's own allocator. The global allocation
// operators serve the game's threads from the program heaps, whose sizes are the console's;
// the disc library is not part of the game (on the console it keeps its own memory), so its
// bookkeeping stays off those heaps and never counts against them.

namespace dvd {

template <class T>
struct HostAllocator {
    using value_type = T;

    HostAllocator() = default;
    template <class U>
    HostAllocator(const HostAllocator<U>&) {}

    T* allocate(std::size_t count) {
        void* memory = std::malloc(count * sizeof(T));
        if (memory == nullptr) {
            std::abort();  // no exceptions: running out of host memory ends the process
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) { std::free(memory); }

    friend bool operator==(const HostAllocator&, const HostAllocator&) { return true; }
};

using HostString = std::basic_string<char, std::char_traits<char>, HostAllocator<char>>;

template <class T>
using HostVector = std::vector<T, HostAllocator<T>>;

struct HostStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

template <class Value>
using HostStringMap = std::unordered_map<HostString, Value, HostStringHash, std::equal_to<>,
                                         HostAllocator<std::pair<const HostString, Value>>>;

// A singleton that is built on first use, in static storage, and never destroyed: records
// and threads may still call into the library while the process's statics are torn down.
template <class T>
class Immortal {
public:
    Immortal() { new (storage) T(); }
    T& Get() { return *std::launder(reinterpret_cast<T*>(storage)); }

private:
    alignas(T) unsigned char storage[sizeof(T)];
};

}  // namespace dvd
