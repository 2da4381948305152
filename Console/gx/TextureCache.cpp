#include "Console/gx/TextureCache.h"

#include "Console/gx/GLContext.h"
#include "Console/gx/GLFenceKeeper.h"
#include "Console/gx/GLHasExtension.h"
#include "Console/gx/TexCopyEncoder.h"
#include "Console/gx/TexelDecoder.h"
#include "Console/gx/TexelTile.h"
#include "Console/os/OSReport.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// GL's anisotropic filtering (the EXT extension, core in 4.6 as the ARB one with the same
// numbers): not in the 3.3 core headers.
constexpr GLenum MAX_ANISOTROPY = 0x84FE;
constexpr GLenum MAX_ANISOTROPY_LIMIT = 0x84FF;

bool HasAnisotropicFiltering() {
    return GLHasExtension("GL_EXT_texture_filter_anisotropic") || GLHasExtension("GL_ARB_texture_filter_anisotropic");
}

// The console samples up to 1, 2 or 4 footprints along the texture's stretch.
f32 AnisotropyOf(GXAnisotropy aniso) {
    switch (aniso) {
    case GX_ANISO_2:
        return 2.0f;
    case GX_ANISO_4:
        return 4.0f;
    default:
        return 1.0f;
    }
}

// The levels the object reads: 1 without mipmap; with it, down to 1 x 1 or to the maximum
// LOD, whichever comes first.
u32 LevelCount(const GXTexObj& obj) {
    u32 full = 1;
    for (u32 side = std::max(obj.width, obj.height); side > 1; side /= 2) {
        ++full;
    }
    if (!obj.mipmap || !(obj.maxLod >= 0.0f)) {
        return 1;
    }
    const u32 wanted = obj.maxLod >= f32(full) ? full : u32(obj.maxLod) + 1;
    return std::clamp(wanted, 1u, full);
}

GLint WrapOf(GXTexWrapMode mode) {
    switch (mode) {
    case GX_REPEAT:
        return GL_REPEAT;
    case GX_MIRROR:
        return GL_MIRRORED_REPEAT;
    default:
        return GL_CLAMP_TO_EDGE;
    }
}

// Mip filters of a texture without levels act on level 0 alone.
GLint MinFilterOf(GXTexFilter filter, u32 levels) {
    const bool mip = levels > 1;
    switch (filter) {
    case GX_NEAR:
        return GL_NEAREST;
    case GX_NEAR_MIP_NEAR:
        return mip ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    case GX_LIN_MIP_NEAR:
        return mip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    case GX_NEAR_MIP_LIN:
        return mip ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST;
    case GX_LIN_MIP_LIN:
        return mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    default:
        return GL_LINEAR;
    }
}

// The bytes of a texture's first levels, each after the one before.
u64 LevelsBytes(const TexelTile& tile, u32 width, u32 height, u32 levels) {
    u64 bytes = 0;
    for (u32 level = 0; level < levels; ++level) {
        bytes += tile.LevelBytes(width, height);
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    return bytes;
}

std::uintptr_t AddressOf(const void* data) {
    return reinterpret_cast<std::uintptr_t>(data);
}

}  // namespace

TextureCache& TextureCache::Get() {
    static TextureCache cache;
    return cache;
}

// A new context (the device was shut down and started again) owns none of the names kept
// here: they are forgotten rather than deleted.
void TextureCache::EnsureContext() {
    const u64 current = GLContext::CurrentId();
    if (current == context) {
        return;
    }
    context = current;
    anisotropyLimit = 0.0f;
    entries.clear();
    keptCopies.clear();
    white = 0;
    for (u32& sampler : samplers) {
        sampler = 0;
    }
    ForgetBindings();
}

TextureCache::Entry* TextureCache::Find(const GXTexMapState& map, u32 levels) {
    const GXTexObj& obj = map.obj;
    const u32 tlut = obj.colorIndexed ? obj.tlut : kNoPalette;
    for (Entry& entry : entries) {
        if (entry.begin == AddressOf(obj.data) && entry.format == obj.format && entry.width == obj.width &&
            entry.height == obj.height && entry.levels == levels && entry.tlut == tlut) {
            return &entry;
        }
    }
    Entry entry = {AddressOf(obj.data), AddressOf(obj.data), obj.format, obj.width, obj.height, levels, tlut, 0,
                   true, 0, 0};
    glGenTextures(1, &entry.texture);
    entries.push_back(entry);
    return &entries.back();
}

