/*
 * Sets up the texture environment stages and colour registers a draw uses. Each call first records
 * itself through GX_RECORD, then checks its stage, register or table number and writes into the
 * device's draw state: stage settings and swap tables go to the Tev record, register and konstant
 * colours to TevColors. A number out of range is still recorded but changes nothing. Indirect and
 * direct-mode calls are only recorded.
 */
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Console/gx/GXDraw.h"

#include <algorithm>

namespace {

GXDrawState::Tev& TevDraw() {
    return GXDevice::Get().State().EditTev();
}

GXDrawState::TevColors& TevColors() {
    return GXDevice::Get().State().EditTevColors();
}

// Null for a stage at or past GX_MAX_TEVSTAGE. Each per-stage setter below tests this, so a bad
// stage skips the write but keeps its recording.
GXDrawState::TevStage* Stage(GXTevStageID stage) {
    return stage < GX_MAX_TEVSTAGE ? &TevDraw().stages[stage] : nullptr;
}

// Fills the five-word op record that colour and alpha share: op, bias, scale, clamp as 0 or 1, and
// the destination register. A destination out of range falls back to GX_TEVPREV instead of being
// dropped, e.g. reg = GX_MAX_TEVREG writes GX_TEVPREV.
void SetOp(u32* out, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp, GXTevRegID reg) {
    out[0] = op;
    out[1] = bias;
    out[2] = scale;
    out[3] = clamp != GX_FALSE ? 1 : 0;
    out[4] = reg < GX_MAX_TEVREG ? reg : GX_TEVPREV;
}

}  // namespace

void GXSetNumTevStages(u8 count) {
    GX_RECORD(SetNumTevStages, count);
    // A count of 0 becomes 1, and anything above GX_MAX_TEVSTAGE becomes GX_MAX_TEVSTAGE.
    TevDraw().numTevStages = std::clamp<u32>(count, 1, GX_MAX_TEVSTAGE);
}

void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, u32 map, GXChannelID channel) {
    GX_RECORD(SetTevOrder, stage, coord, map, channel);
    if (GXDrawState::TevStage* s = Stage(stage)) {
        s->texCoord = coord;
        // Bit 8 of the map (GX_TEX_DISABLE) turns sampling off.
        s->texMap = (map & 0x100) != 0 ? GX_TEXMAP_NULL : (map & 0xFF);
        s->channel = channel;
    }
}

void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d) {
    GX_RECORD(SetTevColorIn, stage, a, b, c, d);
    if (GXDrawState::TevStage* s = Stage(stage)) {
        const u32 in[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) {
            // Masking keeps each colour input in 0 to 15; the alpha inputs below are kept in 0 to
            // 7 the same way.
            s->colorIn[i] = in[i] & 15;
        }
    }
}

void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d) {
    GX_RECORD(SetTevAlphaIn, stage, a, b, c, d);
    if (GXDrawState::TevStage* s = Stage(stage)) {
        const u32 in[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) {
            s->alphaIn[i] = in[i] & 7;
        }
    }
}

void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp,
                     GXTevRegID out) {
    GX_RECORD(SetTevColorOp, stage, op, bias, scale, clamp, out);
    if (GXDrawState::TevStage* s = Stage(stage)) {
        SetOp(s->colorOp, op, bias, scale, clamp, out);
    }
}

void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp,
                     GXTevRegID out) {
    GX_RECORD(SetTevAlphaOp, stage, op, bias, scale, clamp, out);
    if (GXDrawState::TevStage* s = Stage(stage)) {
        SetOp(s->alphaOp, op, bias, scale, clamp, out);
    }
}

void GXSetTevColor(GXTevRegID reg, GXColor color) {
    GX_RECORD(SetTevColor, reg, color);
    if (reg < GX_MAX_TEVREG) {
        float* out = TevColors().tevRegisters[reg];
        // Each 8-bit channel becomes a float from 0 to 1, e.g. 128 gives about 0.502.
        out[0] = color.r / 255.0f;
        out[1] = color.g / 255.0f;
        out[2] = color.b / 255.0f;
        out[3] = color.a / 255.0f;
    }
}

void GXSetTevColorS10(GXTevRegID reg, GXColorS10 color) {
    GX_RECORD(SetTevColorS10, reg, color.r, color.g, color.b, color.a);
    if (reg < GX_MAX_TEVREG) {
        float* out = TevColors().tevRegisters[reg];
        const s16 channels[4] = {color.r, color.g, color.b, color.a};
        for (int i = 0; i < 4; ++i) {
            // Signed values are clamped to -1024..1023 and then divided by 255, so 255 gives 1.0,
            // 1023 about 4.01 and -1024 about -4.02.
            out[i] = float(std::clamp<s16>(channels[i], -1024, 1023)) / 255.0f;
        }
    }
}

void GXSetTevKColor(GXTevKColorID id, GXColor color) {
    GX_RECORD(SetTevKColor, id, color);
    if (id < GX_MAX_KCOLOR) {
        // Konstant colours are kept as raw 8-bit GXColor, unlike the float registers above.
        TevColors().kColors[id] = color;
    }
}

void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel sel) {
    GX_RECORD(SetTevKColorSel, stage, sel);
    if (GXDrawState::TevStage* s = Stage(stage)) {
        // Masking keeps the selector in 0 to 31; the alpha selector below is masked the same way.
        s->kColorSel = sel & 31;
    }
}

void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel sel) {
    GX_RECORD(SetTevKAlphaSel, stage, sel);
    if (GXDrawState::TevStage* s = Stage(stage)) {
        s->kAlphaSel = sel & 31;
    }
}

void GXSetTevSwapMode(GXTevStageID stage, GXTevSwapSel ras, GXTevSwapSel tex) {
    GX_RECORD(SetTevSwapMode, stage, ras, tex);
    if (GXDrawState::TevStage* s = Stage(stage)) {
        // Modulo wraps a selector that is out of range instead of refusing it, e.g. GX_MAX_TEVSWAP
        // + 1 picks table 1.
        s->rasSwap = ras % GX_MAX_TEVSWAP;
        s->texSwap = tex % GX_MAX_TEVSWAP;
    }
}

void GXSetTevSwapModeTable(GXTevSwapSel table, GXTevColorChan r, GXTevColorChan g, GXTevColorChan b,
                           GXTevColorChan a) {
    GX_RECORD(SetTevSwapModeTable, table, r, g, b, a);
    if (table < GX_MAX_TEVSWAP) {
        u8* out = TevDraw().swapTable[table];
        // Each entry keeps two bits, naming one of the channels 0 to 3.
        out[0] = u8(r & 3);
        out[1] = u8(g & 3);
        out[2] = u8(b & 3);
        out[3] = u8(a & 3);
    }
}

// Only recorded: no draw state is written for a direct stage or for the indirect stage count.
void GXSetTevDirect(GXTevStageID stage) {
    GX_RECORD(SetTevDirect, stage);
}

void GXSetNumIndStages(u8 count) {
    GX_RECORD(SetNumIndStages, count);
}

// Indirect texturing is never switched on (every stage is direct), so its coordinate scale
// has nothing to act on; the call is recorded for the layers that reset it.
void GXSetIndTexCoordScale(GXIndTexStageID stage, GXIndTexScale scaleS, GXIndTexScale scaleT) {
    GX_RECORD(SetIndTexCoordScale, stage, scaleS, scaleT);
}
