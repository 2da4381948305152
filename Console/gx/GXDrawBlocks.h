#pragma once
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXVersionedBlock.h"

#include <memory>

// The state blocks of a draw. A command carries only the blocks that differ from the ones the
// last command carrying them brought (the others null); the render thread keeps the current
// ones and replaces each as a newer one comes.
struct GXDrawBlocks {
    template <class Block>
    using Shared = std::shared_ptr<const GXVersionedBlock<Block>>;

    Shared<GXDrawState::Transform> transform;
    Shared<GXDrawState::TexGens> texGen;
    Shared<GXDrawState::Channels> channels;
    Shared<GXDrawState::Lights> lights;
    Shared<GXDrawState::Tev> tev;
    Shared<GXDrawState::TevColors> tevColors;
    Shared<GXDrawState::Pixel> pixel;

    // Calls visit(a's block, b's block) for each kind of block, in one order.
    template <class A, class B, class Visit>
    static void Pair(A& a, B& b, Visit&& visit) {
        visit(a.transform, b.transform);
        visit(a.texGen, b.texGen);
        visit(a.channels, b.channels);
        visit(a.lights, b.lights);
        visit(a.tev, b.tev);
        visit(a.tevColors, b.tevColors);
        visit(a.pixel, b.pixel);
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
    // Whether every kind is there: a draw needs them all.
    bool Complete() const {
        return transform && texGen && channels && lights && tev && tevColors && pixel;
    }
    void Reset() { *this = GXDrawBlocks(); }
};