bool TextureCache::Bind(const GXTexMapState& map, u32 unit) {
    if (unit >= GX_MAX_TEXMAP) {
        return false;
    }
    EnsureContext();
    BoundMap& last = boundMaps[unit];
    if (map.version != 0 && last.version == map.version && last.tlutVersion == map.tlutVersion &&
        last.changes == changes && boundTextures[unit] == last.texture) {
        return last.bound;
    }
    lookups.fetch_add(1, std::memory_order_relaxed);
    const bool bound = Look(map, unit);
    last = {map.version, map.tlutVersion, changes, boundTextures[unit], bound};
    return bound;
}

bool TextureCache::Look(const GXTexMapState& map, u32 unit) {
    if (!map.loaded || map.obj.data == nullptr) {
        BindWhite(unit);
        return false;
    }
    const u32 levels = LevelCount(map.obj);
    Entry& entry = *Find(map, levels);
    entry.lastUsed = invalidations;
    // The upload binds the texture on the unit it is for: on another unit it would take the place
    // of a map bound there for the same draw.
    SelectUnit(unit);
    if (entry.stale || (map.obj.colorIndexed && entry.tlutVersion != map.tlutVersion)) {
        if (!Upload(entry, map)) {
            BindWhite(unit);
            return false;
        }
    }
    BindTexture(entry.texture);
    ApplySampler(map.obj, levels, unit);
    return true;
}

// Each level is decoded from its place after the one before; a level that cannot be decoded
// loses the texture (it stays stale, so a later flush of good data brings it back).
bool TextureCache::Upload(Entry& entry, const GXTexMapState& map) {
    const GXTexObj& obj = map.obj;
    TexelTile tile;
    if (!TexelTile::Find(obj.format, tile) || obj.width == 0 || obj.height == 0) {
        OSReportWarning("Texture at %p: format %u, %u x %u cannot be shown", obj.data, u32(obj.format), obj.width,
                        obj.height);
        return false;
    }
    const bool indexed = obj.format == GX_TF_C4 || obj.format == GX_TF_C8 || obj.format == GX_TF_C14X2;
    if (indexed && map.palette == nullptr) {
        OSReportWarning("Texture at %p reads palette %u, which is not loaded", obj.data, obj.tlut);
        return false;
    }
    const u8* data = static_cast<const u8*>(obj.data);
    // Copies over the texture whose bytes main memory does not hold yet are laid over a copy of
    // the texture's bytes: the memory itself is written only when the CPU asks for them.
    const std::uintptr_t end = entry.begin + std::uintptr_t(LevelsBytes(tile, obj.width, obj.height, entry.levels));
    if (FindCopies(entry.begin, end)) {
        copyOverlay.assign(data, data + (end - entry.begin));
        PackCopies(entry.begin, end, copyOverlay.data());
        data = copyOverlay.data();
    }
    BindTexture(entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    u64 offset = 0;
    u32 width = obj.width;
    u32 height = obj.height;
    for (u32 level = 0; level < entry.levels; ++level) {
        const u64 bytes = tile.LevelBytes(width, height);
        // Only grows: the largest texture decoded so far bounds it.
        decodedTexels.resize(size_t(width) * height * 4);
        const bool decoded =
            indexed ? TexelDecoder::DecodeToRGBA8(data + offset, u32(bytes), u16(width), u16(height), obj.format,
                                                  map.palette->data(), map.tlutFormat, GX_TLUT_ENTRIES,
                                                  decodedTexels.data())
                    : TexelDecoder::DecodeToRGBA8(data + offset, u32(bytes), u16(width), u16(height), obj.format,
                                                  decodedTexels.data());
        if (!decoded) {
            OSReportWarning("Texture at %p: level %u cannot be decoded", obj.data, level);
            return false;
        }
        WriteLevel(entry, level, width, height);
        offset += bytes;
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    if (entry.specified) {
        // Written over in place, the storage had the renderer wait for the queued work drawing
        // with it, ending the work under way by itself (see GLFenceKeeper).
        GLFenceKeeper::KeepScene();
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(entry.levels - 1));
        entry.specified = true;
    }
    entry.end = entry.begin + std::uintptr_t(offset);
    entry.tlutVersion = map.tlutVersion;
    entry.stale = false;
    uploads.fetch_add(1, std::memory_order_relaxed);
    return true;
}

// A texture whose levels GL holds in the entry's shape already has them written over in place:
// specifying them again had the driver free and allocate the storage of each at every upload.
void TextureCache::WriteLevel(const Entry& entry, u32 level, u32 width, u32 height) {
    if (entry.specified) {
        glTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE,
                        decodedTexels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, decodedTexels.data());
    }
}

