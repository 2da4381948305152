#pragma once
#include "Console/gx/GXTexMapState.h"
#include "Console/gx/TexCopyTarget.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The render thread's GL textures for the texel data in main memory. A texture is decoded
// (TexelDecoder) and uploaded the first time a draw binds it, and again only when its memory
// was marked changed (DCFlushRange and the texture copy, through the queue, so in order with
// the draws), or when its palette's contents changed. A texture copy's texture is made on the
// GPU and its bytes written to memory only when asked for (Adopt). Bytes written without a flush are not
// seen: GXInvalidateTexAll, which the game calls several times a frame, reads
// nothing again (checking every texture in use at each one cost more than all the rest of the
// binds). Entries are
// kept by address, format, size, level count and palette slot. A texture no draw has bound
// for EVICTION_AGE invalidations (about ten seconds of frames) lets its GL texture go: the
// memory it came from may long have been handed to other data, and a later bind only decodes
// the bytes again. A copy's texture whose bytes memory does not hold yet is the only place its
// picture is: its bytes are read back and kept aside when it goes, and stand for the memory as
// its texture did.
// Render thread only.
class TextureCache {
public:
    static TextureCache& Get();

    // Binds the map's texture to GL texture unit `unit` (the map's number) with a sampler of
    // the object's wrap, filter and LOD settings. A map not loaded, or texel data that cannot
    // be decoded (reported), binds a 1 x 1 opaque white texture: false then. The map the unit
    // was last bound for (the same version and palette), with nothing in the cache changed
    // since, is bound already: nothing is looked up or set again.
    bool Bind(const GXTexMapState& map, u32 unit);

    // The CPU changed the bytes [begin, end) of main memory: textures over them upload again,
    // and copies there whose bytes were not yet written are never written (the CPU's win).
    void MarkChanged(std::uintptr_t begin, std::uintptr_t end);
    // Ages the textures (see EVICTION_AGE); reads none again.
    void InvalidateAll();
    // Lets every texture go, as if none had been bound for EVICTION_AGE: the level whose memory
    // they were made from was unloaded. Left to age out, they stayed in GL well into the next
    // level, and went only once its own were made beside them. A texture bound again after
    // this is decoded again.
    void ReleaseAll();
    // The texture copy made a GL texture of a texture's level 0 at address on the GPU: a
    // later bind of that memory in that layout and size (one level, no palette) uses it
    // instead of decoding the bytes; other textures over [address, address + bytes) upload
    // again. The copy's bytes are not in memory yet: they are packed from the texture and
    // written only when asked for (WriteCopies); a texture of another shape over them that
    // uploads decodes them without writing them. The cache owns the target's texture and frame
    // buffer from now on, and lets both go together.
    void Adopt(const void* address, u32 bytes, GXTexFmt format, u16 width, u16 height, TexCopyTarget target);
    // The RGBA8 GL texture of that memory in that layout and size (one level, no palette) and the
    // frame buffer a copy drew into it through, for the texture copy to copy into again before
    // it adopts them; 0 for what there is not.
    TexCopyTarget AdoptableTarget(const void* address, GXTexFmt format, u16 width, u16 height);

    // Writes the bytes of the copies over [begin, end) not yet in memory into that range, the
    // oldest copy first, as the console's copies had written them one after the other.
    void WriteCopies(std::uintptr_t begin, std::uintptr_t end);

    // Binds that looked their texture up (not bound already) so far.
    u64 GetLookupCount() const { return lookups.load(std::memory_order_relaxed); }
    // Texture uploads made so far (all levels of a texture count as one).
    u64 GetUploadCount() const { return uploads.load(std::memory_order_relaxed); }
    // Copies read back from the GPU to write their bytes so far.
    u64 GetCopyReadBackCount() const { return copyReadBacks.load(std::memory_order_relaxed); }
    // GL textures held now.
    size_t GetTextureCount() const { return entries.size(); }

    static constexpr u64 EVICTION_AGE = 600;
    // How many invalidations pass between two looks for unused textures.
    static constexpr u64 EVICTION_SWEEP = 60;

    // Releases every GL object; the context must still be current.
    void Destroy();
    // Code outside the draws may have bound other textures, samplers or units since: the next
    // binds set them all again.
    void ForgetBindings();

private:
    struct Entry {
        std::uintptr_t begin;
        std::uintptr_t end;
        GXTexFmt format;
        u16 width;
        u16 height;
        u32 levels;
        u32 tlut;
        u64 tlutVersion;
        bool stale;
        u32 texture;
        // The frame buffer texture copies draw into the texture through; 0 until the first.
        u32 framebuffer = 0;
        // GL holds every level of the texture in the entry's size, in RGBA8: an upload writes
        // over them instead of specifying them anew.
        bool specified = false;
        // The invalidation count at the last bind.
        u64 lastUsed = 0;
        // The number of the texture copy whose bytes this texture holds but main memory does
        // not yet; 0 when memory holds them.
        u64 copy = 0;
    };

    // The bytes of a copy whose texture went before memory held them: [begin, end) as the
    // copy numbered `copy` wrote it.
    struct KeptCopy {
        std::uintptr_t begin;
        std::uintptr_t end;
        u64 copy;
        std::vector<u8> bytes;
    };
    // A copy to lay over memory: its texture's entry, or its kept bytes.
    struct CopyToWrite {
        u64 copy;
        const Entry* entry;
        const KeptCopy* kept;
    };

