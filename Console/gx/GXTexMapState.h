#pragma once
#include "Console/gx/GXTexObj.h"

#include <array>
#include <memory>

// What a draw carries for one texture map: a copy of the texture object and, for a
// colour-index texture, the palette slot's entries as they were at the draw. The draw path
// takes these on the calling thread (GXTexState::Capture) and hands them to
// TextureCache::Bind on the render thread.
struct GXTexMapState {
    using Palette = std::array<u16, GX_TLUT_ENTRIES>;  // big-endian entries, as loaded

    bool loaded = false;
    GXTexObj obj;
    // Changes whenever another object is loaded into the map (loading an equal one keeps it);
    // never the same for two loads over the whole run. 0: never loaded.
    u64 version = 0;
    GXTlutFmt tlutFormat = GX_TL_IA8;
    // Changes whenever the slot's contents change; never the same for two contents.
    u64 tlutVersion = 0;
    std::shared_ptr<const Palette> palette;
};