void TextureCache::BindWhite(u32 unit) {
    if (white == 0) {
        const u8 texel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        SelectUnit(unit);
        BindTexture(white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    SelectUnit(unit);
    BindTexture(white);
    BindSampler(unit, 0);
}

void TextureCache::SelectUnit(u32 unit) {
    if (activeUnit != unit) {
        activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
}

void TextureCache::BindTexture(u32 texture) {
    if (activeUnit < GX_MAX_TEXMAP) {
        if (boundTextures[activeUnit] == texture) {
            return;
        }
        boundTextures[activeUnit] = texture;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void TextureCache::BindSampler(u32 unit, u32 sampler) {
    if (boundSamplers[unit] != sampler) {
        boundSamplers[unit] = sampler;
        glBindSampler(unit, sampler);
    }
}

void TextureCache::ForgetBindings() {
    Changed();
    activeUnit = kUnknown;
    std::fill(std::begin(boundTextures), std::end(boundTextures), kUnknown);
    std::fill(std::begin(boundSamplers), std::end(boundSamplers), kUnknown);
}

f32 TextureCache::MaxAnisotropy() {
    if (anisotropyLimit == 0.0f) {
        anisotropyLimit = 1.0f;
        if (HasAnisotropicFiltering()) {
            GLfloat limit = 1.0f;
            glGetFloatv(MAX_ANISOTROPY_LIMIT, &limit);
            anisotropyLimit = std::max(limit, 1.0f);
        }
    }
    return anisotropyLimit;
}

// The sampler carries the object's settings, so one GL texture serves objects that differ
// only in them. Anisotropy goes through GL's filter extension where the context has it (else
// the filters alone decide), and only on a texture with levels: the console's anisotropy picks
// a sharper level, so on one level it changes nothing, while Mesa's software rasteriser walks the
// whole footprint there, which on a sliver of a triangle costs minutes a frame. The edge LOD and
// bias clamp refine the console's LOD choice and have no GL counterpart.
void TextureCache::ApplySampler(const GXTexObj& obj, u32 levels, u32 unit) {
    const f32 maxLod = levels > 1 ? std::min(obj.maxLod, f32(levels - 1)) : 0.0f;
    const SamplerSettings settings = {WrapOf(obj.wrapS),
                                      WrapOf(obj.wrapT),
                                      MinFilterOf(obj.minFilter, levels),
                                      obj.magFilter == GX_NEAR ? GL_NEAREST : GL_LINEAR,
                                      std::min(obj.minLod, maxLod),
                                      maxLod,
                                      obj.lodBias,
                                      levels > 1 ? std::min(AnisotropyOf(obj.maxAniso), MaxAnisotropy()) : 1.0f};
    const bool fresh = samplers[unit] == 0;
    if (fresh) {
        glGenSamplers(1, &samplers[unit]);
    }
    const GLuint sampler = samplers[unit];
    if (fresh || !(samplerSettings[unit] == settings)) {
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, settings.wrapS);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, settings.wrapT);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, settings.minFilter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, settings.magFilter);
        glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, settings.minLod);
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, settings.maxLod);
        glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, settings.lodBias);
        if (MaxAnisotropy() > 1.0f) {
            glSamplerParameterf(sampler, MAX_ANISOTROPY, settings.maxAnisotropy);
        }
        samplerSettings[unit] = settings;
    }
    BindSampler(unit, sampler);
}