    // A sampler's parameters as last set, so that a bind with the same settings (nearly
    // every draw) sets none of them again.
    struct SamplerSettings {
        s32 wrapS;
        s32 wrapT;
        s32 minFilter;
        s32 magFilter;
        f32 minLod;
        f32 maxLod;
        f32 lodBias;
        f32 maxAnisotropy;
        bool operator==(const SamplerSettings&) const = default;
    };

    // The map a unit was last bound for, as Bind answered it.
    struct BoundMap {
        u64 version = 0;
        u64 tlutVersion = 0;
        // The cache's changes count then.
        u64 changes = 0;
        u32 texture = 0;
        bool bound = false;
    };

    TextureCache() = default;
    bool Look(const GXTexMapState& map, u32 unit);
    // Something a bound map may depend on changed (memory, textures, GL's bindings, the
    // invalidation count a bind records): the next bind of every unit looks its map up again.
    void Changed() { ++changes; }
    void EnsureContext();
    Entry* Find(const GXTexMapState& map, u32 levels);
    // The entry a texture copy to that memory in that layout and size would replace; null if none.
    Entry* FindCopied(std::uintptr_t begin, GXTexFmt format, u16 width, u16 height);
    // An entry's palette slot when it reads none.
    static constexpr u32 kNoPalette = 0xFFFFFFFF;
    bool Upload(Entry& entry, const GXTexMapState& map);
    // Puts decodedTexels, width x height, into the bound texture's level.
    void WriteLevel(const Entry& entry, u32 level, u32 width, u32 height);
    void MarkStale(std::uintptr_t begin, std::uintptr_t end);
    // Lists the copies over [begin, end) whose bytes memory does not hold, oldest first; false
    // when there are none.
    bool FindCopies(std::uintptr_t begin, std::uintptr_t end);
    // The bytes of the entry's copy, read back from its texture; false when they cannot be
    // packed.
    bool ReadCopy(const Entry& entry, std::vector<u8>& bytes);
    // Forgets the kept copies that lie wholly inside [begin, end), or, with overlapping, that
    // touch it.
    void DropKeptCopies(std::uintptr_t begin, std::uintptr_t end, bool overlapping);
    // Packs the listed copies' texels into bytes and writes those inside [begin, end) to out,
    // which stands for that range.
    void PackCopies(std::uintptr_t begin, std::uintptr_t end, u8* out);
    // Deletes the entry's GL objects but those kept; GL's bindings are no longer known after a
    // texture goes.
    void Release(const Entry& entry, TexCopyTarget kept = {});
    void BindWhite(u32 unit);
    // The binds go through these, which skip what GL holds already (consecutive draws mostly
    // bind the same textures).
    void SelectUnit(u32 unit);
    // On the selected unit.
    void BindTexture(u32 texture);
    void BindSampler(u32 unit, u32 sampler);
    void ApplySampler(const GXTexObj& obj, u32 levels, u32 unit);
    void EvictUnused();
    // The largest anisotropy GL's filter extension allows on this context; 1 without it.
    f32 MaxAnisotropy();

    std::vector<Entry> entries;
    u32 samplers[GX_MAX_TEXMAP] = {};
    // Valid for each unit whose sampler exists.
    SamplerSettings samplerSettings[GX_MAX_TEXMAP] = {};
    u32 white = 0;
    // GLContext::CurrentId of the context the names above belong to.
    u64 context = 0;
    // Asked once per context; 0 until then.
    f32 anisotropyLimit = 0.0f;
    std::atomic<u64> uploads{0};
    std::atomic<u64> lookups{0};
    BoundMap boundMaps[GX_MAX_TEXMAP] = {};
    u64 changes = 1;
    std::atomic<u64> copyReadBacks{0};
    u64 copies = 0;
    // The bytes of copies whose textures went before memory held them, until memory does, the
    // CPU writes there, or a newer copy covers them.
    std::vector<KeptCopy> keptCopies;
    // Kept between write-backs: the copies to write, the texels read back, their bytes, and a
    // texture's bytes with the copies laid over them.
    std::vector<CopyToWrite> copiesToWrite;
    std::vector<u8> copyTexels;
    std::vector<u8> copyBytes;
    std::vector<u8> copyOverlay;
    // An upload's texels of one level, kept between uploads: at most a largest texture's
    // first level. Left alone by Destroy, like the vectors above: the device may stop the
    // render thread after the cache was destroyed at the program's exit.
    std::vector<u8> decodedTexels;
    u64 invalidations = 0;
    // What GL has bound, as far as the binds above know; kUnknown after ForgetBindings.
    static constexpr u32 kUnknown = 0xFFFFFFFF;
    u32 activeUnit = kUnknown;
    u32 boundTextures[GX_MAX_TEXMAP] = {kUnknown, kUnknown, kUnknown, kUnknown,
                                        kUnknown, kUnknown, kUnknown, kUnknown};
    u32 boundSamplers[GX_MAX_TEXMAP] = {kUnknown, kUnknown, kUnknown, kUnknown,
                                        kUnknown, kUnknown, kUnknown, kUnknown};
};
