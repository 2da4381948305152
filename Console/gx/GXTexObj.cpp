/*
 * Sets up texture objects, palette objects and palette regions in the caller's memory, and loads
 * them. Each call records its arguments through GX_RECORD first. When the pointer is not null, it
 * then writes the caller's struct. The init calls only touch that struct. GXLoadTexObj, GXLoadTlut
 * and the region callback hand their data to GXTexState, which keeps its own copy. Because
 * GXInitTexObj resets every field, the other GXInitTexObj* setters take effect only when called
 * after it.
 */
#include "Console/gx/GXTexObj.h"
#include "Console/gx/GXRecorder.h"

#include "Console/gx/GXTexState.h"
#include "Console/os/OSReport.h"

namespace {
// The console's largest LOD: with mipmap the whole chain of a 1024 x 1024 texture.
constexpr f32 kMaxLod = 10.0f;
}  // namespace

void GXInitTexObj(GXTexObj* obj, const void* data, u16 width, u16 height, GXTexFmt format, GXTexWrapMode wrapS,
                  GXTexWrapMode wrapT, GXBool mipmap) {
    GX_RECORD(InitTexObj, obj, data, width, height, format, wrapS, wrapT, mipmap);
    if (obj == nullptr) {
        return;
    }
    *obj = GXTexObj();
    obj->data = data;
    obj->width = width;
    obj->height = height;
    obj->format = format;
    obj->wrapS = wrapS;
    obj->wrapT = wrapT;
    obj->mipmap = mipmap != GX_FALSE;
    // The filter and LOD range follow mipmap: with it, GX_LIN_MIP_LIN and a maximum LOD of 10;
    // without it, GX_LINEAR and a maximum LOD of 0.
    obj->minFilter = obj->mipmap ? GX_LIN_MIP_LIN : GX_LINEAR;
    obj->maxLod = obj->mipmap ? kMaxLod : 0.0f;
}

void GXInitTexObjCI(GXTexObj* obj, const void* data, u16 width, u16 height, GXTexFmt format,
                    GXTexWrapMode wrapS, GXTexWrapMode wrapT, GXBool mipmap, u32 tlut) {
    GX_RECORD(InitTexObjCI, obj, data, width, height, format, wrapS, wrapT, mipmap, tlut);
    // Goes through GXInitTexObj, which records its own call too and clears colorIndexed, so the CI
    // fields can only be set after it returns.
    GXInitTexObj(obj, data, width, height, format, wrapS, wrapT, mipmap);
    if (obj != nullptr) {
        obj->colorIndexed = true;
        // The slot number is not checked here; GXTexState::Capture skips a palette at or past
        // GX_MAX_TLUT.
        obj->tlut = tlut;
    }
}

void GXInitTexObjData(GXTexObj* obj, const void* data) {
    GX_RECORD(InitTexObjData, obj, data);
    if (obj != nullptr) {
        obj->data = data;
    }
}

// This setter and the ones after it store their value as given, with no range check; a null object
// is skipped after the call is recorded.
void GXInitTexObjMinLOD(GXTexObj* obj, f32 minLod) {
    GX_RECORD(InitTexObjMinLOD, obj, minLod);
    if (obj != nullptr) {
        obj->minLod = minLod;
    }
}

void GXInitTexObjMaxLOD(GXTexObj* obj, f32 maxLod) {
    GX_RECORD(InitTexObjMaxLOD, obj, maxLod);
    if (obj != nullptr) {
        obj->maxLod = maxLod;
    }
}

void GXInitTexObjLODBias(GXTexObj* obj, f32 bias) {
    GX_RECORD(InitTexObjLODBias, obj, bias);
    if (obj != nullptr) {
        obj->lodBias = bias;
    }
}

void GXInitTexObjEdgeLOD(GXTexObj* obj, GXBool enable) {
    GX_RECORD(InitTexObjEdgeLOD, obj, enable);
    if (obj != nullptr) {
        obj->edgeLod = enable != GX_FALSE;
    }
}

void GXInitTexObjBiasClamp(GXTexObj* obj, GXBool enable) {
    GX_RECORD(InitTexObjBiasClamp, obj, enable);
    if (obj != nullptr) {
        obj->biasClamp = enable != GX_FALSE;
    }
}

void GXInitTexObjFilter(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter) {
    GX_RECORD(InitTexObjFilter, obj, minFilter, magFilter);
    if (obj != nullptr) {
        // The filters are stored apart from mipmap, so a mipmapping min filter can be set on an
        // object made without mipmap.
        obj->minFilter = minFilter;
        obj->magFilter = magFilter;
    }
}

void GXInitTexObjMaxAniso(GXTexObj* obj, GXAnisotropy maxAniso) {
    GX_RECORD(InitTexObjMaxAniso, obj, maxAniso);
    if (obj != nullptr) {
        obj->maxAniso = maxAniso;
    }
}

void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode wrapS, GXTexWrapMode wrapT) {
    GX_RECORD(InitTexObjWrapMode, obj, wrapS, wrapT);
    if (obj != nullptr) {
        obj->wrapS = wrapS;
        obj->wrapT = wrapT;
    }
}

void GXInitTexObjTlut(GXTexObj* obj, u32 tlut) {
    GX_RECORD(InitTexObjTlut, obj, tlut);
    if (obj != nullptr) {
        obj->tlut = tlut;
    }
}

void GXLoadTexObj(const GXTexObj* obj, GXTexMapID map) {
    GX_RECORD(LoadTexObj, obj, map);
    // A null object and a map out of range give the same warning and load nothing.
    if (obj == nullptr || map >= GX_MAX_TEXMAP) {
        OSReportWarning("GXLoadTexObj: no texture map %u", u32(map));
        return;
    }
    // LoadMap copies the object, so the caller may change or reuse its GXTexObj afterwards without
    // touching the loaded map.
    GXTexState::Get().LoadMap(*obj, map);
}

void GXInitTlutObj(GXTlutObj* obj, const void* data, GXTlutFmt format, u16 count) {
    GX_RECORD(InitTlutObj, obj, data, format, count);
    if (obj != nullptr) {
        *obj = {data, format, count};
    }
}

// The size code counts entries in 16s (16 = 256 entries).
void GXInitTlutRegion(GXTlutRegion* region, u32 tmemAddress, u32 sizeCode) {
    GX_RECORD(InitTlutRegion, region, tmemAddress, sizeCode);
    if (region != nullptr) {
        *region = {tmemAddress, sizeCode * 16};
    }
}

void GXSetTlutRegionCallback(GXTlutRegionCallback callback) {
    GX_RECORD(SetTlutRegionCallback, callback);
    // GXTexState asks this callback at each GXLoadTlut; with no callback set, a load may fill all
    // 256 entries of a slot.
    GXTexState::Get().SetTlutRegionCallback(callback);
}

void GXLoadTlut(const GXTlutObj* obj, u32 index) {
    GX_RECORD(LoadTlut, obj, index);
    if (obj == nullptr || index >= GX_MAX_TLUT) {
        OSReportWarning("GXLoadTlut: no palette slot %u", index);
        return;
    }
    GXTexState::Get().LoadTlut(*obj, index);
}
