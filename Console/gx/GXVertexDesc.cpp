/*
 * Stores the vertex description, the per-format attribute formats and the array pointers in the
 * device's draw state, recording each call first. Out-of-range attributes or formats are ignored.
 */
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Console/gx/GXDraw.h"

namespace {

GXDrawState& VertexTypes() {
    return GXDevice::Get().State().EditVertexTypes();
}

}  // namespace

void GXClearVtxDesc() {
    GX_RECORD(ClearVtxDesc);
    for (u32& type : VertexTypes().vtxDesc) {
        type = GX_NONE;
    }
}

void GXSetVtxDesc(GXAttr attr, GXAttrType type) {
    GX_RECORD(SetVtxDesc, attr, type);
    // Types above GX_INDEX16 are dropped, leaving the attribute's former type.
    if (attr < GXDrawState::kAttrCount && type <= GX_INDEX16) {
        VertexTypes().vtxDesc[attr] = type;
    }
}

void GXSetVtxAttrFmt(GXVtxFmt format, GXAttr attr, GXCompCnt count, GXCompType type, u8 frac) {
    GX_RECORD(SetVtxAttrFmt, format, attr, count, type, frac);
    if (format >= GX_MAX_VTXFMT || attr >= GXDrawState::kAttrCount) {
        return;
    }
    // frac is masked to its low 5 bits, so 33 is stored as 1.
    GXDevice::Get().State().EditVertexFormat(format).vtxFormat[format][attr] = {count, type, u32(frac & 31)};
}

void GXSetArray(GXAttr attr, const void* base, u8 stride) {
    GX_RECORD(SetArray, attr, base, stride);
    if (attr < GXDrawState::kAttrCount) {
        GXDevice::Get().State().EditArrays().arrays[attr] = {base, stride};
    }
}