void TextureCache::MarkStale(std::uintptr_t begin, std::uintptr_t end) {
    for (Entry& entry : entries) {
        if (entry.begin < end && begin < std::max(entry.end, entry.begin + 1)) {
            entry.stale = true;
        }
    }
}

// Writing a copy's bytes after the CPU wrote there would undo the CPU's writes, and the memory
// may by now hold other data altogether.
void TextureCache::MarkChanged(std::uintptr_t begin, std::uintptr_t end) {
    Changed();
    for (Entry& entry : entries) {
        if (entry.begin < end && begin < std::max(entry.end, entry.begin + 1)) {
            entry.stale = true;
            entry.copy = 0;
        }
    }
    DropKeptCopies(begin, end, true);
}

// An older copy under the new one keeps its unwritten bytes: a texture over both that uploads
// later writes the older copy's bytes, then the newer one's over them.
void TextureCache::Adopt(const void* address, u32 bytes, GXTexFmt format, u16 width, u16 height,
                         TexCopyTarget target) {
    Changed();
    EnsureContext();
    const std::uintptr_t begin = AddressOf(address);
    MarkStale(begin, begin + bytes);
    Entry adopted = {begin, begin + bytes, format, width, height, 1, kNoPalette, 0, false, target.texture};
    adopted.framebuffer = target.framebuffer;
    // The copy made its texture in this shape.
    adopted.specified = true;
    adopted.lastUsed = invalidations;
    adopted.copy = ++copies;
    // Bytes kept from older copies that this one covers whole are written over by it.
    DropKeptCopies(begin, begin + bytes, false);
    if (Entry* const entry = FindCopied(begin, format, width, height)) {
        Release(*entry, target);
        *entry = adopted;
        return;
    }
    entries.push_back(adopted);
}

TexCopyTarget TextureCache::AdoptableTarget(const void* address, GXTexFmt format, u16 width, u16 height) {
    EnsureContext();
    const Entry* const entry = FindCopied(AddressOf(address), format, width, height);
    return entry != nullptr ? TexCopyTarget{entry->texture, entry->framebuffer} : TexCopyTarget{};
}

// The frame buffer goes first: the texture is attached to it.
void TextureCache::Release(const Entry& entry, TexCopyTarget kept) {
    if (entry.framebuffer != 0 && entry.framebuffer != kept.framebuffer) {
        glDeleteFramebuffers(1, &entry.framebuffer);
    }
    if (entry.texture != kept.texture) {
        glDeleteTextures(1, &entry.texture);
        // GL unbinds a deleted texture, and a new one may get its name.
        ForgetBindings();
    }
}

TextureCache::Entry* TextureCache::FindCopied(std::uintptr_t begin, GXTexFmt format, u16 width, u16 height) {
    for (Entry& entry : entries) {
        if (entry.begin == begin && entry.format == format && entry.width == width && entry.height == height &&
            entry.levels == 1 && entry.tlut == kNoPalette) {
            return &entry;
        }
    }
    return nullptr;
}

bool TextureCache::FindCopies(std::uintptr_t begin, std::uintptr_t end) {
    copiesToWrite.clear();
    for (const Entry& entry : entries) {
        if (entry.copy != 0 && entry.begin < end && begin < entry.end) {
            copiesToWrite.push_back({entry.copy, &entry, nullptr});
        }
    }
    for (const KeptCopy& kept : keptCopies) {
        if (kept.begin < end && begin < kept.end) {
            copiesToWrite.push_back({kept.copy, nullptr, &kept});
        }
    }
    std::sort(copiesToWrite.begin(), copiesToWrite.end(),
              [](const CopyToWrite& a, const CopyToWrite& b) { return a.copy < b.copy; });
    return !copiesToWrite.empty();
}

