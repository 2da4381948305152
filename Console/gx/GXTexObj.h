#pragma once
#include "Console/gx/GXDrawEnum.h"
#include "Console/gx/GXEnum.h"

// Texture objects and palettes (TLUT) of the graphics library. A texture object only
// describes texel data in main memory; GXLoadTexObj puts a copy of it into one of the eight
// texture maps, and the texel data is read (decoded and uploaded) when a draw samples the map.
// The game makes these calls under its render lock, one thread at a time.

enum GXTexWrapMode : u32 {
    GX_CLAMP = 0,
    GX_REPEAT = 1,
    GX_MIRROR = 2,
};

enum GXTexFilter : u32 {
    GX_NEAR = 0,
    GX_LINEAR = 1,
    GX_NEAR_MIP_NEAR = 2,
    GX_LIN_MIP_NEAR = 3,
    GX_NEAR_MIP_LIN = 4,
    GX_LIN_MIP_LIN = 5,
};

enum GXAnisotropy : u32 {
    GX_ANISO_1 = 0,
    GX_ANISO_2 = 1,
    GX_ANISO_4 = 2,
};

// Palette numbers: 32 slots of 256 entries each.
constexpr u32 GX_MAX_TLUT = 32;
constexpr u32 GX_TLUT_ENTRIES = 256;

// The description of a texture, as the calls below set it up.
struct GXTexObj {
    const void* data = nullptr;
    u16 width = 0;
    u16 height = 0;
    GXTexFmt format = GX_TF_I8;
    GXTexWrapMode wrapS = GX_CLAMP;
    GXTexWrapMode wrapT = GX_CLAMP;
    bool mipmap = false;
    bool colorIndexed = false;
    u32 tlut = 0;
    GXTexFilter minFilter = GX_LINEAR;
    GXTexFilter magFilter = GX_LINEAR;
    f32 minLod = 0.0f;
    f32 maxLod = 0.0f;
    f32 lodBias = 0.0f;
    bool edgeLod = false;
    bool biasClamp = false;
    GXAnisotropy maxAniso = GX_ANISO_1;

    bool operator==(const GXTexObj&) const = default;
};

// A palette in main memory: count big-endian 16-bit entries of format.
struct GXTlutObj {
    const void* data = nullptr;
    GXTlutFmt format = GX_TL_IA8;
    u16 count = 0;
};

// A palette's place in texture memory; the stand-in keeps only its size, which limits a load.
struct GXTlutRegion {
    u32 tmemAddress = 0;
    u32 entries = 0;
};

using GXTlutRegionCallback = GXTlutRegion* (*)(u32 index);

// With mipmap, the levels follow one another from data, each half the one before, down to
// 1 x 1 or to the maximum LOD (GXInitTexObjMaxLOD).
void GXInitTexObj(GXTexObj* obj, const void* data, u16 width, u16 height, GXTexFmt format, GXTexWrapMode wrapS,
                  GXTexWrapMode wrapT, GXBool mipmap);
void GXInitTexObjCI(GXTexObj* obj, const void* data, u16 width, u16 height, GXTexFmt format,
                    GXTexWrapMode wrapS, GXTexWrapMode wrapT, GXBool mipmap, u32 tlut);
void GXInitTexObjData(GXTexObj* obj, const void* data);
void GXInitTexObjMinLOD(GXTexObj* obj, f32 minLod);
void GXInitTexObjMaxLOD(GXTexObj* obj, f32 maxLod);
void GXInitTexObjLODBias(GXTexObj* obj, f32 bias);
void GXInitTexObjEdgeLOD(GXTexObj* obj, GXBool enable);
void GXInitTexObjBiasClamp(GXTexObj* obj, GXBool enable);
void GXInitTexObjFilter(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter);
void GXInitTexObjMaxAniso(GXTexObj* obj, GXAnisotropy maxAniso);
void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode wrapS, GXTexWrapMode wrapT);
void GXInitTexObjTlut(GXTexObj* obj, u32 tlut);
// Puts a copy of the object into texture map `map` (0 to 7); other numbers are refused.
void GXLoadTexObj(const GXTexObj* obj, GXTexMapID map);

void GXInitTlutObj(GXTlutObj* obj, const void* data, GXTlutFmt format, u16 count);
void GXInitTlutRegion(GXTlutRegion* region, u32 tmemAddress, u32 sizeCode);
void GXSetTlutRegionCallback(GXTlutRegionCallback callback);
// Copies the palette's entries (at most 256, and at most what the slot's region holds) from
// main memory into palette slot `index` (0 to 31) as they are now; the rest of the slot
// reads as 0.
void GXLoadTlut(const GXTlutObj* obj, u32 index);
