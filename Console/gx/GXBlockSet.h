#pragma once
#include "Console/gx/GXDrawState.h"

// One of each kind of state block a draw carries, each held as Slot<Block>: the one list of
// the kinds, named as the draw state names their values, so that whatever goes through the
// blocks one by one (the record's holders, the blocks a draw carries, the draw state's values)
// goes through them in one order.
template <template <class> class Slot>
struct GXBlockSet {
    Slot<GXDrawState::Transform> transform;
    Slot<GXDrawState::TexGens> texGen;
    Slot<GXDrawState::Channels> channels;
    Slot<GXDrawState::Lights> lights;
    Slot<GXDrawState::Tev> tev;
    Slot<GXDrawState::TevColors> tevColors;
    Slot<GXDrawState::Pixel> pixel;

    // Calls visit with the member of each kind of every set given (block sets, or the draw
    // state itself), kind by kind.
    template <class Visit, class... Sets>
    static void Each(Visit&& visit, Sets&... sets) {
        visit(sets.transform...);
        visit(sets.texGen...);
        visit(sets.channels...);
        visit(sets.lights...);
        visit(sets.tev...);
        visit(sets.tevColors...);
        visit(sets.pixel...);
    }
};
