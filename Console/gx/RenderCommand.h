#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

// One command for the render thread: any callable of up to kInlineBytes, held in place. A
// frame hands over thousands of them; held in a heap block each (as a general function
// wrapper holds anything larger than two pointers), the copies and the present alone would
// allocate every frame. A larger callable does not compile.
class RenderCommand {
public:
    static constexpr size_t kInlineBytes = 128;

    RenderCommand() = default;
    template <class Work>
        requires(!std::is_same_v<std::decay_t<Work>, RenderCommand>)
    RenderCommand(Work&& work) {  // NOLINT: implicit, as a function wrapper is
        using Held = std::decay_t<Work>;
        static_assert(sizeof(Held) <= kInlineBytes, "the command's captures do not fit its place");
        static_assert(alignof(Held) <= alignof(std::max_align_t), "the command needs a stricter alignment");
        static_assert(std::is_nothrow_move_constructible_v<Held>, "the command must move without throwing");
        new (storage) Held(std::forward<Work>(work));
        ops = &kOps<Held>;
    }
    RenderCommand(RenderCommand&& other) noexcept { Take(other); }
    RenderCommand& operator=(RenderCommand&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    RenderCommand(const RenderCommand&) = delete;
    RenderCommand& operator=(const RenderCommand&) = delete;
    ~RenderCommand() { Reset(); }

    void operator()() { ops->call(storage); }
    explicit operator bool() const { return ops != nullptr; }
    // Lets go of the callable and what it captured.
    void Reset() {
        if (ops != nullptr) {
            ops->destroy(storage);
            ops = nullptr;
        }
    }

private:
    struct Ops {
        void (*call)(void*);
        void (*move)(void* to, void* from);
        void (*destroy)(void*);
    };
    template <class Held>
    static constexpr Ops kOps = {
        [](void* held) { (*static_cast<Held*>(held))(); },
        [](void* to, void* from) {
            new (to) Held(std::move(*static_cast<Held*>(from)));
            static_cast<Held*>(from)->~Held();
        },
        [](void* held) { static_cast<Held*>(held)->~Held(); },
    };

    void Take(RenderCommand& other) {
        if (other.ops != nullptr) {
            other.ops->move(storage, other.storage);
            ops = other.ops;
            other.ops = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char storage[kInlineBytes];
    const Ops* ops = nullptr;
};
