#pragma once
#include "Console/gx/GXTexMapState.h"

// The CPU side of texturing: the eight texture maps, the 32 palette slots and the texture
// copy's set-up, as the calls have left them. Kept on the calling thread; draws take copies
// of what they sample (Capture), so the render thread never reads this record.
class GXTexState {
public:
    static GXTexState& Get();

    // Back to the state GXInit leaves: no maps, empty palettes, no copy set up.
    void Reset();

    // Every texture is read from memory again at its next use (GXInvalidateTexAll), in
    // order with the draws.
    void InvalidateTextures();

    void LoadMap(const GXTexObj& obj, u32 map);
    void LoadTlut(const GXTlutObj& obj, u32 index);
    void SetTlutRegionCallback(GXTlutRegionCallback callback) { regionCallback = callback; }

    // The map as a draw needs it; not loaded for a number beyond 7 or a map never loaded.
    GXTexMapState Capture(u32 map) const;
    // Captures the map into out when the render thread does not hold it as it is now (another
    // object or palette than the last draw that carried the map took); answers whether it did,
    // and counts it carried. The render thread keeps what the draws carried, so a draw of the
    // same textures as the one before copies none of them.
    bool ToSend(u32 map, GXTexMapState& out);
    // The render thread no longer holds what was sent (it stopped, or a draw never reached it).
    void ForgetSent();

    struct CopySetup {
        u32 x = 0;
        u32 y = 0;
        u32 width = 0;
        u32 height = 0;
        u32 dstWidth = 0;
        u32 dstHeight = 0;
        u32 format = GX_TF_RGBA8;
        bool halve = false;
    };
    CopySetup& Copy() { return copy; }

private:
    struct TlutSlot {
        GXTlutFmt format = GX_TL_IA8;
        u64 version = 0;
        std::shared_ptr<const GXTexMapState::Palette> palette;
    };

    GXTexState();
    u32 RegionEntries(u32 index) const;

    GXTexMapState maps[GX_MAX_TEXMAP];
    // Per map, what the last draw that carried it brought: the object's and the palette's
    // versions (0 when not loaded or not indexed).
    struct Sent {
        bool held = false;
        u64 version = 0;
        u64 tlutVersion = 0;
    };
    Sent sent[GX_MAX_TEXMAP];
    TlutSlot tluts[GX_MAX_TLUT];
    GXTlutRegionCallback regionCallback = nullptr;
    u64 nextVersion = 1;
    CopySetup copy;
};
