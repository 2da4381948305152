/*
 * Default values for the drawing state, plus the slot copy that moves only the position and normal
 * matrices a mask names. Every position, normal and texture matrix slot starts as identity. The
 * projection starts as an orthographic identity, stage i reads constant i modulo four, and both
 * colour attributes of every vertex format default to RGBA8.
 */
#include "Console/gx/GXDrawState.h"

#include <algorithm>
#include <bit>

namespace {

void SetIdentity3x4(float* m) {
    for (int i = 0; i < 12; ++i) {
        // Row-major 3x4 diagonal elements sit at index 5r (0, 5, 10), so every fifth index gets a
        // one.
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}

}  // namespace

GXDrawState::PosMatrices::PosMatrices() {
    for (u32 slot = 0; slot < kMatrixSlots; ++slot) {
        SetIdentity3x4(pos[slot]);
        for (int i = 0; i < 9; ++i) {
            // A 3x3 diagonal is every fourth index (0, 4, 8).
            nrm[slot][i] = (i % 4 == 0) ? 1.0f : 0.0f;
        }
    }
}

void GXDrawState::PosMatrices::CopySlots(const PosMatrices& from, u32 slots) {
    // The low kNrmBits bits are position slots; each pass clears the lowest set bit, so a mask of
    // 0b101 copies slots 0 and 2.
    for (u32 bits = slots & ((1u << kNrmBits) - 1); bits != 0; bits &= bits - 1) {
        const int slot = std::countr_zero(bits);
        std::copy(from.pos[slot], from.pos[slot] + 12, pos[slot]);
    }
    // Normal slots are the ten bits above the position bits, shifted down to slot numbers.
    for (u32 bits = (slots >> kNrmBits) & ((1u << kMatrixSlots) - 1); bits != 0; bits &= bits - 1) {
        const int slot = std::countr_zero(bits);
        std::copy(from.nrm[slot], from.nrm[slot] + 9, nrm[slot]);
    }
    if (slots & kCurrentBit) {
        current = from.current;
    }
}

GXDrawState::Transform::Transform() {
    for (u32 slot = 0; slot < kMatrixSlots; ++slot) {
        SetIdentity3x4(texMatrix[slot]);
    }
    // An orthographic identity: x, y in [-1, 1] and GX depth -z in [0, 1].
    projection[0] = 1;
    projection[5] = 1;
    projection[10] = -1;
    projection[15] = 1;
}

GXDrawState::Tev::Tev() {
    // Stage i reads constant i (of four) by default.
    for (u32 stage = 0; stage < GX_MAX_TEVSTAGE; ++stage) {
        stages[stage].kColorSel = GX_TEV_KCSEL_K0 + stage % 4;
        stages[stage].kAlphaSel = GX_TEV_KASEL_K0_A + stage % 4;
    }
}

GXDrawState::GXDrawState() {
    for (u32 format = 0; format < GX_MAX_VTXFMT; ++format) {
        vtxFormat[format][GX_VA_CLR0].type = GX_RGBA8;
        vtxFormat[format][GX_VA_CLR1].type = GX_RGBA8;
    }
}
