#pragma once
#include "Console/gx/GXBlockSet.h"
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXVersionedBlock.h"

#include <memory>

// A block as the draws share it.
template <class Block>
using GXSharedBlock = std::shared_ptr<const GXVersionedBlock<Block>>;

// The state blocks of a draw. A command carries only the blocks that differ from the ones the
// last command carrying them brought (the others null); the render thread keeps the current
// ones and replaces each as a newer one comes.
struct GXDrawBlocks : GXBlockSet<GXSharedBlock> {
    template <class Block>
    using Shared = GXSharedBlock<Block>;

    // Calls visit(a's block, b's block) for each kind of block, in one order.
    template <class A, class B, class Visit>
    static void Pair(A& a, B& b, Visit&& visit) {
        Each(visit, a, b);
    }
    // Takes the blocks a command brought, keeping the current ones of the kinds it did not;
    // answers whether it brought any.
    bool Receive(const GXDrawBlocks& brought) {
        bool any = false;
        Pair(*this, brought, [&any](auto& mine, const auto& theirs) {
            if (theirs) {
                mine = theirs;
                any = true;
            }
        });
        return any;
    }
    // Whether a block of any kind is there: a command that carries one changes the state.
    bool Any() const {
        bool any = false;
        Each([&any](const auto& block) { any = any || block != nullptr; }, *this);
        return any;
    }
    // Whether every kind is there: a draw needs them all.
    bool Complete() const {
        bool all = true;
        Each([&all](const auto& block) { all = all && block != nullptr; }, *this);
        return all;
    }
    void Reset() { *this = GXDrawBlocks(); }
};
