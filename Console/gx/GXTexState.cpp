/*
 * Keeps the CPU-side record of texturing as one instance built on first use. LoadMap and LoadTlut
 * stamp each change with a number from one shared counter, so no two changes ever share a version.
 * Capture puts together a map and its palette's shared, immutable entries for a draw. ToSend
 * compares versions with what the last draw carried, so an unchanged map is not sent again, and
 * ForgetSent clears that memory.
 */
#include "Console/gx/GXTexState.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/TextureCache.h"
#include "Console/os/HostAllocScope.h"
#include "Console/os/OSReport.h"

#include <algorithm>
#include <cstring>

GXTexState& GXTexState::Get() {
    // Its palettes travel to the render thread, so they live in host memory.
    HostAllocScope host;
    // A function-local static, built on the first call while the host scope above is active.
    static GXTexState state;
    return state;
}

GXTexState::GXTexState() {
    Reset();
}

void GXTexState::Reset() {
    HostAllocScope host;
    for (GXTexMapState& map : maps) {
        map = GXTexMapState();
    }
    // All 32 slots share one empty palette, but each takes its own version: on the first Reset the
    // slots get versions 1 to 32, and a later Reset goes on from the counter.
    const auto empty = std::make_shared<const GXTexMapState::Palette>();
    for (TlutSlot& slot : tluts) {
        slot = {GX_TL_IA8, nextVersion++, empty};
    }
    regionCallback = nullptr;
    copy = CopySetup();
}

void GXTexState::LoadMap(const GXTexObj& obj, u32 map) {
    if (map >= GX_MAX_TEXMAP) {
        return;
    }
    // The game loads the same object again draw after draw: the render thread binds again
    // only what the version says changed.
    GXTexMapState& loaded = maps[map];
    if (loaded.loaded && loaded.obj == obj) {
        return;
    }
    loaded.loaded = true;
    loaded.obj = obj;
    // The same counter stamps palette versions, so a map version never equals any version given
    // before.
    loaded.version = nextVersion++;
}

u32 GXTexState::RegionEntries(u32 index) const {
    if (regionCallback == nullptr) {
        return GX_TLUT_ENTRIES;
    }
    const GXTlutRegion* region = regionCallback(index);
    // A callback that answers null gives 0 entries, so the load leaves the slot all zeros. A
    // region over 256 entries is capped at 256.
    return region != nullptr ? std::min(region->entries, GX_TLUT_ENTRIES) : 0;
}

// Reloading the same entries keeps the version, so a palette bound again each frame does
// not upload its textures again.
void GXTexState::LoadTlut(const GXTlutObj& obj, u32 index) {
    if (index >= GX_MAX_TLUT) {
        return;
    }
    if (obj.format > GX_TL_RGB5A3) {
        OSReportWarning("GXLoadTlut: unknown palette format %u", u32(obj.format));
        return;
    }
    GXTexMapState::Palette entries{};
    // Entries taken are min(count, region size), e.g. a count of 300 with no callback gives 256,
    // and null data gives none. The rest of the slot stays 0.
    const u32 count = obj.data != nullptr ? std::min<u32>(obj.count, RegionEntries(index)) : 0;
    if (count != 0) {
        std::memcpy(entries.data(), obj.data, size_t(count) * sizeof(u16));
    }
    TlutSlot& slot = tluts[index];
    // The format is compared too, so the same entries loaded under another format get a new
    // version.
    if (slot.format == obj.format && *slot.palette == entries) {
        return;
    }
    HostAllocScope host;
    slot.format = obj.format;
    slot.version = nextVersion++;
    // A new immutable palette instead of editing the old one: captures already handed to draws
    // keep the entries they took.
    slot.palette = std::make_shared<const GXTexMapState::Palette>(entries);
}

GXTexMapState GXTexState::Capture(u32 map) const {
    if (map >= GX_MAX_TEXMAP || !maps[map].loaded) {
        return GXTexMapState();
    }
    GXTexMapState state = maps[map];
    // A colour-index map takes the slot's palette as it is now; a later GXLoadTlut makes a new
    // palette and leaves this one as it was.
    if (state.obj.colorIndexed && state.obj.tlut < GX_MAX_TLUT) {
        const TlutSlot& slot = tluts[state.obj.tlut];
        state.tlutFormat = slot.format;
        state.tlutVersion = slot.version;
        state.palette = slot.palette;
    }
    return state;
}

bool GXTexState::ToSend(u32 map, GXTexMapState& out) {
    if (map >= GX_MAX_TEXMAP) {
        return false;
    }
    const GXTexMapState& loaded = maps[map];
    const bool indexed = loaded.loaded && loaded.obj.colorIndexed && loaded.obj.tlut < GX_MAX_TLUT;
    // A map never loaded and a palette that is not indexed both count as version 0, so an unloaded
    // map matches after its first send.
    const Sent now = {true, loaded.loaded ? loaded.version : 0, indexed ? tluts[loaded.obj.tlut].version : 0};
    Sent& last = sent[map];
    // The first call after ForgetSent always captures, because held is false then.
    if (last.held && last.version == now.version && last.tlutVersion == now.tlutVersion) {
        return false;
    }
    last = now;
    out = Capture(map);
    return true;
}

void GXTexState::ForgetSent() {
    for (Sent& last : sent) {
        last = Sent();
    }
}

void GXTexState::InvalidateTextures() {
    RenderThread& thread = GXDevice::Get().Thread();
    if (thread.IsRunning()) {
        // Queued so the cache is cleared in order with draws already queued. When the thread is
        // not running, nothing is queued.
        thread.Enqueue([] { TextureCache::Get().InvalidateAll(); });
    }
}