// The texture holds exactly what decoding the copy's bytes gives (the copy narrowed it on the
// GPU), so packing its texels again gives those bytes.
bool TextureCache::ReadCopy(const Entry& entry, std::vector<u8>& bytes) {
    const std::uintptr_t size = entry.end - entry.begin;
    copyTexels.resize(size_t(entry.width) * entry.height * 4);
    bytes.resize(size);
    BindTexture(entry.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The read-back ends the work under way and may blit the texture apart first, as
    // glReadPixels (see FrameBuffers::ReadPixels).
    GLFenceKeeper::KeepScene();
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, copyTexels.data());
    GLFenceKeeper::KeepScene();
    copyReadBacks.fetch_add(1, std::memory_order_relaxed);
    return TexCopyEncoder::Encode(copyTexels.data(), entry.width, entry.height, false, entry.format, entry.width,
                                  entry.height, bytes.data(), u32(size));
}

void TextureCache::PackCopies(std::uintptr_t begin, std::uintptr_t end, u8* out) {
    for (const CopyToWrite& copy : copiesToWrite) {
        const std::uintptr_t first = copy.entry != nullptr ? copy.entry->begin : copy.kept->begin;
        const std::uintptr_t last = copy.entry != nullptr ? copy.entry->end : copy.kept->end;
        if (copy.entry != nullptr && !ReadCopy(*copy.entry, copyBytes)) {
            continue;
        }
        const std::vector<u8>& bytes = copy.entry != nullptr ? copyBytes : copy.kept->bytes;
        const std::uintptr_t from = std::max(begin, first);
        const std::uintptr_t to = std::min(end, last);
        std::memcpy(out + (from - begin), bytes.data() + (from - first), to - from);
    }
}

void TextureCache::DropKeptCopies(std::uintptr_t begin, std::uintptr_t end, bool overlapping) {
    std::erase_if(keptCopies, [begin, end, overlapping](const KeptCopy& kept) {
        return overlapping ? kept.begin < end && begin < kept.end : begin <= kept.begin && kept.end <= end;
    });
}

// Only the bytes inside [begin, end) are written: outside it the memory may belong to someone
// else by now.
void TextureCache::WriteCopies(std::uintptr_t begin, std::uintptr_t end) {
    EnsureContext();
    if (!FindCopies(begin, end)) {
        return;
    }
    PackCopies(begin, end, reinterpret_cast<u8*>(begin));
    for (Entry& entry : entries) {
        if (entry.copy != 0 && begin <= entry.begin && entry.end <= end) {
            entry.copy = 0;
        }
    }
    DropKeptCopies(begin, end, false);
}

// The bytes that changed were marked as they were flushed, so an invalidation reads nothing
// again: it only counts the age of the textures.
void TextureCache::InvalidateAll() {
    // The next binds record the new count in their textures, which keeps them from eviction.
    Changed();
    ++invalidations;
    if (invalidations % EVICTION_SWEEP == 0) {
        EvictUnused();
    }
}

void TextureCache::EvictUnused() {
    for (size_t i = 0; i < entries.size();) {
        if (invalidations - entries[i].lastUsed < EVICTION_AGE) {
            ++i;
            continue;
        }
        // Its picture would go with its texture: a later bind, or the CPU's read, finds the
        // bytes kept aside instead.
        KeptCopy kept{entries[i].begin, entries[i].end, entries[i].copy, {}};
        if (entries[i].copy != 0 && ReadCopy(entries[i], kept.bytes)) {
            keptCopies.push_back(std::move(kept));
        }
        Release(entries[i]);
        entries[i] = entries.back();
        entries.pop_back();
    }
}

void TextureCache::ReleaseAll() {
    if (GLContext::CurrentId() == context) {
        for (const Entry& entry : entries) {
            Release(entry);
        }
    }
    entries.clear();
    keptCopies.clear();
    ForgetBindings();
}

void TextureCache::Destroy() {
    if (GLContext::CurrentId() == context) {
        for (const Entry& entry : entries) {
            Release(entry);
        }
        glDeleteSamplers(GX_MAX_TEXMAP, samplers);
        if (white != 0) {
            glDeleteTextures(1, &white);
        }
    }
    entries.clear();
    keptCopies.clear();
    white = 0;
    for (u32& sampler : samplers) {
        sampler = 0;
    }
    ForgetBindings();
}
